// The screens around a level: building the "MainMenu" and "Gameover" scenes as a load does (the build,
// the wake and the first frame; goal: under 10 ms each), and one scene change through the loader end to
// end, from the tap to the new scene's first frame (the loader builds a step a frame at 60 fps, so the
// frames it takes are reported too).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchWorld.h"
#include "menus/LoadingManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace hunt {
namespace {

constexpr double kFrame = 1.0 / 60;

// An engine with a saved store of a player some levels in.
struct Screens : bench::BenchWorld {
  Screens() {
    PlayerPrefs::SetInt(keys::kLevelNo, 4);
    PlayerPrefs::SetInt(keys::kUnlockLevel, 5);
    PlayerPrefs::SetInt(keys::kCoins, 2500);
  }
  // Loads `name` at once and runs its first frame [false when it did not open].
  bool Open(const std::string& name) {
    SceneManager::LoadScene(name);
    engine->Tick(kFrame);
    engine->Tick(kFrame);
    return SceneManager::GetActiveScene().name() == name;
  }
};

void BM_BuildScreen(benchmark::State& state, const char* name) {
  Screens screens;
  for (auto _ : state) {
    if (!screens.Open(name)) {
      state.SkipWithError((std::string(name) + " did not open").c_str());
      return;
    }
  }
}
BENCHMARK_CAPTURE(BM_BuildScreen, MainMenu, "MainMenu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildScreen, Gameover, "Gameover")->Unit(benchmark::kMillisecond);

// The results screen's loader takes the player to the main menu, whose loader brings them back.
void BM_LoaderSceneChange(benchmark::State& state) {
  Screens screens;
  if (!screens.Open("Gameover")) {
    state.SkipWithError("Gameover did not open");
    return;
  }
  int frames = 0, changes = 0;
  for (auto _ : state) {
    const bool toMenu = SceneManager::GetActiveScene().name() == "Gameover";
    const std::string next = toMenu ? "MainMenu" : "Gameover";
    if (!LoadingManager::instance) {
      state.SkipWithError("the scene has no loader");
      return;
    }
    LoadingManager::instance->LoadLevel(next, SceneManager::GetActiveScene().name());
    int n = 0;
    while (SceneManager::GetActiveScene().name() != next && n < 600) {
      screens.engine->Tick(kFrame);
      ++n;
    }
    screens.engine->Tick(kFrame);  // the new scene's first frame
    frames += n + 1;
    ++changes;
  }
  state.counters["frames"] = static_cast<double>(frames) / changes;
}
BENCHMARK(BM_LoaderSceneChange)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hunt
