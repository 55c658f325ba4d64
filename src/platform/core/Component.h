#pragma once
// A behaviour attached to a game object. The engine calls its hooks in the order written down in
// GameObject.h. Game classes derive from it and declare HUNT_COMPONENT(ClassName) in their body.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Object.h"

namespace hunt {

class Engine;
class GameObject;
class Transform;
class Routine;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  // Enables or disables the component; runs OnEnable/OnDisable when its object is active.
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  // True once Destroy has been asked for this component or its object.
  bool destroyRequested() const { return destroyRequested_; }

  // Where the component is in its life. It moves only through the doors below (Wake, Enable, Disable,
  // Retire), which the engine and the game object call; see GameObject.h for when.
  enum class Stage : std::uint8_t {
    Asleep,   // not yet woken: Awake has not run
    Awake,    // Awake ran; OnEnable has not, or OnDisable ran since
    Enabled,  // OnEnable ran and OnDisable has not yet
    Retired,  // destroyed: OnDisable and OnDestroy have run (OnDestroy only if it woke)
  };
  Stage stage() const { return stage_; }
  // Awake ran and the component is not destroyed yet.
  bool awake() const { return stage_ == Stage::Awake || stage_ == Stage::Enabled; }
  // Start ran (once, before its first Update).
  bool started() const { return started_; }

  // The class name as registered for reflection, e.g. "GameManger".
  virtual std::string_view TypeName() const = 0;
  // A copy for Instantiate, or null for components that cannot be copied.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Called on the copy after a hierarchy was copied: point Ref fields at the copies (Ref::Remap).
  virtual void RemapRefs(const CloneMap&) {}

  // ---- Timed calls on the game clock (scaled time; nothing fires while the time scale is 0) ----
  // Calls `fn` once after `delay` seconds [Limit: >= 0], registered under `name`.
  void Invoke(std::string name, float delay, std::function<void()> fn);
  // Calls the operation `name` registered for this class's reflection, once, after `delay` seconds.
  void Invoke(std::string name, float delay);
  // Calls `fn` after `first` seconds and then every `period` seconds [Limit: period >= 0, negative taken
  // as 0; period 0 means once a frame]. It fires at most once a frame: a period shorter than the frame
  // fires once per frame, not catching up.
  void InvokeRepeating(std::string name, float first, float period, std::function<void()> fn);
  void InvokeRepeating(std::string name, float first, float period);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();  // all of this component's
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

  // ---- Coroutines (stop when the object is deactivated or destroyed) ----
  // Starts `routine` under `name`; it runs at once up to its first wait. Returns its task id [> 0].
  std::uint64_t StartCoroutine(std::string name, Routine routine);
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();
  bool IsCoroutineRunning(std::string_view name) const;

  // ---- Lifecycle hooks ----
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics trigger callback (sent by the physics layer when it is present).
  virtual void OnTriggerEnter(GameObject&) {}

  // Which of FixedUpdate, Update and LateUpdate the class overrides (FrameHook bits): the engine calls each
  // only on the components that have it, so the many that have none (colliders, hit receivers, sounds)
  // cost the frame nothing. HUNT_COMPONENT works it out from the class.
  enum FrameHook : std::uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };
  virtual std::uint8_t FrameHooks() const { return kFixedUpdateHook | kUpdateHook | kLateUpdateHook; }

 protected:
  Component() = default;
  // A copy starts life fresh: not attached, not awake, not started.
  Component(const Component& other);

 private:
  friend class GameObject;
  friend class Engine;

  // ---- The lifecycle's doors: the only places its state changes ----
  // Asleep -> Awake (runs Awake), then Enable. Nothing for a component that is awake or retired.
  void Wake();
  // Awake -> Enabled (runs OnEnable) when the component is enabled, its object active in the hierarchy and
  // no destruction asked for; otherwise nothing.
  void Enable();
  // Enabled -> Awake (runs OnDisable); otherwise nothing.
  void Disable();
  // Disable, then -> Retired (runs OnDestroy when it had woken); its timed calls and coroutines end.
  void Retire();
  // Start, once, for an awake component [the engine's Start phase].
  void Begin();
  void MarkDestroyRequested() { destroyRequested_ = true; }

  GameObject* gameObject_ = nullptr;
  // The engine it was registered with, and its place among that engine's components (they are kept in
  // the order they were made).
  Engine* engine_ = nullptr;
  std::uint64_t order_ = 0;
  Stage stage_ = Stage::Asleep;
  bool enabled_ = true;
  bool started_ = false;
  bool destroyRequested_ = false;
};

namespace detail {
// The FrameHook bits of a class from the types of its hooks: a hook the class (or a base between it and
// Component) declares has the type of a member of that class, one it does not is still Component's.
template <class Fixed, class Update, class Late>
constexpr std::uint8_t FrameHookBits() {
  using Base = void (Component::*)();
  return (std::is_same_v<Fixed, Base> ? 0 : Component::kFixedUpdateHook) |
         (std::is_same_v<Update, Base> ? 0 : Component::kUpdateHook) |
         (std::is_same_v<Late, Base> ? 0 : Component::kLateUpdateHook);
}
}  // namespace detail

}  // namespace hunt

#define HUNT_COMPONENT_HOOKS_(T)                                                                       \
  std::uint8_t FrameHooks() const override {                                                           \
    return ::hunt::detail::FrameHookBits<decltype(&T::FixedUpdate), decltype(&T::Update), decltype(&T::LateUpdate)>(); \
  }

// Declares a component class's reflection name, its copy for Instantiate and the frame hooks it has.
#define HUNT_COMPONENT(T)                                                                    \
 public:                                                                                     \
  std::string_view TypeName() const override { return #T; }                                 \
  std::unique_ptr<::hunt::Component> Clone() const override { return std::make_unique<T>(*this); } \
  HUNT_COMPONENT_HOOKS_(T)                                                                   \
                                                                                             \
 private:

// For components that own what cannot be copied: Instantiate leaves them out and logs it.
#define HUNT_COMPONENT_NOCOPY(T)                                                      \
 public:                                                                              \
  std::string_view TypeName() const override { return #T; }                          \
  std::unique_ptr<::hunt::Component> Clone() const override { return nullptr; }      \
  HUNT_COMPONENT_HOOKS_(T)                                                            \
                                                                                      \
 private:
