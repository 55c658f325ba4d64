#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace hunt {
namespace {
Engine* g_current = nullptr;
// Written in Engine.h and Time.h, where callers read it.
constexpr int kMaxFixedStepsPerFrame = 64;
int g_subsystemTypes = 0;
}  // namespace

int detail::NextSubsystemIndex() { return g_subsystemTypes++; }

// Components that have had their Start take part in the update phases.
bool Engine::Started(const Component& c) { return c.started(); }

Engine::Engine() : previous_(g_current), previousClock_(Time::Use(&clock_)) {
  g_current = this;
  Use<MainThread>();  // first, so that its FrameStart runs before any other subsystem's
  scenes_ = SceneManager::CreateState();
}

Engine::~Engine() {
  scheduler_.Clear();
  SceneManager::Shutdown();
  FlushDestroys();
  scenes_.reset();
  DestroySubsystems();
  Time::Use(previousClock_);
  g_current = previous_;
}

Subsystem& Engine::Add(int index, std::unique_ptr<Subsystem> subsystem) {
  const auto i = static_cast<std::size_t>(index);
  if (slots_.size() <= i) slots_.resize(i + 1, nullptr);
  slots_[i] = subsystem.get();
  subsystems_.push_back({index, std::move(subsystem)});
  return *slots_[i];
}

template <class Fn>
void Engine::ForEachSubsystem(Fn&& fn) {
  for (std::size_t i = 0, n = subsystems_.size(); i < n; ++i) fn(*subsystems_[i].subsystem);
}

void Engine::DestroySubsystems() {
  // Newest first, so each may still use those made before it as it goes. While its destructor runs its
  // slot still finds it; one that a destructor makes anew goes in a later round.
  while (!subsystems_.empty()) {
    OwnedSubsystem last = std::move(subsystems_.back());
    subsystems_.pop_back();
    last.subsystem.reset();
    slots_[static_cast<std::size_t>(last.index)] = nullptr;
  }
}

Engine& Engine::Current() {
  if (!g_current) {
    // A process-long engine for code that runs before anyone created one.
    static Engine* fallback = new Engine();
    g_current = fallback;
  }
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::InsertInOrder(std::vector<Component*>& list, Component& c) {
  const auto later = [](std::uint64_t order, const Component* other) { return order < other->order_; };
  if (list.empty() || list.back()->order_ < c.order_) list.push_back(&c);
  else list.insert(std::upper_bound(list.begin(), list.end(), c.order_, later), &c);
}

void Engine::RegisterComponent(Component& c) {
  c.engine_ = this;
  c.order_ = nextOrder_++;
  components_.push_back(&c);
}

void Engine::Woke(Component& c) { InsertInOrder(unstarted_, c); }

void Engine::Began(Component& c) {
  const std::uint8_t hooks = c.FrameHooks();
  if (hooks & Component::kFixedUpdateHook) InsertInOrder(fixedUpdates_, c);
  if (hooks & Component::kUpdateHook) InsertInOrder(updates_, c);
  if (hooks & Component::kLateUpdateHook) InsertInOrder(lateUpdates_, c);
}

template <class Ready, class Fn>
void Engine::ForEachLive(const std::vector<Component*>& list, Ready&& ready, Fn&& fn) {
  // A snapshot: components added during the phase act from the next one; destroyed ones are skipped.
  snapshot_.assign(list.begin(), list.end());
  for (Component* c : snapshot_) {
    // The component's own flags first: a scene holds many components that never woke (those of
    // inactive templates), and they are turned away without walking up their hierarchy.
    if (c->destroyRequested_ || !c->enabled_ || !ready(*c)) continue;
    if (!c->gameObject_->activeInHierarchy()) continue;
    fn(*c);
  }
}

void Engine::Tick(double realSeconds) {
  // 1. work posted by other threads
  ForEachSubsystem([](Subsystem& s) { s.FrameStart(); });

  // 2. time
  Clock& clock = clock_;
  const float real = static_cast<float>(std::max(0.0, realSeconds));
  clock.unscaledDeltaTime = std::min(real, clock.maximumDeltaTime);
  clock.deltaTime = clock.unscaledDeltaTime * clock.timeScale;
  clock.time += clock.deltaTime;
  clock.unscaledTime += clock.unscaledDeltaTime;
  ++clock.frameCount;

  // 3. Start
  if (!unstarted_.empty()) {
    // In the order they were made, those made before the phase; one woken meanwhile by a Start before it
    // in that order starts next frame, one after it still in this phase. The list may grow as it goes.
    const std::uint64_t phase = nextOrder_;
    const auto later = [](std::uint64_t o, const Component* c) { return o < c->order_; };
    for (std::uint64_t last = 0;;) {
      auto it = std::upper_bound(unstarted_.begin(), unstarted_.end(), last, later);
      if (it == unstarted_.end() || (*it)->order_ >= phase) break;
      Component& c = **it;
      last = c.order_;
      if (c.destroyRequested_ || !c.enabled_ || c.started() || !c.awake()) continue;
      if (!c.gameObject_->activeInHierarchy()) continue;
      c.Begin();
    }
    std::erase_if(unstarted_, [](const Component* c) { return c->started(); });
  }

  // 4. fixed steps
  fixedAccumulator_ += clock.deltaTime;
  const double step = clock.fixedDeltaTime;
  int steps = 0;
  while (fixedAccumulator_ + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
    clock.inFixedStep = true;
    ForEachLive(fixedUpdates_, Started, [](Component& c) { c.FixedUpdate(); });
    ForEachSubsystem([&](Subsystem& s) { s.FixedStep(clock.fixedDeltaTime); });
    clock.inFixedStep = false;
    fixedAccumulator_ -= step;
    ++steps;
  }
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;  // too far behind: drop the rest
  fixedAccumulator_ = std::max(0.0, fixedAccumulator_);

  // 5. input edges
  ForEachSubsystem([](Subsystem& s) { s.InputEdges(); });

  // 6. Update
  ForEachLive(updates_, Started, [](Component& c) { c.Update(); });

  // 7. timed calls, coroutines, delayed destructions, tweens, crowd
  scheduler_.RunDueInvokes();
  scheduler_.ResumeDue();
  if (!delayedDestroys_.empty() && clock.timeScale > 0) {
    const double now = clock.time;
    for (auto& d : delayedDestroys_) {
      if (d.due <= now) {
        if (Object* o = d.target.get()) RequestDestroy(*o, 0);
        d.target.Reset();
      }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
  }
  ForEachSubsystem([&](Subsystem& s) { s.Tweens(clock.deltaTime, clock.unscaledDeltaTime); });
  ForEachSubsystem([&](Subsystem& s) { s.AfterTweens(clock.deltaTime); });

  // 8. LateUpdate, render
  ForEachLive(lateUpdates_, Started, [](Component& c) { c.LateUpdate(); });
  ForEachSubsystem([](Subsystem& s) { s.Render(); });

  // 9. end of frame
  FlushDestroys();
  SceneManager::EndOfFrame();
  FlushDestroys();
}

int Engine::Advance(double seconds, double fps) {
  if (!(fps > 0)) fps = 60;
  const double frame = 1.0 / fps;
  int frames = 0;
  for (double t = 0; t + 1e-9 < seconds; t += frame, ++frames) Tick(frame);
  return frames;
}

void Engine::RequestDestroy(Object& target, float delay) {
  if (delay > 0) {
    delayedDestroys_.push_back({Ref<Object>(&target), clock_.time + delay});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(&target)) {
    if (go->destroyRequested_) return;
    go->destroyRequested_ = true;
    for (auto& c : go->components_) c->MarkDestroyRequested();
    // Children go with their parent.
    for (Transform* child : go->transform_.children()) RequestDestroy(child->gameObject(), 0);
  } else if (auto* c = dynamic_cast<Component*>(&target)) {
    if (c->destroyRequested_) return;
    c->MarkDestroyRequested();
  }
  destroyQueue_.emplace_back(&target);
}

void Engine::FlushDestroys() {
  // Destroy hooks may ask for more destructions: keep going until none is left.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(destroyQueue_);
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    for (auto& r : batch) {
      Object* o = r.get();
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        if (go->freed_) continue;
        // A destroyed subtree is handled from its top; children go with it.
        Transform* parent = go->transform_.parent();
        if (parent && parent->gameObject().destroyRequested_) continue;
        RunDestroyHooks(*go, objects);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (c->stage() == Component::Stage::Retired || c->gameObject_->freed_) continue;
        c->Retire();
        components.push_back(c);
      }
    }
    Free(objects, components);
  }
}

