/*
 * Runs one tween's clock and turns it into progress for its track. Advance waits out the delay,
 * captures the start value once, then splits the elapsed time into a play number and a position
 * within it; Progress shapes these by loop type and ease, and the track applies the result.
 * JumpToEnd takes the same path straight to an end. Neither calls the completion callback nor
 * marks the tween dead: Advance only reports completion through its return value.
 */
#include "platform/tween/Tween.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace hunt {
namespace {

constexpr std::array<std::string_view, 3> kLoopTypeNames = {"Restart", "Yoyo", "Incremental"};
static_assert(kLoopTypeNames.size() == static_cast<std::size_t>(LoopType::Incremental) + 1, "one name per type");

}  // namespace

// Unlike ParseEase, this strips no prefix from the name.
bool ParseLoopType(std::string_view name, LoopType& out) {
  return FindByName(NameKey(name), kLoopTypeNames, out);
}

std::string_view LoopTypeName(LoopType type) {
  auto i = static_cast<std::size_t>(type);
  return i < kLoopTypeNames.size() ? kLoopTypeNames[i] : std::string_view{"?"};
}

Tween::Tween(std::uint64_t id, Object& owner, std::unique_ptr<TweenTrack> track, float duration)
    : id_(id), owner_(&owner), ownerId_(owner.id()), targetId_(owner.id()), track_(std::move(track)),
      duration_(duration) {}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

// ParseEase leaves ease_ untouched on failure, so the warning names the ease that stays in force.
Tween& Tween::SetEase(std::string_view name) {
  if (!ParseEase(name, ease_)) Log::Warning("Tween: unknown ease '{}'; keeping {}", name, EaseName(ease_));
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Written as a negation so that NaN is refused along with negative delays.
  if (!(seconds >= 0.0f)) {
    Log::Warning("Tween: delay {} is not allowed; using 0", seconds);
    seconds = 0.0f;
  }
  delay_ = seconds;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  // 0 plays once, as a designer's untouched loop field means; any negative count loops for ever.
  loops_ = count == 0 ? 1 : (count < 0 ? -1 : count);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}

// Keeps the id rather than the pointer, so the tween never touches the target through this setting
// later.
Tween& Tween::SetTarget(Object* target) {
  targetId_ = target ? target->id() : ownerId_;
  return *this;
}

// While waiting, time_ still counts the delay, hence 0 until started. The cap covers a last step
// that overshoots: 7 s into two plays of 2 s gives 3, reported as 2.
std::int64_t Tween::completedLoops() const {
  if (!started_ || duration_ <= 0.0f) return 0;
  auto done = static_cast<std::int64_t>(std::floor(time_ / duration_));
  return loops_ > 0 && done > loops_ ? loops_ : done;
}

// Yoyo mirrors time, not progress: play 1 at t = 0.25 reads the curve at 0.75, retracing the way
// out. Incremental adds whole plays, so a linear play 2 at its middle gives 2.5.
float Tween::Progress(std::int64_t loop, float t) const {
  switch (loopType_) {
    case LoopType::Restart: return Evaluate(ease_, t);
    case LoopType::Yoyo: return loop % 2 == 1 ? Evaluate(ease_, 1.0f - t) : Evaluate(ease_, t);
    case LoopType::Incremental: return static_cast<float>(loop) + Evaluate(ease_, t);
  }
  return Evaluate(ease_, t);
}

bool Tween::Advance(double step) {
  if (!(step > 0.0)) step = 0.0;
  time_ += step;
  if (!started_) {
    // A tween starts only when its clock actually moves past the delay, so a paused game (time
    // scale 0) does not read start values it will not use yet.
    if (step <= 0.0 || time_ < delay_) return false;
    started_ = true;
    // Time beyond the delay is carried into the first play: a 1 s delay passed at 1.1 s starts 0.1
    // s in.
    time_ -= delay_;
    track_->Capture();
  }
  if (duration_ <= 0.0f) {
    // Nothing to play out: land on the end at once (an endless zero-length tween plays once).
    track_->Apply(Progress(loops_ > 0 ? loops_ - 1 : 0, 1.0f));
    return true;
  }
  double plays = time_ / duration_;
  // Ends exactly on the last play's end, however far the step overshot. For two Yoyo plays that is
  // progress 0, the start value.
  if (loops_ > 0 && plays >= loops_) {
    track_->Apply(Progress(loops_ - 1, 1.0f));
    return true;
  }
  // With 2 s plays, 5 s is 2.5 plays: play 2 at t = 0.5.
  auto loop = static_cast<std::int64_t>(std::floor(plays));
  track_->Apply(Progress(loop, static_cast<float>(plays - static_cast<double>(loop))));
  return false;
}

void Tween::JumpToEnd() {
  if (!started_) {
    started_ = true;
    time_ = 0;
    track_->Capture();
  }
  std::int64_t last = 0;
  if (loops_ > 0) last = loops_ - 1;
  else if (duration_ > 0.0f) last = static_cast<std::int64_t>(std::floor(time_ / duration_));
  track_->Apply(Progress(last, 1.0f));
}

}  // namespace hunt
