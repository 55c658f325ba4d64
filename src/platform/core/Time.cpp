/*
 * Limits changes to the running clock and works out calendar time; clock_ points at the clock in
 * use, which Use swaps.
 */
#include "platform/core/Time.h"

#include <cmath>

#include "platform/core/Log.h"

namespace hunt {

void Time::SetTimeScale(float scale) {
  // Written as a negation so that NaN, which fails every ordered comparison, also becomes 0.
  if (!(scale >= 0)) {
    Log::Warning("Time scale {} is not allowed; using 0", scale);
    scale = 0;
  } else if (scale > kMaxTimeScale) {
    // Beyond this a frame would ask for thousands of physics steps.
    Log::Warning("Time scale {} is not allowed; using {}", scale, kMaxTimeScale);
    scale = kMaxTimeScale;
  }
  clock_->timeScale = scale;
}

Clock* Time::Use(Clock* clock) {
  Clock* previous = clock_;
  // Null falls back to idle_, so clock_ is never null.
  clock_ = clock ? clock : &idle_;
  return previous;
}

std::chrono::system_clock::time_point Time::wallClock() {
  if (!clock_->simulatedWallClock) return std::chrono::system_clock::now();
  // Unscaled time 30 plus 3600 away gives the epoch plus 3630 seconds.
  const std::chrono::duration<double> since(clock_->unscaledTime + clock_->wallClockAway);
  return std::chrono::system_clock::time_point(kSimulatedEpoch) +
         std::chrono::duration_cast<std::chrono::system_clock::duration>(since);
}

void Time::PassWallClock(double seconds) {
  if (seconds > 0 && std::isfinite(seconds)) clock_->wallClockAway += seconds;
}

}  // namespace hunt