void Engine::RunDestroyHooks(GameObject& root, std::vector<GameObject*>& out) {
  // Disable hooks for the whole subtree first, then destroy hooks, so that OnDestroy still sees
  // its siblings; the memory goes in Free.
  const std::size_t first = out.size();
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    out.push_back(g);
    g->destroyRequested_ = true;
    g->freed_ = true;
    for (Transform* child : g->transform_.children()) stack.push_back(&child->gameObject());
  }
  if (root.activeInHierarchy()) root.Deactivate();
  for (std::size_t i = first; i < out.size(); ++i)
    for (auto& c : out[i]->components_) {
      c->MarkDestroyRequested();
      c->Disable();
      scheduler_.Forget(*c);
    }
  for (std::size_t i = first; i < out.size(); ++i)
    for (auto& c : out[i]->components_) c->Retire();
}

void Engine::Free(std::vector<GameObject*>& objects, std::vector<Component*>& components) {
  if (objects.empty() && components.empty()) return;
  const auto retired = [](const Component* c) { return c->stage() == Component::Stage::Retired; };
  for (auto* list : {&components_, &unstarted_, &fixedUpdates_, &updates_, &lateUpdates_}) std::erase_if(*list, retired);
  for (Component* c : components) {
    auto& own = c->gameObject_->components_;
    std::erase_if(own, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  std::vector<Scene*> scenes;
  for (GameObject* g : objects) {
    Transform* parent = g->transform_.parent();
    if (parent && !parent->gameObject().freed_) g->transform_.DetachFromParent();
    if (std::find(scenes.begin(), scenes.end(), g->scene_) == scenes.end()) scenes.push_back(g->scene_);
  }
  for (Scene* scene : scenes)
    std::erase_if(scene->objects_, [](const std::unique_ptr<GameObject>& g) { return g->freed_; });
}

void Engine::ActivateScene(Scene& scene) {
  std::vector<Ref<GameObject>> objs;
  objs.reserve(scene.objects_.size());
  for (auto& o : scene.objects_) objs.emplace_back(o.get());
  for (auto& r : objs) {
    GameObject* g = r.get();
    if (!g || !g->activeInHierarchy()) continue;
    g->WakeComponents();
  }
  std::vector<Ref<GameObject>> keep(scene.keepOnLoad_.begin(), scene.keepOnLoad_.end());
  scene.keepOnLoad_.clear();
  for (auto& r : keep)
    if (GameObject* g = r.get()) GameObject::DontDestroyOnLoad(g);
}

}  // namespace hunt
