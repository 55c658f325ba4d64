/*
 * Animates a percentage on a text: DesireValue resets the score and replaces any running count
 * with a new CountTo coroutine, which updates the text once per frame.
 */
#include "hunt/ScoreCounter.h"

#include <algorithm>
#include <string>

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace hunt {

void ScoreCounter::DesireValue(int value) {
  score = 0;
  StopCoroutine("CountTo");
  StartCoroutine("CountTo", CountTo(value));
}

Routine ScoreCounter::CountTo(int value) {
  const int start = score;
  float timer = 0;
  for (;;) {
    // The last pass writes `value` itself, so rounding cannot leave the count short; a duration of
    // 0 ends here on the first pass.
    if (timer >= duration) {
      score = value;
      if (Counter) Counter->text = std::to_string(score) + "%";
      co_return;
    }
    const double fraction = std::clamp(duration > 0 ? timer / duration : 1.0f, 0.0f, 1.0f);
    // The cast drops the fraction: for 80 at 0.125 s of 0.5 s it gives 20.
    score = start + static_cast<int>((static_cast<double>(value) - start) * fraction);
    if (Counter) Counter->text = std::to_string(score) + "%";
    timer += Time::deltaTime();
    co_await NextFrame();
  }
}

HUNT_REFLECT(ScoreCounter) {
  r.Field("duration", &ScoreCounter::duration)
      .Field("score", &ScoreCounter::score)
      .Field("Counter", &ScoreCounter::Counter)
      .Op("DesireValue", &ScoreCounter::DesireValue);
}

}  // namespace hunt
