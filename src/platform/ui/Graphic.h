#pragma once
// Base of the UI objects the front end draws (Text, Image): a tint colour and whether it catches taps.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hunt {

class Graphic : public Component {
 public:
  // Tint [RGBA, each 0..1 by convention; not clamped, so eases that overshoot pass through].
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // The tint's alpha [0..1 by convention]; SetAlpha leaves r, g, b as they are.
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  // What the player sees of it: the tint's alpha times every panel group's alpha above it [0..1].
  float visibleAlpha() const;

  // Registers `color` and `raycastTarget` for the reflected class `typeName` (a Graphic subclass).
  static void ReflectFields(std::string_view typeName);

  // Catches taps for the control under it (front end only).
  bool raycastTarget = true;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;

 private:
  Color color_ = Color::white();
};

}  // namespace hunt
