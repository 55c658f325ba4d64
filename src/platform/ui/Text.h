#pragma once
// A line or block of text on the HUD or a panel (kill counters, banners, typewriter texts).
#include <string>

#include "platform/ui/Graphic.h"

namespace hunt {

// Where the text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

enum class FontStyle { Normal, Bold };

class Text : public Graphic {
  HUNT_COMPONENT(Text)

 public:
  // What is shown (UTF-8).
  std::string text;
  // Glyph size [points, the front end draws >= 1].
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  FontStyle fontStyle = FontStyle::Normal;
};

}  // namespace hunt
