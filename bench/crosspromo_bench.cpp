// Cross-promotion cost: reading a large descriptor (a publisher with a few thousand apps, about 1 MB),
// as the module does with its cache at every start and with each download. Goal: well under 5 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "crosspromo/CrossPromotion.h"
#include "platform/core/Log.h"

namespace hunt {
namespace {

std::string LargeDescriptor(std::size_t targetBytes, int& apps) {
  std::string list;
  for (apps = 0; list.size() < targetBytes; ++apps) {
    const std::string i = std::to_string(apps);
    if (apps) list += ",";
    list += R"({"AppTitle":"Hunting Game )" + i + R"(","VideoURL":"https://cdn.example.com/promo/videos/app)" + i +
            R"(.mp4","IconURL":"https://cdn.example.com/promo/icons/app)" + i +
            R"(.png","LoadingImageURL":"https://cdn.example.com/promo/loading/app)" + i +
            R"(.png","Id":"com.example.hunting.app)" + i + R"(","AccountName":"Example Games Studio"})";
  }
  return R"({"Version":7,"AppsList-Android":[)" + list + "]}";
}

void BM_ParseDescriptor1MB(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  int apps = 0;
  const std::string text = LargeDescriptor(1 << 20, apps);
  for (auto _ : state) {
    auto parsed = CrossPromotion::parseResponse(text);
    if (!parsed || parsed->AppsCount != apps) state.SkipWithError("the descriptor did not parse");
    benchmark::DoNotOptimize(parsed);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["apps"] = apps;
}
BENCHMARK(BM_ParseDescriptor1MB)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hunt
