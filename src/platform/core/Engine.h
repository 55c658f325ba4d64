#pragma once
// The engine: owns the scenes, the timed calls and coroutines, and runs one frame at a time.
//
// One frame (Tick), in this order:
//  1. run what other threads posted to the main-thread queue;
//  2. time: unscaledDeltaTime = min(real, 1/3 s), deltaTime = that x timeScale;
//  3. Start for components that have not started;
//  4. fixed steps: while the scaled accumulator holds fixedDeltaTime (0.02 s): every FixedUpdate, then
//     the fixed-step hooks (physics and its trigger callbacks); none while timeScale is 0;
//  5. input edges (pressed / released this frame);
//  6. every Update of active, enabled components;
//  7. due Invokes, then coroutine resumptions, then delayed destructions fall due; then tweens; then the
//     after-tween hooks (navigation crowd, scaled time);
//  8. every LateUpdate; then the render hooks (when there is a front end);
//  9. end of frame: pending destructions, then pending scene loads and unloads.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scheduler.h"
#include "platform/core/SceneManager.h"

namespace hunt {

class Component;
class GameObject;
class Scene;

enum class EnginePhase { FixedStep, AfterTweens, Render };

class Engine {
 public:
  // Becomes the running engine (the previous one, if any, is put back when this one ends).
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

  // Adds a function run at a point of every frame [returns an id for RemoveHook].
  int AddHook(EnginePhase phase, std::function<void()> fn);
  void RemoveHook(int id);

  Scheduler& scheduler() { return scheduler_; }
  SceneManager::State& sceneState() { return *scenes_; }

  // ---- Object bookkeeping (GameObject, Component and SceneManager call these) ----
  void RegisterComponent(Component& c);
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
  void ForEachLive(Ready&& ready, Fn&& fn);
  static bool Started(const Component& c);
  void RunHooks(EnginePhase phase);
  void RunDestroyHooks(Component& c);
  void RunDestroyHooks(GameObject& root, std::vector<GameObject*>& out);
  void Free(std::vector<GameObject*>& objects, std::vector<Component*>& components);

  struct Hook {
    int id;
    EnginePhase phase;
    std::function<void()> fn;
  };
  struct DelayedDestroy {
    Ref<Object> target;
    double due;
  };

  Engine* previous_;
  Scheduler scheduler_;
  SceneManager::StatePtr scenes_;
  std::vector<Component*> components_;
  std::vector<Component*> snapshot_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Hook> hooks_;
  int nextHook_ = 1;
  double fixedAccumulator_ = 0;
};

}  // namespace hunt
