#include "platform/services/SandboxServices.h"

#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/AdMobSandbox.h"
#include "platform/services/AdjustSandbox.h"
#include "platform/services/AppMetricaSandbox.h"
#include "platform/services/AppsFlyerSandbox.h"
#include "platform/services/FirebaseSandbox.h"
#include "platform/services/GameAnalyticsSandbox.h"
#include "platform/services/MaxSandbox.h"
#include "platform/services/PurchaseSandbox.h"
#include "platform/services/Recorder.h"
#include "platform/services/RemoteConfigSandbox.h"
#include "platform/services/SandboxClock.h"
#include "platform/services/Services.h"

namespace hunt {
namespace {

constexpr const char* kModeSetting = "services.mode";
constexpr const char* kDefaultMode = "sandbox";

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

bool SandboxServices::IsKnownMode(std::string_view mode) { return mode == "sandbox" || mode == "none"; }

bool SandboxServices::CheckSettings(std::string* error) {
  const std::string mode = Settings::GetString(kModeSetting, kDefaultMode);
  if (IsKnownMode(mode)) return true;
  if (error) *error = "setting services.mode must be \"sandbox\" or \"none\", not \"" + mode + "\"";
  return false;
}

SandboxServices::SandboxServices() {
  Recorder::AdCalls().Clear();
  Recorder::AnalyticsEvents().Clear();
  const std::string mode = Settings::GetString(kModeSetting, kDefaultMode);
  if (!IsKnownMode(mode)) {
    Log::Error("Setting services.mode must be \"sandbox\" or \"none\", not \"{}\"; no service is installed", mode);
    return;
  }
  mode_ = mode;
  if (mode_ == "none") {
    Log::Info("Services: none installed (services.mode \"none\")");
    return;
  }
  const std::string& folder = Application::persistentDataPath();
  if (folder.empty()) Log::Warning("Services: no persistent data folder; the analytics logs are kept in memory only");

  // In the order the game first reaches them: the configuration fetch, the analytics services, then the
  // two ad networks (switched on once the configuration is applied). Each sandbox's worker joins the
  // simulated clock when it is made, so this order is also a fixed order of their deliveries.
  remoteConfig_ = std::make_shared<RemoteConfigSandbox>();
  Services::Set(std::shared_ptr<RemoteConfigClient>(remoteConfig_));
  Services::Set(std::shared_ptr<GameAnalyticsClient>(std::make_shared<GameAnalyticsSandbox>(folder)));
  Services::Set(std::shared_ptr<AppMetricaClient>(std::make_shared<AppMetricaSandbox>(folder)));
  Services::Set(std::shared_ptr<FirebaseClient>(std::make_shared<FirebaseSandbox>(folder)));
  Services::Set(std::shared_ptr<AppsFlyerClient>(std::make_shared<AppsFlyerSandbox>(folder)));
  Services::Set(std::shared_ptr<AdjustClient>(std::make_shared<AdjustSandbox>(folder)));
  admob_ = std::make_shared<AdMobSandbox>();
  Services::Set(std::shared_ptr<AdMobClient>(admob_));
  max_ = std::make_shared<MaxSandbox>();
  Services::Set(std::shared_ptr<MaxClient>(max_));
  purchases_ = std::make_shared<PurchaseSandbox>();
  Services::Set(std::shared_ptr<PurchaseClient>(purchases_));
}

SandboxServices::~SandboxServices() {
  // The ad networks go first: a callback they still deliver may report revenue to an analytics service.
  Services::Set(std::shared_ptr<AdMobClient>());
  Services::Set(std::shared_ptr<MaxClient>());
  admob_.reset();
  max_.reset();
  Services::Set(std::shared_ptr<PurchaseClient>());
  purchases_.reset();
  // Each analytics sandbox writes its buffered lines to its file as it goes.
  Services::Set(std::shared_ptr<GameAnalyticsClient>());
  Services::Set(std::shared_ptr<AppMetricaClient>());
  Services::Set(std::shared_ptr<FirebaseClient>());
  Services::Set(std::shared_ptr<AppsFlyerClient>());
  Services::Set(std::shared_ptr<AdjustClient>());
  Services::Set(std::shared_ptr<RemoteConfigClient>());
  remoteConfig_.reset();
}

namespace {
// Moves the sandboxes' clock at the end of each frame of the engine that owns it.
class SandboxTicker final : public Subsystem {
 public:
  void Render() override { TickSandboxes(Time::unscaledDeltaTime()); }
};
}  // namespace

void SandboxServices::TickEveryFrame(Engine& engine) { engine.Use<SandboxTicker>(); }

AdNetworkSandbox* SandboxServices::network(std::string_view name) const {
  if (SameLetters(name, "AdMob")) return admob_.get();
  if (SameLetters(name, "MAX")) return max_.get();
  return nullptr;
}

bool SandboxServices::SetForeground(bool foreground) {
  if (foreground == foreground_) return false;
  foreground_ = foreground;
  if (admob_) admob_->SetAppState(foreground ? AdMobAppState::Foreground : AdMobAppState::Background);
  return true;
}

}  // namespace hunt
