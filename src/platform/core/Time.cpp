#include "platform/core/Time.h"

#include "platform/core/Log.h"

namespace hunt {

void Time::SetTimeScale(float scale) {
  if (!(scale >= 0)) {
    Log::Warning("Time scale {} is not allowed; using 0", scale);
    scale = 0;
  }
  timeScale_ = scale;
}

void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = 0;
  time_ = unscaledTime_ = 0;
  timeScale_ = 1;
  frameCount_ = 0;
  inFixedStep_ = false;
}

}  // namespace hunt
