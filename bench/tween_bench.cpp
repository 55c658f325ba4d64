// Tween library cost: one Tweens::Update over many running tweens, and the churn of tweens that
// are started and complete every frame (the coin flights and button pulses of the menus).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

namespace hunt {
namespace {

// Endless yoyo local moves on `count` objects, as panels and pulses run them.
void BM_TweenUpdateLocalMove(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    GameObject& go = GameObject::Create("Coin");
    Tweens::LocalMove(go.transform(), {0, 1, 0}, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) Tweens::Update(1.0f / 60, 1.0f / 60);
  state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Shortest-way rotations: the costliest value type.
void BM_TweenUpdateLocalRotate(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    GameObject& go = GameObject::Create("Gun");
    Tweens::LocalRotate(go.transform(), {0, 90, 0}, 1).SetLoops(-1, LoopType::Incremental);
  }
  for (auto _ : state) Tweens::Update(1.0f / 60, 1.0f / 60);
  state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Every iteration starts `count` tweens of zero length and lets one update complete them all.
void BM_TweenStartAndComplete(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  std::vector<GameObject*> objects;
  for (int i = 0; i < count; ++i) objects.push_back(&GameObject::Create("Coin"));
  int done = 0;
  for (auto _ : state) {
    for (GameObject* go : objects) Tweens::Scale(go->transform(), 1.05f, 0).OnComplete([&done] { ++done; });
    Tweens::Update(1.0f / 60, 1.0f / 60);
  }
  benchmark::DoNotOptimize(done);
  state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_TweenUpdateLocalMove)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenUpdateLocalRotate)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenStartAndComplete)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hunt
