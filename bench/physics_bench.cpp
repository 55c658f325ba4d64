// Physics cost: one ray cast (the two rays of every shot), and one fixed step, in a level of a
// 200 x 200 m heightfield with scenery, walking kinematic animals and falling crates (which come to
// rest and sleep as the iterations run).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

namespace hunt {
namespace {

// A level: rolling ground, `scenery` boxes, `animals` kinematic animals with three parts each, and
// `crates` dynamic boxes dropped onto the ground [returns the animals].
std::vector<GameObject*> BuildLevel(int scenery, int animals, int crates) {
  std::vector<GameObject*> herd;
  GameObject& ground = GameObject::Create("Ground");
  ground.SetLayer(layers::kTerrain);
  ground.transform().SetPosition({-100, 0, -100});
  const int n = 201;
  std::vector<float> heights(n * n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) heights[r * n + c] = 2 * std::sin(r * 0.05f) * std::cos(c * 0.07f);
  ground.AddComponent<TerrainCollider>().SetHeightfield(n, n, 1.0f, std::move(heights));

  for (int i = 0; i < scenery; ++i) {
    GameObject& tree = GameObject::Create("Tree");
    tree.SetLayer(layers::kScenery);
    tree.transform().SetPosition({static_cast<float>(i * 37 % 180 - 90), 3, static_cast<float>(i * 53 % 180 - 90)});
    tree.AddComponent<BoxCollider>().size = {1, 6, 1};
  }
  for (int i = 0; i < animals; ++i) {
    GameObject& deer = GameObject::Create("Deer");
    herd.push_back(&deer);
    deer.SetLayer(layers::kAnimalBody);
    deer.transform().SetPosition({static_cast<float>(i * 11 % 160 - 80), 1, static_cast<float>(20 + i % 7)});
    deer.AddComponent<Rigidbody>().isKinematic = true;
    auto& body = deer.AddComponent<CapsuleCollider>();
    body.direction = 2;
    body.radius = 0.6f;
    body.height = 2.4f;
    for (const char* part : {"Lungs", "Head", "Heart"}) {
      GameObject& p = GameObject::Create(part, &deer.transform());
      p.SetLayer(layers::kSpecialParts);
      p.transform().SetLocalPosition({0, 0.1f, 0.3f});
      p.AddComponent<SphereCollider>().radius = 0.2f;
    }
  }
  for (int i = 0; i < crates; ++i) {
    GameObject& crate = GameObject::Create("Crate");
    crate.transform().SetPosition({static_cast<float>(i % 10) * 1.5f, 5.0f + i / 10, -30});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
  }
  return herd;
}

void Raycast(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  Engine engine;
  BuildLevel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0);
  engine.Tick(0.02);
  int hits = 0;
  float x = -80;
  for (auto _ : state) {
    x = x > 80 ? -80 : x + 0.7f;
    hits += Physics::Raycast({x, 1.6f, -20}, {0, -0.01f, 1}, 100, layers::kAllButLayers0And3).has_value();
  }
  benchmark::DoNotOptimize(hits);
  state.counters["colliders"] = static_cast<double>(PhysicsWorld::Find(engine)->objectCount());
}
BENCHMARK(Raycast)->Args({30, 10})->Args({300, 40})->Args({1000, 100});

void FixedStep(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  Engine engine;
  std::vector<GameObject*> herd = BuildLevel(100, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  PhysicsWorld& world = *PhysicsWorld::Find(engine);
  world.Step(0.02f);
  for (auto _ : state) {
    for (GameObject* deer : herd) deer->transform().Translate({0, 0, 0.02f});  // the herd walks on
    world.Step(0.02f);
  }
  state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(FixedStep)->Args({10, 0})->Args({10, 40})->Args({40, 160})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hunt
