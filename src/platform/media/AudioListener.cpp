/*
 * Keeps the master volume and a pausable audio clock in static state shared by all listeners.
 */
#include "platform/media/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace hunt {

HUNT_REFLECT(AudioListener) {
  r.Property("volume", [](AudioListener&) { return AudioListener::volume(); })
      .Property("pause", [](AudioListener&) { return AudioListener::pause(); });
}

void AudioListener::SetVolume(float volume) {
  // std::clamp would let NaN through, so it is tested first.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioListener::SetPause(bool pause) {
  // A repeated pause would move pausedAt_ forward, and a repeated unpause would count the same
  // pause twice.
  if (pause == paused_) return;
  const double now = Time::unscaledTime();
  if (pause) pausedAt_ = now;
  else pausedTotal_ += now - pausedAt_;
  paused_ = pause;
}

double AudioListener::audioTime() {
  const double now = paused_ ? pausedAt_ : Time::unscaledTime();
  // Paused at 10 s and resumed at 14 s, the clock stays at 10 throughout and reads 11 at 15 s.
  return now - pausedTotal_;
}

void AudioListener::ResetGlobals() {
  volume_ = 1;
  paused_ = false;
  pausedAt_ = 0;
  pausedTotal_ = 0;
}

}  // namespace hunt
