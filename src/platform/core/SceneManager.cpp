/*
 * Holds an engine's scenes and queues requests to load or unload them, so that scenes are not
 * swapped in the middle of a frame. The request functions only add entries to the State that S()
 * fetches from the current engine; EndOfFrame acts on them in a fixed order: cancelled builds,
 * unloads, build progress, then activation. A load moves from pending, where its scene is filled
 * by a builder and steps, to loaded, where lookups can find it. Builders sit in one process-wide
 * table keyed by lower-case name.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace hunt {
namespace {

// Changes only A to Z, so 'P' (80) becomes 'p' (112); bytes from 128 up pass through as they are,
// whatever the locale.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return out;
}

struct Registered {
  std::string name;
  SceneBuilder builder;
};

std::map<std::string, Registered>& Builders() {
  static std::map<std::string, Registered> builders;  // by lower-case name
  return builders;
}

}  // namespace

// loaded owns its scenes, while active and building are plain pointers; building is set only while
// a builder or step runs.
struct SceneManager::State {
  struct Pending {
    std::shared_ptr<AsyncOperation> op;
    std::string name;  // registered spelling
    LoadSceneMode mode;
    bool async;
    std::unique_ptr<Scene> scene;
    // Holds a reference to *scene, so it is declared after it and destroyed first.
    std::unique_ptr<SceneBuild> build;
    std::size_t nextStep = 0;
    bool started = false;
  };
  struct Unload {
    std::shared_ptr<AsyncOperation> op;
    Scene* scene;
  };

  std::vector<std::unique_ptr<Scene>> loaded;
  std::unique_ptr<Scene> ddol = std::make_unique<Scene>("DontDestroyOnLoad", 0);
  Scene* active = nullptr;
  Scene* building = nullptr;
  std::vector<Pending> pending;
  std::vector<Unload> unloads;
  std::vector<std::unique_ptr<Scene>> cancelled;  // half-built scenes of cancelled loads, dropped at the frame's end
  int nextHandle = 1;

  // Starts with an empty active scene, because GetActiveScene dereferences active without a check.
  State() {
    ddol->activated_ = true;
    loaded.push_back(std::make_unique<Scene>("Untitled", nextHandle++));
    loaded.back()->activated_ = true;
    active = loaded.back().get();
  }
};

namespace {
SceneManager::State& S() { return Engine::Current().sceneState(); }
}  // namespace

SceneManager::StatePtr SceneManager::CreateState() { return StatePtr(new State()); }
void SceneManager::StateDeleter::operator()(State* s) const { delete s; }

void SceneManager::RegisterBuilder(std::string name, SceneBuilder builder) {
  // The key is made first because the next line moves name away.
  std::string key = Lower(name);
  Builders()[key] = {std::move(name), std::move(builder)};
}

std::string SceneManager::RegisteredName(std::string_view name) {
  auto it = Builders().find(Lower(name));
  return it == Builders().end() ? std::string() : it->second.name;
}

std::vector<std::string> SceneManager::BuilderNames() {
  std::vector<std::string> out;
  for (auto& [k, r] : Builders()) out.push_back(r.name);
  return out;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  std::string registered = RegisteredName(name);
  if (registered.empty()) {
    Log::Error("Scene '{}' couldn't be loaded because it has no builder", name);
    return false;
  }
  State& s = S();
  // A later synchronous request in the same frame replaces an earlier one.
  std::erase_if(s.pending, [](const State::Pending& p) { return !p.async; });
  State::Pending p;
  p.op = std::make_shared<AsyncOperation>();
  p.op->name_ = registered;
  p.name = registered;
  p.mode = mode;
  p.async = false;
  s.pending.push_back(std::move(p));
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  std::string registered = RegisteredName(name);
  if (registered.empty()) {
    Log::Error("Scene '{}' couldn't be loaded because it has no builder", name);
    return nullptr;
  }
  State::Pending p;
  p.op = std::make_shared<AsyncOperation>();
  p.op->name_ = registered;
  p.name = registered;
  p.mode = mode;
  p.async = true;
  auto op = p.op;
  S().pending.push_back(std::move(p));
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  Scene* scene = GetSceneByName(name);
  if (!scene) {
    Log::Error("Scene '{}' can't be unloaded because it is not loaded", name);
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->name_ = scene->name();
  S().unloads.push_back({op, scene});
  return op;
}

Scene& SceneManager::GetActiveScene() { return *S().active; }

// Accepts loaded scenes alone: one still building, or the DontDestroyOnLoad scene, gives false and
// leaves active as it was.
bool SceneManager::SetActiveScene(Scene& scene) {
  for (auto& l : S().loaded)
    if (l.get() == &scene) {
      S().active = &scene;
      return true;
    }
  return false;
}

// Additive loads can put the same name in the list twice; the earliest loaded one wins, and so is
// the one UnloadSceneAsync picks.
Scene* SceneManager::GetSceneByName(std::string_view name) {
  std::string key = Lower(name);
  for (auto& l : S().loaded)
    if (Lower(l->name()) == key) return l.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() {
  std::vector<Scene*> out;
  for (auto& l : S().loaded) out.push_back(l.get());
  return out;
}

std::vector<Scene*> SceneManager::allScenes() {
  std::vector<Scene*> out = loadedScenes();
  out.push_back(S().ddol.get());
  return out;
}

Scene& SceneManager::dontDestroyOnLoadScene() { return *S().ddol; }

Scene* SceneManager::buildingScene() { return S().building; }

namespace {

// Destroys every object of `scene` now (disable and destroy hooks run), then drops the scene.
void DestroySceneObjects(Scene& scene) {
  for (auto& o : scene.objects()) GameObject::Destroy(o.get());
  Engine::Current().FlushDestroys();
}

// Looks the builder up at run time, so a registration made after the request is the one used. A
// std::exception is logged and the load carries on with whatever was built.
void RunBuilder(SceneManager::State& s, SceneManager::State::Pending& p) {
  auto it = Builders().find(Lower(p.name));
  s.building = p.scene.get();
  try {
    if (it != Builders().end()) it->second.builder(*p.build);
  } catch (const std::exception& e) {
    Log::Error("Scene '{}': builder failed: {}", p.name, e.what());
  }
  s.building = nullptr;
}

void RunStep(SceneManager::State& s, SceneManager::State::Pending& p) {
  s.building = p.scene.get();
  try {
    p.build->steps()[p.nextStep](*p.scene);
  } catch (const std::exception& e) {
    Log::Error("Scene '{}': build step {} failed: {}", p.name, p.nextStep, e.what());
  }
  s.building = nullptr;
  // Also counted after a failure, so a broken step is skipped rather than tried again next frame.
  ++p.nextStep;
}

}  // namespace

void SceneManager::EndOfFrame() {
  State& s = S();

  for (auto& scene : s.cancelled) DestroySceneObjects(*scene);
  s.cancelled.clear();

  for (auto& u : s.unloads) {
    auto it = std::find_if(s.loaded.begin(), s.loaded.end(), [&](auto& l) { return l.get() == u.scene; });
    if (it == s.loaded.end()) continue;
    DestroySceneObjects(**it);
    if (s.active == u.scene) s.active = nullptr;
    s.loaded.erase(it);
    // With A and B loaded and A active, unloading A makes B active; unloading the last scene
    // creates an empty one to take over.
    if (!s.active) {
      if (s.loaded.empty()) {
        s.loaded.push_back(std::make_unique<Scene>("Untitled", s.nextHandle++));
        s.loaded.back()->activated_ = true;
      }
      s.active = s.loaded.front().get();
    }
    u.op->progress_ = 1;
    u.op->done_ = true;
    if (u.op->completed_) u.op->completed_();
  }
  s.unloads.clear();

  // Advance pending loads: synchronous ones all at once, asynchronous ones a step a frame.
  std::vector<State::Pending> ready;
  for (auto it = s.pending.begin(); it != s.pending.end();) {
    State::Pending& p = *it;
    if (!p.started) {
      p.scene = std::make_unique<Scene>(p.name, s.nextHandle++);
      p.build = std::make_unique<SceneBuild>(*p.scene);
      p.started = true;
      RunBuilder(s, p);
      if (!p.async)
        while (p.nextStep < p.build->steps().size()) RunStep(s, p);
    } else if (p.nextStep < p.build->steps().size()) {
      RunStep(s, p);
    }
    const std::size_t total = p.build->steps().size();
    // The extra 1 stands for the builder and keeps the divisor above zero: an asynchronous load
    // with three steps reports 0.225, 0.45, 0.675 and 0.9, one with none reports 0.9 at once.
    p.op->progress_ = 0.9f * static_cast<float>(p.nextStep + 1) / static_cast<float>(total + 1);
    // A held load stays in pending and is looked at again each frame; synchronous loads ignore the
    // flag.
    if (p.nextStep >= total && (!p.async || p.op->allowActivation_)) {
      ready.push_back(std::move(p));
      it = s.pending.erase(it);
    } else {
      ++it;
    }
  }

  // Activation waits until the loop above is done, since woken objects and completion callbacks
  // may queue further loads, and growing pending would invalidate its iterator.
  for (State::Pending& p : ready) {
    if (p.mode == LoadSceneMode::Single) {
      // The objects of all loaded scenes go before any Scene is freed, so a destroy hook can still
      // reach a neighbouring scene.
      for (auto& l : s.loaded) DestroySceneObjects(*l);
      s.loaded.clear();
    }
    Scene* scene = p.scene.get();
    s.loaded.push_back(std::move(p.scene));
    if (p.mode == LoadSceneMode::Single || !s.active) s.active = scene;
    scene->activated_ = true;
    Engine::Current().ActivateScene(*scene);
    p.op->progress_ = 1;
    p.op->done_ = true;
    if (p.op->completed_) p.op->completed_();
  }
}

// A null op matches no entry. A load not yet started has no scene and is just erased; otherwise
// the scene is parked for EndOfFrame to destroy.
bool SceneManager::CancelLoad(const std::shared_ptr<AsyncOperation>& op) {
  State& s = S();
  auto it = std::find_if(s.pending.begin(), s.pending.end(), [&](const State::Pending& p) { return p.op == op; });
  if (!op || it == s.pending.end()) return false;
  if (it->scene) s.cancelled.push_back(std::move(it->scene));
  s.pending.erase(it);
  return true;
}

void SceneManager::Shutdown() {
  State& s = S();
  // A load still building has objects of its own; they go through the same destruction as any others.
  for (auto& p : s.pending)
    if (p.scene) s.cancelled.push_back(std::move(p.scene));
  s.pending.clear();
  s.unloads.clear();
  for (auto& scene : s.cancelled) DestroySceneObjects(*scene);
  s.cancelled.clear();
  for (auto& l : s.loaded) DestroySceneObjects(*l);
  // Comes last, so that destroy hooks in the other scenes still find the persistent objects.
  DestroySceneObjects(*s.ddol);
}

}  // namespace hunt
