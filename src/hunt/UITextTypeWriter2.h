#pragma once
// Types one story into the Text on its own object, letter by letter on game time (a paused game holds
// it). The level rules hand it the level's instruction as `story`; it starts typing 0.5 s of game time
// after its object is shown ("waitforone"). A new TypingEffect replaces a run still going ("PlayText")
// and starts again from an empty text. A letter is one UTF-8 character, never a part of one.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"

namespace hunt {

class Text;

class UITextTypeWriter2 : public Component {
  HUNT_COMPONENT(UITextTypeWriter2)

 public:
  void OnEnable() override;  // waitforone 0.5 s later

  // Clears the text and types `story` from its start.
  void TypingEffect();
  void waitforone();

  Ref<Text> txt;        // the text it writes into: its own object's
  std::string story;
  float Speed = 0.05f;  // seconds of game time between letters [s]
  int Value = 0;        // not used

 private:
  Routine PlayText(std::string text);
};

}  // namespace hunt
