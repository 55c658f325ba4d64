// Navigation cost: building the navmesh of a 200 x 200 m hunting level with 30 obstacles (the build
// runs while the level is set up; the goal is under 100 ms), one crowd step with 10, 40 and 160
// walking animals, and the immediate path planning of SetDestination across the level.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/Navigation.h"

namespace hunt {
namespace {

// A fixed sequence of numbers in [0, 1), so that every run builds the same level.
class Sequence {
 public:
  float Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
  }

 private:
  std::uint64_t state_ = 42;
};

// 200 x 200 m of rolling ground (1 m samples, hills up to 4 m) with 30 rocks and logs.
const NavMeshGeometry& Level() {
  static const NavMeshGeometry level = [] {
    NavMeshGeometry g;
    constexpr int kSamples = 201;
    std::vector<float> heights(kSamples * kSamples);
    for (int r = 0; r < kSamples; ++r)
      for (int c = 0; c < kSamples; ++c)
        heights[static_cast<std::size_t>(r * kSamples + c)] =
            2.0f * std::sin(static_cast<float>(c) * 0.05f) * std::cos(static_cast<float>(r) * 0.04f);
    g.AddHeightfield({-100, 0, -100}, kSamples, kSamples, 1.0f, heights);
    Sequence seq;
    for (int i = 0; i < 30; ++i) {
      const Vector3 at{seq.Next() * 180 - 90, 0, seq.Next() * 180 - 90};
      const Vector3 size{1 + seq.Next() * 6, 1 + seq.Next() * 3, 1 + seq.Next() * 6};
      g.AddBox({at.x, 1, at.z}, size, Quaternion::Euler(0, seq.Next() * 90, 0));
    }
    return g;
  }();
  return level;
}

const std::shared_ptr<NavMesh>& LevelMesh() {
  static const std::shared_ptr<NavMesh> mesh = NavMeshBuilder::Build(Level());
  return mesh;
}

void BM_NavMeshBuild200mLevel(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  const NavMeshGeometry& level = Level();
  int polygons = 0;
  for (auto _ : state) {
    auto mesh = NavMeshBuilder::Build(level);
    polygons = mesh->polygonCount();
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["polygons"] = polygons;
  state.counters["triangles"] = level.triangleCount();
}
// Wall time: the tiles are built on several threads.
BENCHMARK(BM_NavMeshBuild200mLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

// `count` animals walking between points of the level; an animal that arrives is sent on to the next
// point (that re-planning is part of the measured step, as it is in a game frame).
void BM_CrowdStep(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  Engine engine;
  Navigation& nav = Navigation::Current();
  nav.SetNavMesh(LevelMesh());
  const int count = static_cast<int>(state.range(0));
  Sequence seq;
  auto point = [&seq] { return Vector3{seq.Next() * 180 - 90, 0, seq.Next() * 180 - 90}; };
  std::vector<NavMeshAgent*> herd;
  for (int i = 0; i < count; ++i) {
    GameObject& go = GameObject::Create("Deer");
    go.transform().SetPosition(*nav.navMesh().SamplePosition(point(), 10));
    NavMeshAgent& agent = go.AddComponent<NavMeshAgent>();
    agent.SetDestination(point());
    herd.push_back(&agent);
  }
  for (auto _ : state) {
    nav.Step(1.0f / 60);
    for (NavMeshAgent* a : herd)
      if (a->remainingDistance() < 1.0f) a->SetDestination(point());
  }
  state.counters["agents_on_mesh"] = nav.crowdAgentCount();
  state.counters["per_agent"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdStep)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

// SetDestination plans its path at once: the cost of one plan from a corner of the level to the other.
void BM_SetDestinationAcrossTheLevel(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  Engine engine;
  Navigation& nav = Navigation::Current();
  nav.SetNavMesh(LevelMesh());
  GameObject& go = GameObject::Create("Deer");
  go.transform().SetPosition(*nav.navMesh().SamplePosition({-90, 0, -90}, 10));
  NavMeshAgent& agent = go.AddComponent<NavMeshAgent>();
  const Vector3 ends[2] = {{90, 0, 90}, {90, 0, 85}};
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(agent.SetDestination(ends[i++ & 1]));
  state.counters["remaining_m"] = agent.remainingDistance();
}
BENCHMARK(BM_SetDestinationAcrossTheLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hunt
