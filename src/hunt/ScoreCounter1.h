#pragma once
// Counts a number up from 0 on its Text in `duration` seconds of game time and shows it bare
// ("CountTo"); a new DesireValue starts again from 0. On a hidden object the call is ignored and the
// value is not set.
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"

namespace hunt {

class AudioSource;
class Text;

class ScoreCounter1 : public Component {
  HUNT_COMPONENT(ScoreCounter1)

 public:
  // Counts up to `value` from 0, when the object is active in the scene.
  void DesireValue(int value);

  float duration = 0.5f;  // [s of game time]
  int score = 0;          // the value shown
  Ref<Text> Counter;
  Ref<AudioSource> tiksound;  // not used by the count

 private:
  Routine CountTo(int value);
};

}  // namespace hunt
