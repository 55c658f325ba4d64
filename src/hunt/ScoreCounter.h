#pragma once
// Counts a number up from 0 on its Text in `duration` seconds of game time and shows it with "%"
// ("CountTo"); a new DesireValue starts again from 0.
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"

namespace hunt {

class Text;

class ScoreCounter : public Component {
  HUNT_COMPONENT(ScoreCounter)

 public:
  // Counts up to `value` from 0.
  void DesireValue(int value);

  float duration = 0.5f;  // [s of game time]
  int score = 0;          // the value shown
  Ref<Text> Counter;

 private:
  Routine CountTo(int value);
};

}  // namespace hunt
