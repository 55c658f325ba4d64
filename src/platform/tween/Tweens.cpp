#include "platform/tween/Tweens.h"

#include <exception>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hunt {
namespace {

// The tweens of one engine, moved on in the engine's tween phase.
struct State final : Subsystem {
  ~State() override {
    // Emptied before anything is freed: what a freed tween captured may call back into the library.
    std::vector<std::unique_ptr<Tween>> freed = std::move(active);
    for (auto& t : pending) freed.push_back(std::move(t));
    active.clear();
    pending.clear();
    live.clear();
    depth = 0;
    freed.clear();
  }
  void Tweens(float seconds, float unscaledSeconds) override { ::hunt::Tweens::Update(seconds, unscaledSeconds); }

  // Running tweens in start order. Only Compact adds to or removes from it, and only while no loop
  // walks the tweens (depth 0), so a callback can never pull a tween out from under a loop.
  std::vector<std::unique_ptr<Tween>> active;
  // Tweens started while a loop walks the tweens; they join `active` at the next Compact.
  std::vector<std::unique_ptr<Tween>> pending;
  // Live tweens by id: what handles look up. A tween leaves it the moment it completes or is killed.
  std::unordered_map<std::uint64_t, Tween*> live;
  int depth = 0;  // loops over the tweens in progress
  bool updating = false;
  bool anyDead = false;
};

State& S() { return Engine::Current().Use<State>(); }

// Never reset and shared by every engine, so that a handle from before a Reset, or from another engine,
// cannot name a later tween.
std::uint64_t g_nextId = 1;

struct DepthGuard {
  DepthGuard() { ++S().depth; }
  ~DepthGuard() { --S().depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

// Runs game code handed to the library; nothing it throws escapes into the frame.
template <class F>
bool Guarded(const char* what, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Log::Error("Tween: {} failed: {}", what, e.what());
  } catch (...) {
    Log::Error("Tween: {} failed", what);
  }
  return false;
}

}  // namespace

void Tweens::RejectTo(bool hadOwner) {
  if (!hadOwner) Log::Error("Tweens::To: no owner object given; the tween was not started");
  else Log::Error("Tweens::To: empty getter or setter; the tween was not started");
}

TweenHandle Tweens::Start(Object& owner, std::unique_ptr<TweenTrack> track, float duration) {
  State& s = S();
  if (!(duration >= 0.0f)) {
    Log::Warning("Tween: duration {} is not allowed; using 0", duration);
    duration = 0.0f;
  }
  std::uint64_t id = g_nextId++;
  auto tween = std::unique_ptr<Tween>(new Tween(id, owner, std::move(track), duration));
  s.live.emplace(id, tween.get());
  (s.depth > 0 ? s.pending : s.active).push_back(std::move(tween));
  return TweenHandle(id);
}

TweenHandle Tweens::Move(Transform& transform, Vector3 end, float duration) {
  Transform* p = &transform;
  return Start(OwnerOf(transform),
               Track<Vector3>([p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, end), duration);
}

TweenHandle Tweens::LocalMove(Transform& transform, Vector3 end, float duration) {
  Transform* p = &transform;
  return Start(OwnerOf(transform),
               Track<Vector3>([p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, end),
               duration);
}

TweenHandle Tweens::LocalRotate(Transform& transform, Vector3 endDeg, float duration) {
  Transform* p = &transform;
  return Start(OwnerOf(transform),
               Track<Quaternion>([p] { return p->localRotation(); },
                                 [p](Quaternion q) { p->SetLocalRotation(q); }, Quaternion::Euler(endDeg)),
               duration);
}

TweenHandle Tweens::Scale(Transform& transform, float end, float duration) {
  Transform* p = &transform;
  return Start(OwnerOf(transform),
               Track<Vector3>([p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); },
                              Vector3{end, end, end}),
               duration);
}

void Tweens::Finish(Tween& tween, bool runCallback) {
  State& s = S();
  tween.dead_ = true;
  s.live.erase(tween.id_);
  s.anyDead = true;
  if (runCallback && tween.onComplete_) {
    // Moved out first: a callback that resets the library must not destroy itself while it runs.
    std::function<void()> callback = std::move(tween.onComplete_);
    tween.onComplete_ = nullptr;
    Guarded("completion callback", callback);
  }
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
  State& s = S();
  if (s.updating) {
    Log::Error("Tweens::Update called from inside a tween update; ignored");
    return;
  }
  const double scaled = deltaTime > 0.0f ? deltaTime : 0.0;
  const double unscaled = unscaledDeltaTime > 0.0f ? unscaledDeltaTime : 0.0;
  s.updating = true;
  {
    DepthGuard guard;
    // `active` keeps its size while depth > 0 (new tweens wait in `pending`), and nothing is freed.
    const std::size_t count = s.active.size();
    for (std::size_t i = 0; i < count; ++i) {
      Tween& t = *s.active[i];
      if (t.dead_) continue;
      if (!t.owner_) {
        Finish(t, false);
        continue;
      }
      bool done = false;
      bool ok = Guarded("property update", [&] { done = t.Advance(t.unscaled_ ? unscaled : scaled); });
      if (t.dead_) continue;  // its own getter or setter killed it
      if (!ok) Finish(t, false);
      else if (done) Finish(t, true);
    }
  }
  s.updating = false;
  Compact();
}

bool Tweens::KillOne(Tween& tween, bool complete) {
  if (tween.dead_) return false;
  if (!tween.owner_) {  // already gone with its owner: dropped, not counted
    Finish(tween, false);
    return false;
  }
  if (!complete) {
    Finish(tween, false);
    return true;
  }
  bool ok = Guarded("property update", [&] { tween.JumpToEnd(); });
  if (tween.dead_) return true;  // killed by its own setter meanwhile
  Finish(tween, ok);
  return true;
}

bool Tweens::Kill(TweenHandle handle, bool complete) {
  Tween* t = Find(handle);
  if (!t) return false;
  bool killed;
  {
    DepthGuard guard;
    killed = KillOne(*t, complete);
  }
  Compact();
  return killed;
}

int Tweens::KillAll(bool complete) {
  State& s = S();
  int killed = 0;
  {
    DepthGuard guard;
    // Only the tweens running now: callbacks may start new ones meanwhile (into `pending`,
    // which may grow and move, hence the indices).
    const std::size_t activeCount = s.active.size(), pendingCount = s.pending.size();
    for (std::size_t i = 0; i < activeCount; ++i) killed += KillOne(*s.active[i], complete) ? 1 : 0;
    for (std::size_t i = 0; i < pendingCount && i < s.pending.size(); ++i)
      killed += KillOne(*s.pending[i], complete) ? 1 : 0;
  }
  Compact();
  return killed;
}

int Tweens::KillTarget(Object* target, bool complete) {
  if (!target) return 0;
  State& s = S();
  const std::uint64_t id = target->id();
  int killed = 0;
  {
    DepthGuard guard;
    const std::size_t activeCount = s.active.size(), pendingCount = s.pending.size();
    for (std::size_t i = 0; i < activeCount; ++i) {
      Tween& t = *s.active[i];
      if (t.targetId_ == id) killed += KillOne(t, complete) ? 1 : 0;
    }
    for (std::size_t i = 0; i < pendingCount && i < s.pending.size(); ++i) {
      Tween& t = *s.pending[i];
      if (t.targetId_ == id) killed += KillOne(t, complete) ? 1 : 0;
    }
  }
  Compact();
  return killed;
}

int Tweens::ActiveCount() {
  int n = 0;
  for (const auto& [id, t] : S().live) n += t->owner_ ? 1 : 0;
  return n;
}

void Tweens::Reset() {
  State& s = S();
  for (auto* list : {&s.active, &s.pending})
    for (auto& t : *list) t->dead_ = true;
  s.live.clear();
  s.anyDead = true;
  Compact();  // frees everything now, or at the end of the loop that is running
}

Tween* Tweens::Find(TweenHandle handle) {
  State& s = S();
  auto it = s.live.find(handle.id());
  if (it == s.live.end()) return nullptr;
  Tween* t = it->second;
  if (!t->owner_) {  // its owner is gone: the tween is too, whether or not an update has noticed
    Finish(*t, false);
    return nullptr;
  }
  return t;
}

void Tweens::Compact() {
  State& s = S();
  if (s.depth > 0) return;
  // Freed last, once the lists are whole again: destroying what a getter or setter captured may
  // call back into the library.
  std::vector<std::unique_ptr<Tween>> freed;
  auto sweep = [&](std::vector<std::unique_ptr<Tween>>& list) {
    std::size_t keep = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i]->dead_) {
        freed.push_back(std::move(list[i]));
      } else {
        if (keep != i) list[keep] = std::move(list[i]);
        ++keep;
      }
    }
    list.resize(keep);
  };
  if (s.anyDead) {
    sweep(s.active);
    sweep(s.pending);
    s.anyDead = false;
  }
  for (auto& t : s.pending) s.active.push_back(std::move(t));
  s.pending.clear();
}

}  // namespace hunt
