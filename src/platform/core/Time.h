#pragma once
// The game clock. One global time scale is shared by every subsystem: 1 normal, 0 paused.
// Values are advanced by Engine::Tick; game code reads them.
#include <cstdint>

namespace hunt {

class Time {
 public:
  // Seconds of the current frame, scaled by the time scale [s, >= 0].
  static float deltaTime() { return deltaTime_; }
  // Seconds of the current frame, unscaled, clamped to maximumDeltaTime [s].
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  // Scaled seconds since the engine started [s].
  static double time() { return time_; }
  static double unscaledTime() { return unscaledTime_; }
  static float timeScale() { return timeScale_; }
  // Sets the global time scale [Limit: >= 0; negative values are taken as 0 with a warning].
  static void SetTimeScale(float scale);
  // Fixed physics step [s] (0.02).
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  // Longest frame the clock will count [s] (1/3).
  static float maximumDeltaTime() { return maximumDeltaTime_; }
  // Frames since the engine started, the current one included [>= 0].
  static std::int64_t frameCount() { return frameCount_; }
  // True while the engine runs FixedUpdate and the physics step.
  static bool inFixedTimeStep() { return inFixedStep_; }

 private:
  friend class Engine;
  static void Reset();

  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline float timeScale_ = 1;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline float maximumDeltaTime_ = 1.0f / 3.0f;
  static inline std::int64_t frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace hunt
