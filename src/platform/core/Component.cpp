/*
 * Moves a component through its life and hands its timed calls and coroutines to the current
 * engine's scheduler. Waking leads to enabling, and retiring disables first, so OnEnable and
 * OnDisable stay paired whichever path is taken. Each transition checks the stage and changes it
 * before running the hook, so a hook that calls back in meets the new state.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace hunt {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

// This and the two tag accessors need an attached component; isActiveAndEnabled also answers for
// one without an object.
Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled) Enable();
  else Disable();
}

void Component::Wake() {
  if (stage_ != Stage::Asleep) return;
  stage_ = Stage::Awake;
  // Queued for Start even when disabled; the engine passes over it each frame until it is enabled
  // and active.
  if (engine_) engine_->Woke(*this);
  Awake();
  // Awake may have disabled the component or asked for its destruction, so Enable checks again.
  Enable();
}

void Component::Enable() {
  if (stage_ != Stage::Awake || !enabled_ || destroyRequested_) return;
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
  // Set before the hook: if OnEnable calls SetEnabled(false), Disable finds Enabled and OnDisable
  // still runs.
  stage_ = Stage::Enabled;
  OnEnable();
}

void Component::Disable() {
  if (stage_ != Stage::Enabled) return;
  stage_ = Stage::Awake;
  OnDisable();
}

void Component::Retire() {
  if (stage_ == Stage::Retired) return;
  destroyRequested_ = true;  // from here on nothing enables it again
  Disable();
  Scheduler& scheduler = Engine::Current().scheduler();
  scheduler.Forget(*this);
  // After Disable the stage is Awake if it ever woke, otherwise Asleep; read it before Retired
  // overwrites it.
  const bool woke = stage_ == Stage::Awake;
  stage_ = Stage::Retired;
  if (woke) OnDestroy();
  scheduler.Forget(*this);  // OnDestroy may have scheduled something
}

void Component::Begin() {
  if (started_ || !awake()) return;
  started_ = true;
  // Joins the per-frame lists before Start runs, so its first Update can come in the same frame.
  if (engine_) engine_->Began(*this);
  Start();
}

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
  // The period of -1 marks a single call; InvokeRepeating turns -0.5 into 0, so a repeating call
  // never passes a negative one.
  Engine::Current().scheduler().AddInvoke(*this, std::move(name), delay, -1, std::move(fn));
}

void Component::Invoke(std::string name, float delay) {
  // Bound now, not when due, so an unknown name is logged here and schedules nothing.
  std::function<void()> fn = Reflection::BindOperation(*this, name);
  if (!fn) {
    Log::Error("Trying to Invoke method: {}.{} couldn't be called.", TypeName(), name);
    return;
  }
  Invoke(std::move(name), delay, std::move(fn));
}

void Component::InvokeRepeating(std::string name, float first, float period, std::function<void()> fn) {
  if (period < 0) period = 0;
  Engine::Current().scheduler().AddInvoke(*this, std::move(name), first, period, std::move(fn));
}

void Component::InvokeRepeating(std::string name, float first, float period) {
  std::function<void()> fn = Reflection::BindOperation(*this, name);
  if (!fn) {
    Log::Error("Trying to Invoke method: {}.{} couldn't be called.", TypeName(), name);
    return;
  }
  InvokeRepeating(std::move(name), first, period, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) { Engine::Current().scheduler().CancelInvoke(*this, name); }
void Component::CancelInvoke() { Engine::Current().scheduler().CancelInvokes(*this); }
bool Component::IsInvoking(std::string_view name) const { return Engine::Current().scheduler().IsInvoking(*this, name); }
bool Component::IsInvoking() const { return Engine::Current().scheduler().IsInvoking(*this); }

std::uint64_t Component::StartCoroutine(std::string name, Routine routine) {
  // Only the object's activity counts: a disabled component on an active object can still start
  // one.
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    Log::Warning("Coroutine '{}' couldn't be started because the game object '{}' is inactive!", name,
                 gameObject_ ? gameObject_->name() : std::string("?"));
    return 0;
  }
  return Engine::Current().scheduler().StartCoroutine(*this, std::move(name), std::move(routine));
}

void Component::StopCoroutine(std::string_view name) { Engine::Current().scheduler().StopCoroutine(*this, name); }
void Component::StopAllCoroutines() { Engine::Current().scheduler().StopCoroutines(*this); }
bool Component::IsCoroutineRunning(std::string_view name) const {
  return Engine::Current().scheduler().IsRunning(*this, name);
}

}  // namespace hunt
