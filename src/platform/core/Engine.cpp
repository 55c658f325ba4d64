#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"

namespace hunt {
namespace {
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 64;
}  // namespace

// Components that have had their Start take part in the update phases.
bool Engine::Started(const Component& c) { return c.started_; }

Engine::Engine() : previous_(g_current) {
  g_current = this;
  Time::Reset();
  MainThread::MarkMainThread();
  MainThread::Clear();
  Input::Reset();
  Tweens::Reset();
  scenes_ = SceneManager::CreateState();
}

Engine::~Engine() {
  scheduler_.Clear();
  SceneManager::Shutdown();
  FlushDestroys();
  Tweens::Reset();
  scenes_.reset();
  g_current = previous_;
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

int Engine::AddHook(EnginePhase phase, std::function<void()> fn) {
  hooks_.push_back({nextHook_, phase, std::move(fn)});
  return nextHook_++;
}

void Engine::RemoveHook(int id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(EnginePhase phase) {
  for (std::size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].phase != phase) continue;
    auto fn = hooks_[i].fn;  // a hook may add or remove hooks
    fn();
  }
}

void Engine::RegisterComponent(Component& c) { components_.push_back(&c); }

template <class Ready, class Fn>
void Engine::ForEachLive(Ready&& ready, Fn&& fn) {
  // A snapshot: components added during the phase act from the next one; destroyed ones are skipped.
  snapshot_.assign(components_.begin(), components_.end());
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
  MainThread::Drain();

  // 2. time
  const float real = static_cast<float>(std::max(0.0, realSeconds));
  Time::unscaledDeltaTime_ = std::min(real, Time::maximumDeltaTime_);
  Time::deltaTime_ = Time::unscaledDeltaTime_ * Time::timeScale_;
  Time::time_ += Time::deltaTime_;
  Time::unscaledTime_ += Time::unscaledDeltaTime_;
  ++Time::frameCount_;

  // 3. Start
  ForEachLive([](const Component& c) { return !c.started_ && c.awoken_; },
              [](Component& c) {
                c.started_ = true;
                c.Start();
              });

  // 4. fixed steps
  fixedAccumulator_ += Time::deltaTime_;
  const double step = Time::fixedDeltaTime_;
  int steps = 0;
  while (fixedAccumulator_ + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
    Time::inFixedStep_ = true;
    ForEachLive(Started, [](Component& c) { c.FixedUpdate(); });
    RunHooks(EnginePhase::FixedStep);
    Time::inFixedStep_ = false;
    fixedAccumulator_ -= step;
    ++steps;
  }
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;  // too far behind: drop the rest
  fixedAccumulator_ = std::max(0.0, fixedAccumulator_);

  // 5. input edges
  Input::BeginFrame();

  // 6. Update
  ForEachLive(Started, [](Component& c) { c.Update(); });

  // 7. timed calls, coroutines, delayed destructions, tweens, crowd
  scheduler_.RunDueInvokes();
  scheduler_.ResumeDue();
  if (!delayedDestroys_.empty() && Time::timeScale_ > 0) {
    const double now = Time::time_;
    for (auto& d : delayedDestroys_) {
      if (d.due <= now) {
        if (Object* o = d.target.get()) RequestDestroy(*o, 0);
        d.target.Reset();
      }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
  }
  Tweens::Update(Time::deltaTime_, Time::unscaledDeltaTime_);
  RunHooks(EnginePhase::AfterTweens);

  // 8. LateUpdate, render
  ForEachLive(Started, [](Component& c) { c.LateUpdate(); });
  RunHooks(EnginePhase::Render);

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
    delayedDestroys_.push_back({Ref<Object>(&target), Time::time_ + delay});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(&target)) {
    if (go->destroyRequested_) return;
    go->destroyRequested_ = true;
    for (auto& c : go->components_) c->destroyRequested_ = true;
    // Children go with their parent.
    for (Transform* child : go->transform_.children()) RequestDestroy(child->gameObject(), 0);
  } else if (auto* c = dynamic_cast<Component*>(&target)) {
    if (c->destroyRequested_) return;
    c->destroyRequested_ = true;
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
        if (c->freed_ || c->gameObject_->freed_) continue;
        RunDestroyHooks(*c);
        components.push_back(c);
      }
    }
    Free(objects, components);
  }
}

void Engine::RunDestroyHooks(Component& c) {
  c.destroyRequested_ = true;
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
  scheduler_.Forget(c);
  if (c.awoken_) c.OnDestroy();
  scheduler_.Forget(c);  // OnDestroy may have scheduled something
  c.freed_ = true;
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
      c->destroyRequested_ = true;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      scheduler_.Forget(*c);
    }
  for (std::size_t i = first; i < out.size(); ++i)
    for (auto& c : out[i]->components_) {
      if (c->awoken_) c->OnDestroy();
      scheduler_.Forget(*c);
      c->freed_ = true;
    }
}

void Engine::Free(std::vector<GameObject*>& objects, std::vector<Component*>& components) {
  if (objects.empty() && components.empty()) return;
  std::erase_if(components_, [](Component* c) { return c->freed_; });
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
