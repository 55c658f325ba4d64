/*
 * Forwards a handle's calls to the tween its id stands for. Each call looks the tween up afresh
 * through Tweens::Find, so the handle stores no pointer that could dangle.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace hunt {

bool TweenHandle::alive() const { return Tweens::Find(*this) != nullptr; }

Tween* TweenHandle::get() const { return Tweens::Find(*this); }

// Returns a copy of the handle whether or not the tween was found, so a chain of setters carries
// on after the tween dies.
TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (Tween* t = get()) t->SetEase(ease);
  return *this;
}

TweenHandle TweenHandle::SetEase(std::string_view name) const {
  if (Tween* t = get()) t->SetEase(name);
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  if (Tween* t = get()) t->SetDelay(seconds);
  return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
  if (Tween* t = get()) t->SetLoops(count, type);
  return *this;
}

// The header only declares LoopType without its enumerators, so Restart cannot be a default
// argument there.
TweenHandle TweenHandle::SetLoops(int count) const { return SetLoops(count, LoopType::Restart); }

TweenHandle TweenHandle::SetUpdate(bool unscaled) const {
  if (Tween* t = get()) t->SetUpdate(unscaled);
  return *this;
}

// On a dead handle the callback is dropped without being called.
TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  if (Tween* t = get()) t->OnComplete(std::move(callback));
  return *this;
}

TweenHandle TweenHandle::SetTarget(Object* target) const {
  if (Tween* t = get()) t->SetTarget(target);
  return *this;
}

}  // namespace hunt
