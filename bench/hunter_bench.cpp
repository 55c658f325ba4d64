// A whole headless level, played by the scripted hunter through the driver from the scene load to the
// result: how many seconds of play (frames' time) run per second of wall clock. The goal is at least
// 100x real time. Level 0 is the shortest hunt; 19 and 35 are among the longest (special shots on
// charging boars, and a deer-group level with seven animals).
#include <benchmark/benchmark.h>

#include <sstream>

#include "driver/Driver.h"
#include "driver/ScriptedHunter.h"
#include "driver/TemporaryFolder.h"
#include "platform/core/Log.h"

namespace hunt {
namespace {

void BM_HeadlessLevelPlayedByTheHunter(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  const int level = static_cast<int>(state.range(0));
  double played = 0;
  int won = 0;
  for (auto _ : state) {
    TemporaryFolder folder("hunt-bench-");
    std::istringstream in;
    std::ostringstream out;
    Driver driver(in, out, DriverOptions{folder.path(), 1, 60});
    const HuntOutcome o = ScriptedHunter(driver).Play(level);
    played += o.unscaledTime;
    won += o.won ? 1 : 0;
  }
  state.counters["played_s"] = played / static_cast<double>(state.iterations());
  state.counters["played_s_per_wall_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
  state.counters["won"] = won / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessLevelPlayedByTheHunter)->Arg(0)->Arg(19)->Arg(35)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace hunt
