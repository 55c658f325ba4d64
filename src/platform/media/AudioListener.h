#pragma once
// The ears of the scene (on the main camera), and the game-wide sound switches: master volume and pause.
//
// The audio clock: sounds play in real time, unaffected by the time scale (a slow-motion kill shot or the
// pause menu does not stretch a gunshot), so the clock is the engine's unscaled time, minus the time
// spent while AudioListener::pause was on: pausing freezes every sound where it is, and unpausing lets
// it play on from there.
#include "platform/core/Component.h"

namespace hunt {

class AudioListener : public Component {
  HUNT_COMPONENT(AudioListener)

 public:
  // Master volume [0..1; values outside are clamped, NaN gives 0].
  static float volume() { return volume_; }
  static void SetVolume(float volume);
  // While true, every sound is held where it is.
  static bool pause() { return paused_; }
  static void SetPause(bool pause);
  // The audio clock [s]: unscaled engine time that passed while not paused.
  static double audioTime();
  // Volume 1, not paused, no paused time counted [for tests].
  static void ResetGlobals();

 private:
  static inline float volume_ = 1;
  static inline bool paused_ = false;
  static inline double pausedAt_ = 0;     // unscaled time when the pause began
  static inline double pausedTotal_ = 0;  // unscaled time spent paused before the current pause
};

}  // namespace hunt
