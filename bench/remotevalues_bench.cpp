// The ad dispatcher: applying the fallback configuration document (parse, overwrite the records in place,
// hand out the ad unit ids), and one placement call through the dispatch into a network controller whose
// client is a test double, with and without the ad placement event's AppMetrica write.
#include <benchmark/benchmark.h>

#include <memory>

#include "ads/GoogleAdMobController.h"
#include "ads/MaxMediationController.h"
#include "ads/RemoteValues.h"
#include "menus/DeviceRamCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/AdMobFake.h"
#include "platform/services/AppMetricaFake.h"
#include "platform/services/MaxFake.h"
#include "platform/services/RemoteConfigFake.h"
#include "platform/services/Services.h"

namespace hunt {
namespace {

// A dispatcher as the start-up scene builds it, its configuration applied once (so both controllers are
// switched on), over test doubles.
struct Dispatcher {
  explicit Dispatcher(bool withAppMetrica) {
    Log::SetConsoleLevel(LogLevel::Error);
    Services::Set(config);
    Services::Set(admobClient);
    Services::Set(maxClient);
    if (withAppMetrica) Services::Set(appMetrica);
    GameObject& root = GameObject::Create("RemoteValues");
    rv = &root.AddComponent<RemoteValues>();
    admob = &GameObject::Create("GoogleAdMobController", &root.transform()).AddComponent<GoogleAdMobController>();
    max = &GameObject::Create("MaxMediationController", &root.transform()).AddComponent<MaxMediationController>();
    rv->AdmobManager = admob;
    rv->MAXManager = max;
    GameObject::Create("DeviceRamCheck").AddComponent<DeviceRamCheck>();
    engine.Tick(1.0 / 60);
    config->CompleteFetch(ConfigOrigin::NewDownload);
    admobClient->CompleteInit();
    maxClient->CompleteInit();
    engine.Tick(1.0 / 60);
    Log::ClearCapture();
  }
  ~Dispatcher() {
    GameObject::Destroy(&rv->gameObject());
    engine.Tick(0);
    Services::Reset();
    RemoteValues::Instance = nullptr;
    GoogleAdMobController::Instance = nullptr;
    DeviceRamCheck::Instance = nullptr;
  }

  Engine engine;
  std::shared_ptr<RemoteConfigFake> config = std::make_shared<RemoteConfigFake>();
  std::shared_ptr<AdMobFake> admobClient = std::make_shared<AdMobFake>();
  std::shared_ptr<MaxFake> maxClient = std::make_shared<MaxFake>();
  std::shared_ptr<AppMetricaFake> appMetrica = std::make_shared<AppMetricaFake>();
  RemoteValues* rv = nullptr;
  GoogleAdMobController* admob = nullptr;
  MaxMediationController* max = nullptr;
};

// The whole application of the fallback document (no "RemoteJsonValues" in the configuration).
void BM_ApplyFallbackDocument(benchmark::State& state) {
  Dispatcher d(false);
  for (auto _ : state) {
    d.rv->GetServerPlacementInfoResponse();
    benchmark::DoNotOptimize(d.rv->LoadRemoteValues.Banner.GamePlay_Banner.AdType.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(RemoteConfigRecords::FallbackDocument().size()));
}

// The parse and in-place overwrite alone.
void BM_ReadFallbackDocumentOverRecords(benchmark::State& state) {
  RemoteValuesLoad records;
  const std::string& text = RemoteConfigRecords::FallbackDocument();
  for (auto _ : state) {
    benchmark::DoNotOptimize(RemoteConfigRecords::Read(text, records).parsed);
  }
}

// One MAX banner placement: record, memory check, position mapping, the MAX controller into its client.
void PlacementCall(benchmark::State& state, bool withAppMetrica) {
  Dispatcher d(withAppMetrica);
  d.rv->LoadRemoteValues.Banner.GamePlay_Banner = {{true, "MAX", "Banner", "BottomLeft"}};
  std::int64_t n = 0;
  for (auto _ : state) {
    d.rv->Show_GamePlay_Banner_Ad();
    if (++n % 1024 == 0) {  // keep the doubles' call lists small; amortised into the figure
      d.maxClient->calls.clear();
      d.appMetrica->events.clear();
    }
  }
}
void BM_PlacementCall(benchmark::State& state) { PlacementCall(state, false); }
void BM_PlacementCallWithAppMetricaWrite(benchmark::State& state) { PlacementCall(state, true); }

BENCHMARK(BM_ApplyFallbackDocument)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadFallbackDocumentOverRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlacementCall)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PlacementCallWithAppMetricaWrite)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace hunt
