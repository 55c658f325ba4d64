// The UI draw list of the "Gameplay" HUD as the window builds it every frame: level 4 open with its
// instruction typed out, at 1280x720 and at 1920x1080 (goal: well under a millisecond, a small part of
// the 8 ms frame). Reports the vertices and batches (draw calls) the UI pass gets. The hit test a pointer
// event runs is measured beside it; the atlas is built before the timing starts, and timed on its own.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchWorld.h"
#include "platform/core/SceneManager.h"
#include "platform/render/UiAtlas.h"
#include "platform/render/UiDrawList.h"

namespace hunt {
namespace {

struct Hud : bench::BenchWorld {
  Hud() {
    OpenGameplay(4);
    engine->Advance(3, 60);  // the instruction types itself out
    UiAtlas::Shared();
  }
};

void BM_GameplayHudDrawList(benchmark::State& state) {
  Hud hud;
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  UiDrawList list;
  for (auto _ : state) {
    BuildUiDrawList(SceneManager::GetActiveScene(), w, h, list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  state.counters["vertices"] = static_cast<double>(list.vertices.size());
  state.counters["triangles"] = static_cast<double>(list.indices.size() / 3);
  state.counters["batches"] = static_cast<double>(list.batches.size());
}
BENCHMARK(BM_GameplayHudDrawList)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

void BM_GameplayHudHitTest(benchmark::State& state) {
  Hud hud;
  for (auto _ : state) benchmark::DoNotOptimize(UiHitTest(SceneManager::GetActiveScene(), 1280, 720, {1180, 620}));
}
BENCHMARK(BM_GameplayHudHitTest)->Unit(benchmark::kMicrosecond);

// The atlas the first frame builds: icons painted, both fonts read and baked (part of the cold start).
void BM_UiAtlasBuild(benchmark::State& state) {
  for (auto _ : state) {
    UiAtlas atlas(state.range(0) ? "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" : "", state.range(0) ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" : "");
    benchmark::DoNotOptimize(atlas.texture().pixels.data());
  }
}
BENCHMARK(BM_UiAtlasBuild)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);  // 0: icons only

}  // namespace
}  // namespace hunt
