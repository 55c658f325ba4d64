// What the limits on outside input cost, and what they bound.
// Goals: find's glob at its longest pattern grows linearly with the path (benchmark's complexity fit: O(N));
// the JSON reader's depth check costs at most 1.5x a bare nlohmann parse of the same document.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

#include "driver/PathGlob.h"
#include "platform/core/JsonReader.h"

namespace {

// The slowest pattern within the limit: stars and letters alternating, so every position stays alive,
// with a last letter the path does not have.
std::string WorstPattern() {
  std::string p;
  while (p.size() + 3 <= hunt::PathGlob::kMaxLength) p += "*a";
  return p + "b";
}

void BM_GlobWorstPatternOverPathLength(benchmark::State& state) {
  const hunt::PathGlob glob(WorstPattern());
  const std::string path(static_cast<std::size_t>(state.range(0)), 'a');
  for (auto _ : state) benchmark::DoNotOptimize(glob.Matches(path));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GlobWorstPatternOverPathLength)->RangeMultiplier(2)->Range(64, 4096)->Complexity(benchmark::oN);

// A configuration-sized document (about 1 MB): many records of a few fields, nested three deep.
std::string Document() {
  std::string text = "{\"RemoteJsonValues\": {";
  for (int i = 0; i < 12000; ++i)
    text += fmt::format("{}\"Record{}\": {{\"AdStatus\": true, \"AdType\": \"MAX\", \"Ids\": [1, 2, 3]}}",
                        i ? ", " : "", i);
  return text + "}}";
}

void BM_ReaderParse(benchmark::State& state) {
  const std::string text = Document();
  for (auto _ : state) benchmark::DoNotOptimize(hunt::json::Parse(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReaderParse)->Unit(benchmark::kMillisecond);

void BM_BareNlohmannParse(benchmark::State& state) {
  const std::string text = Document();
  for (auto _ : state) benchmark::DoNotOptimize(hunt::Json::parse(text, nullptr, false));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_BareNlohmannParse)->Unit(benchmark::kMillisecond);

}  // namespace
