/*
 * Animates a plain number on a text: DesireValue starts a CountTo coroutine, which interpolates
 * from the reset score once per frame until the duration has passed.
 */
#include "hunt/ScoreCounter1.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Text.h"

namespace hunt {

void ScoreCounter1::DesireValue(int value) {
  // Leaves before anything is touched, so the old score and text remain on an inactive object.
  if (!gameObject().activeInHierarchy()) return;
  score = 0;
  StopCoroutine("CountTo");
  StartCoroutine("CountTo", CountTo(value));
}

Routine ScoreCounter1::CountTo(int value) {
  const int start = score;
  float timer = 0;
  for (;;) {
    // Ends on the exact target, whatever the frame times added up to.
    if (timer >= duration) {
      score = value;
      if (Counter) Counter->text = std::to_string(score);
      co_return;
    }
    const double fraction = std::clamp(duration > 0 ? timer / duration : 1.0f, 0.0f, 1.0f);
    // Truncates toward the start: 251 at 0.25 s of 0.5 s is 125.5 and shows 125.
    score = start + static_cast<int>((static_cast<double>(value) - start) * fraction);
    if (Counter) Counter->text = std::to_string(score);
    timer += Time::deltaTime();
    co_await NextFrame();
  }
}

HUNT_REFLECT(ScoreCounter1) {
  r.Field("duration", &ScoreCounter1::duration)
      .Field("score", &ScoreCounter1::score)
      .Field("Counter", &ScoreCounter1::Counter)
      .Field("tiksound", &ScoreCounter1::tiksound)
      .Op("DesireValue", &ScoreCounter1::DesireValue);
}

}  // namespace hunt
