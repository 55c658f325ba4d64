// What the world models cost the window each frame: WorldModels::Collect on the real "Gameplay" scene of
// "Pack and Herd" (level 22: deer and wolves), its herd grown to 10, 40 and 160 animals by copies of its own
// animals standing in a tight square of the meadow, a few seconds into the hunt so that they graze and walk.
// Collect poses every part of every animal, lays the woods and the rifle, and reads nothing twice. The
// counters say what the world pass is then handed: items and triangles (distant animals drawn lighter).
//
// Goal: cheap beside the game's own frame (at most 0.1 ms with 160 animals), and the cost per animal flat
// as the herd doubles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BenchWorld.h"
#include "frontend/WorldModels.h"
#include "hunt/AI_Controller.h"
#include "hunt/GameManger.h"
#include "hunt/NonTargetAI_Controller.h"
#include "hunt/UI_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "scenes/GameplayGround.h"

namespace hunt {
namespace {

constexpr int kHerdLevel = 22;
constexpr float kHerdSpacing = 3;  // [m] between the copies, row by row

std::vector<GameObject*> LiveAnimals() {
  std::vector<GameObject*> out;
  for (const auto& g : SceneManager::GetActiveScene().objects())
    if (g->activeInHierarchy() && !g->destroyRequested() &&
        (g->GetComponent<AI_Controller>() || g->GetComponent<NonTargetAI_Controller>()))
      out.push_back(g.get());
  return out;
}

void BM_CollectHerd(benchmark::State& state) {
  const int animals = static_cast<int>(state.range(0));
  bench::BenchWorld world(12345);
  world.OpenGameplay(kHerdLevel);
  const GameplayGround* ground = nullptr;
  for (const auto& g : SceneManager::GetActiveScene().objects())
    if (g->activeInHierarchy())
      if (const auto* gg = g->GetComponent<GameplayGround>()) ground = gg;
  std::vector<GameObject*> herd = LiveAnimals();
  if (!GameManger::instance || !UI_Manager::instance || !ground || herd.empty()) {
    state.SkipWithError("the Gameplay scene of the herd level did not open");
    return;
  }
  GameManger::instance->CancelInvoke("ShowPanelAfterTime");
  UI_Manager::instance->InstructionNext();
  // Copies of the level's own animals, in a square around the first one.
  const Vector3 centre = herd.front()->transform().position();
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(animals))));
  for (int i = static_cast<int>(herd.size()); i < animals; ++i) {
    const float x = centre.x + (static_cast<float>(i % side) - side / 2.0f) * kHerdSpacing;
    const float z = centre.z + (static_cast<float>(i / side) - side / 2.0f) * kHerdSpacing;
    const GameObject& original = *herd[static_cast<std::size_t>(i) % herd.size()];
    GameObject::Instantiate(original, {x, ground->terrain.HeightAt(x, z), z}, original.transform().rotation());
  }
  world.engine->Advance(3, 60);  // the herd wakes, grazes and sets off
  const int counted = static_cast<int>(LiveAnimals().size());

  WorldModels models;
  std::vector<DrawItem> items;
  const Scene& scene = SceneManager::GetActiveScene();
  models.Collect(scene, items);  // the meshes are built once, on the first frame drawn
  for (auto _ : state) {
    models.Collect(scene, items);
    benchmark::DoNotOptimize(items.data());
  }
  state.counters["animals"] = counted;
  state.counters["items"] = static_cast<double>(items.size());
  std::size_t triangles = 0;
  for (const DrawItem& item : items) triangles += item.mesh->triangles();
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["per_animal"] = benchmark::Counter(static_cast<double>(state.iterations()) * counted,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CollectHerd)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hunt
