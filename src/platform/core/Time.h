#pragma once
// The game clock. One global time scale is shared by every subsystem: 1 normal, 0 paused.
// Values are advanced by Engine::Tick; game code reads them.
#include <chrono>
#include <cstdint>

namespace hunt {

// One engine's clock. Each engine keeps its own; Time reads the running engine's, so an engine made
// inside another (as some tests do) leaves the outer clock exactly as it was.
struct Clock {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
  // The calendar clock: the device's, or a simulated one (headless runs) that starts at
  // Time::kSimulatedEpoch and moves with the unscaled time plus the time the app spent away.
  bool simulatedWallClock = false;
  double wallClockAway = 0;  // [s]
};

class Time {
 public:
  // Seconds of the current frame, scaled by the time scale [s, >= 0].
  static float deltaTime() { return clock_->deltaTime; }
  // Seconds of the current frame, unscaled, clamped to maximumDeltaTime [s].
  static float unscaledDeltaTime() { return clock_->unscaledDeltaTime; }
  // Scaled seconds since the engine started [s].
  static double time() { return clock_->time; }
  static double unscaledTime() { return clock_->unscaledTime; }
  static float timeScale() { return clock_->timeScale; }
  // Sets the global time scale [Limit: 0 .. kMaxTimeScale; other values are brought into it with a warning].
  static void SetTimeScale(float scale);
  static constexpr float kMaxTimeScale = 100;
  // Fixed physics step [s] (0.02). A frame runs at most 64 fixed steps: a longer stall drops the rest,
  // so game time then runs slower than real time rather than spiralling.
  static float fixedDeltaTime() { return clock_->fixedDeltaTime; }
  // Longest frame the clock will count [s] (1/3).
  static float maximumDeltaTime() { return clock_->maximumDeltaTime; }
  // Frames since the engine started, the current one included [>= 0].
  static std::int64_t frameCount() { return clock_->frameCount; }
  // True while the engine runs FixedUpdate and the physics step.
  static bool inFixedTimeStep() { return clock_->inFixedStep; }

  // The calendar time the game reads (how old a loaded ad is): the device's clock, or with a simulated
  // wall clock kSimulatedEpoch + unscaledTime + the time passed by PassWallClock, so a headless run gives
  // the same answers every time and can skip hours without running them.
  static std::chrono::system_clock::time_point wallClock();
  // Switches the running engine's wall clock to the simulated one (the headless driver does) or back.
  static void UseSimulatedWallClock(bool on) { clock_->simulatedWallClock = on; }
  static bool simulatedWallClock() { return clock_->simulatedWallClock; }
  // Moves a simulated wall clock on by `seconds` without running frames (the phone left in a pocket)
  // [Limit: >= 0; no effect on the device's clock].
  static void PassWallClock(double seconds);
  // 2026-01-01 00:00:00 UTC, where a simulated wall clock starts.
  static constexpr std::chrono::seconds kSimulatedEpoch{1767225600};

 private:
  friend class Engine;
  // The running engine's clock; a process-long one while no engine runs.
  static Clock* Use(Clock* clock);
  static inline Clock idle_;
  static inline Clock* clock_ = &idle_;
};

}  // namespace hunt
