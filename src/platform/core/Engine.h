#pragma once
// The engine: owns the scenes, the timed calls and coroutines, and runs one frame at a time.
//
// One frame (Tick), in this order:
//  1. run what other threads posted to the main-thread queue;
//  2. time: unscaledDeltaTime = min(real, 1/3 s), deltaTime = that x timeScale;
//  3. Start for components that have not started;
//  4. fixed steps: while the scaled accumulator holds fixedDeltaTime (0.02 s): every FixedUpdate, then
//     the subsystems' FixedStep (physics and its trigger callbacks); none while timeScale is 0. At most 64
//     steps a frame: after a longer stall the rest is dropped (game time falls behind real time);
//  5. the subsystems' InputEdges (pressed / released this frame);
//  6. every Update of active, enabled components;
//  7. due Invokes, then coroutine resumptions, then delayed destructions fall due; then the subsystems'
//     Tweens; then their AfterTweens (navigation crowd, scaled time);
//  8. every LateUpdate; then the subsystems' Render (a front end; the sandbox services' clock);
//  9. end of frame: pending destructions, then pending scene loads and unloads.
//
// Step 1 is the first subsystem's FrameStart: the main-thread queue, made with the engine. The engine
// knows its subsystems only through the Subsystem face (Subsystem.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Time.h"

namespace hunt {

class Component;
class GameObject;
class Scene;

class Engine {
 public:
  // Becomes the running engine (the previous one, if any, is put back when this one ends, with its clock,
  // main-thread queue, input and tweens as they were: each engine has its own).
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; one is made on first use when none was created.
  static Engine& Current();
  static bool HasCurrent();

  // Runs one frame of `realSeconds` of wall time [s, Limit: >= 0].
  void Tick(double realSeconds);
  // Runs frames of 1/fps seconds until `seconds` of real time have passed [returns frames run].
  int Advance(double seconds, double fps = 60);

  // The engine's subsystem of type S, made (default-constructed) on first use. Main thread only.
  template <class S>
  S& Use() {
    static_assert(std::is_base_of_v<Subsystem, S>);
    if (S* s = Find<S>()) return *s;
    return static_cast<S&>(Add(detail::SubsystemIndex<S>(), std::unique_ptr<Subsystem>(new S())));
  }
  // The engine's subsystem of type S, or null when it has not been made.
  template <class S>
  S* Find() const {
    const auto i = static_cast<std::size_t>(detail::SubsystemIndex<S>());
    return i < slots_.size() ? static_cast<S*>(slots_[i]) : nullptr;
  }

  Scheduler& scheduler() { return scheduler_; }
  SceneManager::State& sceneState() { return *scenes_; }

  // ---- Object bookkeeping (GameObject, Component and SceneManager call these) ----
  void RegisterComponent(Component& c);
  // The component had its Awake: it waits for its Start.
  void Woke(Component& c);
  // The component had its Start: it takes part in the frame hooks it has.
  void Began(Component& c);
  void RequestDestroy(Object& target, float delay);
  // Runs pending destructions now (disable and destroy hooks, then frees).
  void FlushDestroys();
  // Wakes every object of a scene that has just been activated, in creation order.
  void ActivateScene(Scene& scene);
  std::size_t componentCount() const { return components_.size(); }

 private:
  // Runs `fn` on each component that is not being destroyed, is enabled, passes `ready` and stands on
  // an object active in the hierarchy.
  template <class Ready, class Fn>
  void ForEachLive(const std::vector<Component*>& list, Ready&& ready, Fn&& fn);
  static bool Started(const Component& c);
  // Puts `c` into `list`, which is kept in the order the components were made.
  static void InsertInOrder(std::vector<Component*>& list, Component& c);
  Subsystem& Add(int index, std::unique_ptr<Subsystem> subsystem);
  // Runs `fn` on each subsystem in the order they were made (those made meanwhile from the next phase).
  template <class Fn>
  void ForEachSubsystem(Fn&& fn);
  void DestroySubsystems();
  void RunDestroyHooks(GameObject& root, std::vector<GameObject*>& out);
  void Free(std::vector<GameObject*>& objects, std::vector<Component*>& components);

  struct DelayedDestroy {
    Ref<Object> target;
    double due;
  };

  Engine* previous_;
  Clock clock_;
  Clock* previousClock_;
  struct OwnedSubsystem {
    int index;
    std::unique_ptr<Subsystem> subsystem;
  };
  // Subsystems in the order they were made (owned), and by type index (not owned; null where none).
  std::vector<OwnedSubsystem> subsystems_;
  std::vector<Subsystem*> slots_;
  Scheduler scheduler_;
  SceneManager::StatePtr scenes_;
  // Every component, in the order they were made; those woken and not started yet; and those started
  // with each frame hook (Component::FrameHooks), in the same order. Components that never woke (those
  // of inactive templates) are in none of the frame's lists, so they cost a frame nothing.
  std::uint64_t nextOrder_ = 1;
  std::vector<Component*> components_;
  std::vector<Component*> unstarted_;
  std::vector<Component*> fixedUpdates_;
  std::vector<Component*> updates_;
  std::vector<Component*> lateUpdates_;
  std::vector<Component*> snapshot_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  double fixedAccumulator_ = 0;
};

}  // namespace hunt
