#pragma once
// Types one entry of a list of stories into the Text on its own object, letter by letter on game time.
// Shown, it types the entry of the saved "UnlockLevel"; the level list calls TypingEffect(n) when a
// level button is chosen. Entries are numbered from 1: a number outside 1..story.size() types nothing
// and leaves the text empty. A new call replaces a run still going ("PlayText").
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"

namespace hunt {

class Text;

class UITextTypeWriter1 : public Component {
  HUNT_COMPONENT(UITextTypeWriter1)

 public:
  void OnEnable() override;  // TypingEffect("UnlockLevel")

  // Clears the text and types story entry number `entry` [1-based].
  void TypingEffect(int entry);

  Ref<Text> txt;                   // the text it writes into: its own object's
  std::vector<std::string> story;
  float Speed = 0.05f;             // seconds of game time between letters [s]
  int Value = 0;                   // the entry being typed [1-based]

 private:
  Routine PlayText(std::string text);
};

}  // namespace hunt
