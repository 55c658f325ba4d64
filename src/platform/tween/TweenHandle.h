#pragma once
// What a caller keeps of a tween: its id. Reads as dead once the tween has completed or been
// killed (or Tweens::Reset ran); every setter on a dead handle does nothing, so a handle can be
// kept and used without checking it first.
//
//   TweenHandle h = Tweens::LocalMove(t, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(1);
//   Tweens::Kill(h);
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/tween/Ease.h"

namespace hunt {

class Object;
class Tween;
enum class LoopType;

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::uint64_t id) : id_(id) {}

  // The tween's id [0: no tween].
  std::uint64_t id() const { return id_; }
  // True while the tween runs (in its delay or playing).
  bool alive() const;
  explicit operator bool() const { return alive(); }
  // The running tween, or null when the handle is dead. Do not keep the pointer past this frame.
  Tween* get() const;
  bool operator==(const TweenHandle&) const = default;

  // The setters of Tween, forwarded; no-ops on a dead handle.
  TweenHandle SetEase(Ease ease) const;
  TweenHandle SetEase(std::string_view name) const;
  TweenHandle SetDelay(float seconds) const;
  TweenHandle SetLoops(int count, LoopType type) const;
  TweenHandle SetLoops(int count) const;
  TweenHandle SetUpdate(bool unscaled) const;
  TweenHandle OnComplete(std::function<void()> callback) const;
  TweenHandle SetTarget(Object* target) const;

 private:
  std::uint64_t id_ = 0;
};

}  // namespace hunt
