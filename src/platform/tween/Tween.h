#pragma once
// One running tween: a property of an owner object driven from its value at the start to an end
// value over a duration, with an ease, a delay, loops and a completion callback.
//
// Tweens are made by the starters of Tweens and owned by it; callers keep a TweenHandle, which
// reads as dead once the tween is completed or killed. The setters are meant for the frame the
// tween is made in: a delay set after the tween has started has no effect; ease, loops, time mode
// and callback may be changed at any time and act from the next update.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTrack.h"

namespace hunt {

// What a tween does at the end of each play when it has more plays to go.
enum class LoopType {
  Restart,      // jump back to the start value and play again
  Yoyo,         // play backwards to the start value, then forwards again, ...
  Incremental,  // play again from where the last play ended, adding the same change each time
};

// Reads a loop type's name with the spellings ParseEase takes ("Yoyo", "yoyo", "YOYO"). False,
// and `out` untouched, when unknown.
bool ParseLoopType(std::string_view name, LoopType& out);
// The loop type's name as written in the enum ("Yoyo").
std::string_view LoopTypeName(LoopType type);

class Tween {
 public:
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // ---- Settings (fluent) ----
  // Sets the ease curve (default OutQuad).
  Tween& SetEase(Ease ease);
  // Sets the ease by name (see ParseEase); an unknown name logs a warning and keeps the ease.
  Tween& SetEase(std::string_view name);
  // Waits this long before reading the start value and playing [s; Limit: >= 0, else 0].
  Tween& SetDelay(float seconds);
  // Total plays [count: >= 1, 0 taken as 1, negative = endless] and what happens between them.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // True: runs on unscaled time (ignores the time scale); false (default): on game time.
  Tween& SetUpdate(bool unscaled);
  // Called once when the tween completes (also when killed with complete = true); replaces any earlier one.
  Tween& OnComplete(std::function<void()> callback);
  // The object Tweens::KillTarget matches this tween by [null: back to the owner].
  Tween& SetTarget(Object* target);

  // ---- State ----
  // Unique for the run, never reused [> 0].
  std::uint64_t id() const { return id_; }
  Ease ease() const { return ease_; }
  // Wait before the first play [s, >= 0].
  float delay() const { return delay_; }
  // Length of one play [s, >= 0].
  float duration() const { return duration_; }
  // Total plays [>= 1, or -1 endless].
  int loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  // True when the tween runs on unscaled time.
  bool unscaled() const { return unscaled_; }
  // True once the delay is over and the start value has been read.
  bool started() const { return started_; }
  // Plays finished so far [>= 0].
  std::int64_t completedLoops() const;

 private:
  friend class Tweens;
  Tween(std::uint64_t id, Object& owner, std::unique_ptr<TweenTrack> track, float duration);

  // Moves the tween on by `step` seconds of its own clock [s; Limit: >= 0]. True when it has now
  // played all its loops (the property then holds its final value).
  bool Advance(double step);
  // Puts the property where the tween would end: the end of the last play, or of the current play
  // for endless tweens. Reads the start value first when the tween is still in its delay.
  void JumpToEnd();
  // Progress along start -> end at time t [0..1] of play `loop` [>= 0].
  float Progress(std::int64_t loop, float t) const;

  std::uint64_t id_;
  Ref<Object> owner_;
  std::uint64_t ownerId_;
  std::uint64_t targetId_;
  std::unique_ptr<TweenTrack> track_;
  float duration_;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = kDefaultEase;
  bool unscaled_ = false;
  std::function<void()> onComplete_;
  double time_ = 0;  // seconds of the tween's clock: in the delay until started, then into the plays
  bool started_ = false;
  bool dead_ = false;  // completed or killed; freed by Tweens when no update is iterating
};

}  // namespace hunt
