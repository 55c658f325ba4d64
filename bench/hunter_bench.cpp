// A whole headless level, played by the scripted hunter through the driver from the scene load to the
// result: how many seconds of play (frames' time) run per second of wall clock. The goal is at least
// 100x real time. Level 0 is the shortest hunt (6 s of play, so the scene's set-up weighs most);
// 19 and 35 are among the longest (special shots on charging boars, and a deer-group level with seven
// animals); the last case plays all forty levels one after the other. The program's own start-up is left
// out here; process_bench.cpp times level 0 as a whole process. The campaign case plays the whole game
// through its menus.
#include <benchmark/benchmark.h>

#include <sstream>

#include "driver/Driver.h"
#include "driver/ScriptedHunter.h"
#include "driver/ScriptedPlayer.h"
#include "driver/TemporaryFolder.h"
#include "platform/core/Log.h"

namespace hunt {
namespace {

constexpr int kLevels = 40;

// One level on a fresh data folder, as `hunt --headless` would run it [the outcome].
HuntOutcome PlayOnce(int level) {
  TemporaryFolder folder("hunt-bench-");
  std::istringstream in;
  std::ostringstream out;
  Driver driver(in, out, DriverOptions{folder.path(), 1, 60});
  return ScriptedHunter(driver).Play(level);
}

// range(0): the level, or -1 for all forty in turn.
void BM_HeadlessLevelPlayedByTheHunter(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  const int only = static_cast<int>(state.range(0));
  double played = 0;
  int won = 0, levels = 0;
  for (auto _ : state) {
    for (int level = only < 0 ? 0 : only; level < (only < 0 ? kLevels : only + 1); ++level) {
      const HuntOutcome o = PlayOnce(level);
      played += o.unscaledTime;
      won += o.won ? 1 : 0;
      ++levels;
    }
  }
  state.counters["played_s_per_level"] = played / levels;
  state.counters["played_s_per_wall_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
  state.counters["won"] = static_cast<double>(won) / levels;
}
BENCHMARK(BM_HeadlessLevelPlayedByTheHunter)->Arg(0)->Arg(19)->Arg(35)->Arg(-1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole game as the scripted player plays it from the first launch: consent, menus, all forty levels,
// results screens, shop, settings. Goal: at least 100x real time.
void BM_CampaignPlayedByThePlayer(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  double played = 0;
  for (auto _ : state) {
    TemporaryFolder folder("hunt-bench-");
    std::istringstream in;
    std::ostringstream out;
    Driver driver(in, out, DriverOptions{folder.path(), 1, 60});
    const CampaignOutcome o = ScriptedPlayer(driver).Campaign();
    if (!o.failure.empty()) {
      state.SkipWithError(o.failure.c_str());
      return;
    }
    played += o.playedSeconds;
  }
  state.counters["played_s"] = played / static_cast<double>(state.iterations());
  state.counters["played_s_per_wall_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CampaignPlayedByThePlayer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace hunt
