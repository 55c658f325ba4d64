#pragma once
// A part of the engine that is not a component: the main-thread queue, input, tweens, physics, navigation,
// the sandbox services' clock, later the renderer and audio. Each engine owns its own set: reached with
// `engine.Use<S>()` (made on first use), kept in the order they were made, and destroyed after the scenes,
// newest first, so that a component's OnDestroy can still reach any of them.
//
// A subsystem takes part in a frame by overriding the phase functions it needs; Engine::Tick calls each
// phase on every subsystem in the order they were made (see Engine.h for where the phases fall):
//  - FrameStart:  first of all, before the clock moves (work other threads posted);
//  - FixedStep:   after each round of FixedUpdate (physics and its trigger callbacks);
//  - InputEdges:  before Update (this frame's pressed / released);
//  - Tweens:      after the timed calls and coroutines;
//  - AfterTweens: after the tweens (the navigation crowd);
//  - Render:      after every LateUpdate (a front end draws and presents; the sandboxes' clock moves).
// A subsystem made during a phase takes part from the next phase on.
namespace hunt {

class Subsystem {
 public:
  virtual ~Subsystem() = default;

  virtual void FrameStart() {}
  // `seconds`: the fixed step [s] (Time::fixedDeltaTime()).
  virtual void FixedStep(float /*seconds*/) {}
  virtual void InputEdges() {}
  // `seconds` scaled, `unscaledSeconds` the frame's real time clamped to Time::maximumDeltaTime() [s].
  virtual void Tweens(float /*seconds*/, float /*unscaledSeconds*/) {}
  virtual void AfterTweens(float /*seconds*/) {}
  virtual void Render() {}

 protected:
  Subsystem() = default;
  Subsystem(const Subsystem&) = delete;
  Subsystem& operator=(const Subsystem&) = delete;
};

namespace detail {
int NextSubsystemIndex();
// A small dense index per subsystem type, the same for every engine of the run.
template <class S>
int SubsystemIndex() {
  static const int index = NextSubsystemIndex();
  return index;
}
}  // namespace detail

}  // namespace hunt
