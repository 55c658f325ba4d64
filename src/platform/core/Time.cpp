#include "platform/core/Time.h"

#include "platform/core/Log.h"

namespace hunt {

void Time::SetTimeScale(float scale) {
  if (!(scale >= 0)) {
    Log::Warning("Time scale {} is not allowed; using 0", scale);
    scale = 0;
  }
  clock_->timeScale = scale;
}

Clock* Time::Use(Clock* clock) {
  Clock* previous = clock_;
  clock_ = clock ? clock : &idle_;
  return previous;
}

}  // namespace hunt
