/*
 * Brings up the AdMob client and holds what the banner and full-screen code share: service lookup,
 * test-mode check, log and analytics helpers, revenue reporting. The constructor copies the ad
 * unit ids from the settings and leaves the component disabled; the first enable runs Initialise,
 * whose completion callback starts the first loads. App state changes arrive through the same
 * client, and a return to the foreground may lead to the app-open ad, with ShowingAd as the gate.
 * A missing service client makes its step a no-op, so the controller also runs in builds without
 * it.
 */
#include "ads/GoogleAdMobController.h"

#include <fmt/format.h>

#include <map>
#include <utility>

#include "ads/GoogleAdMobHelpers.h"
#include "ads/RemoteValues.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Reflection.h"
#include "platform/services/AdjustClient.h"
#include "platform/services/AppsFlyerClient.h"
#include "platform/services/GameAnalyticsClient.h"
#include "platform/services/Services.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"

namespace hunt {

GoogleAdMobController* GoogleAdMobController::Instance = nullptr;

namespace {

// A missing service is logged once (for the process, per service) and skipped.
template <class T>
T* Need(T* service, const char* name) {
  // The static belongs to the template instance, so each client type has its own flag: a missing
  // Adjust is still reported after a missing AppsFlyer was.
  static LogOnce told;
  if (!service) told.Warning("{} client is not installed; the AdMob controller skips it.", name);
  return service;
}

// Without a RemoteValues instance the answer is false, so the app-open ad on return stays off
// until the remote configuration exists.
bool AppOpenFromBackGround() {
  return RemoteValues::Instance && RemoteValues::Instance->AppOpenFromBackGroundStatus();
}

// The result has three entries whatever the setting holds, which lets the constructor index 0 to 2
// without a check. A list of "a", 5 gives "a" and two empty strings: the number is skipped but
// keeps its place, and the absent third entry stays empty.
std::vector<std::string> IdList(std::string_view path) {
  std::vector<std::string> ids(3);
  nlohmann::json list = Settings::GetJson(path, nlohmann::json::array());
  if (!list.is_array()) return ids;
  // Bounded by both sizes: entries after the third are ignored, and a shorter list leaves the
  // remaining ids empty.
  for (std::size_t i = 0; i < ids.size() && i < list.size(); ++i)
    if (list[i].is_string()) ids[i] = list[i].get<std::string>();
  return ids;
}

}  // namespace

namespace admob {

AdMobClient* Client() { return Need(Services::admob(), "AdMob"); }

// Read at each request rather than stored, so a change of the remote value applies from the next
// ad requested.
bool TestAds() { return RemoteValues::Instance && RemoteValues::Instance->TestAds; }

void AdEvent(GAAdAction action, GAAdType type, const char* placement) {
  if (auto* ga = Need(Services::gameAnalytics(), "GameAnalytics")) ga->NewAdEvent(action, type, "Admob", placement);
}

std::string PaidLine(std::string_view label, const AdMobAdValue& value) {
  return fmt::format("{} (currency: {}, value: {}", label, value.currencyCode, value.valueMicros);
}

}  // namespace admob

using namespace admob;

GoogleAdMobController::GoogleAdMobController() {
  SetEnabled(false);  // placed disabled: RemoteValues enables it once the ad unit ids are assigned
  // Defaults from the settings; the scene and the remote configuration may overwrite them.
  Admob_Banner_Ids = IdList("ads.admob.bannerIds");
  Admob_SquareBanner_Ids = IdList("ads.admob.squareBannerIds");
  auto interstitial = IdList("ads.admob.interstitialIds");
  Admob_Interstitial_Id = interstitial[0];
  Admob_Interstitial_Id2 = interstitial[1];
  Admob_Interstitial_Id3 = interstitial[2];
  auto rewarded = IdList("ads.admob.rewardedIds");
  Admob_Rewarded_Id = rewarded[0];
  Admob_Rewarded_Id2 = rewarded[1];
  Admob_Rewarded_Id3 = rewarded[2];
  // The app-open ad has a single unit and no fallback chain, hence one string instead of a list.
  Admob_AppOpen_Id = Settings::GetString("ads.admob.appOpenId", "");
  testDeviceId_ = Settings::GetString("ads.admob.testDeviceId", "");
  requestKeyword_ = Settings::GetString("ads.admob.requestKeyword", "");
}

void GoogleAdMobController::Awake() {
  if (Instance && Instance != this) {
    // The duplicate returns without touching Instance. OnEnable may still be called on it, which
    // is why that method also asks destroyRequested().
    GameObject::Destroy(this);  // one controller: the registered one stays
    return;
  }
  Instance = this;
}

void GoogleAdMobController::OnEnable() {
  // Runs at each enabling, but the client must be initialised and the app state subscribed only
  // once. A duplicate marked for destruction is turned away too, or it would start a second set of
  // loads.
  if (initialised_ || destroyRequested()) return;
  // Set before Initialise, so a run that found no client is not repeated when the component is
  // enabled again.
  initialised_ = true;
  Initialise();
}

void GoogleAdMobController::OnDestroy() {
  // A destroyed duplicate must leave the registered controller's pointer alone; clearing it
  // without the check would unregister the one that stays.
  if (Instance == this) Instance = nullptr;
}

// An absent key counts as 0, so ads stay on. The value is read at each call, so a purchase takes
// effect at the next request or show.
bool GoogleAdMobController::AdsRemoved() { return PlayerPrefs::GetInt(keys::kRemoveAds, 0) != 0; }

void GoogleAdMobController::PrintStatus(std::string message) {
  // The message is moved into the posted task, so it outlives the caller's string. Because it is
  // posted, it can appear after lines that the same step writes directly with Log::Info.
  MainThread::Post([message = std::move(message)] { Log::Info(message); });
}

AdMobAdRequest GoogleAdMobController::CreateAdRequest() const { return AdMobAdRequest{{requestKeyword_}}; }

// ---------------------------------------------------------------------------------------------------------
// Initialisation and the app state

void GoogleAdMobController::Initialise() {
  AdMobClient* client = Client();
  if (!client) return;
  client->SetiOSAppPauseOnBackground(true);
  AdMobRequestConfiguration configuration;
  configuration.tagForChildDirectedTreatment = AdMobChildDirectedTreatment::Unspecified;
  configuration.testDeviceIds = {"SIMULATOR", testDeviceId_};
  // Handed over before Initialize, so the first loads, which start from the completion callback,
  // already use this configuration.
  client->SetRequestConfiguration(configuration);
  client->Initialize(MainThread::Bind(this, &GoogleAdMobController::HandleInitCompleteAction));
  client->SubscribeAppStateChanged(MainThread::Bind(this, &GoogleAdMobController::OnAppStateChanged));
}

// Only slot 1 of each chain is requested here; slots 2 and 3 follow from failures.
void GoogleAdMobController::HandleInitCompleteAction() {
  Log::Info("Admob Initialization completed.");
  if (!AdsRemoved()) {
    RequestAndLoadInterstitialAd();
    RequestAndLoadAppOpenAd();
  }
  // Outside the RemoveAds check because rewarded videos remain available after that purchase:
  // ShowRewardedAd does not test it either.
  RequestAndLoadRewardedAd();
}

void GoogleAdMobController::OnAppStateChanged(AdMobAppState state) {
  Log::Info("Admob App State is {}", AdMobAppStateName(state));
  // Going to the background is only logged.
  if (state == AdMobAppState::Foreground) OnForeground();
}

// The checks run from the ad on screen to the remote switch to the purchase, and the first that
// fails ends the step. ShowAppOpenAd then does its own test for an ad that is loaded and not
// expired.
void GoogleAdMobController::OnForeground() {
  Log::Info("Admob Status of Ad = {}", Bool(ShowingAd));
  if (ShowingAd) {
    Log::Info("Showing Ad Thats Why App Open Not Shown");
    return;
  }
  if (!AppOpenFromBackGround()) {
    Log::Info("App Open is Off From Remote Setting.");
    return;
  }
  if (!AdsRemoved()) ShowAppOpenAd();
}

// The delay matters after a close: a foreground event within that second still finds ShowingAd
// set, so no app-open ad follows directly on the ad just dismissed.
void GoogleAdMobController::ShowingAdStatus() { Invoke("OffAdNow", 1.0f, [this] { OffAdNow(); }); }

void GoogleAdMobController::OffAdNow() { ShowingAd = false; }

// ---------------------------------------------------------------------------------------------------------
// Revenue

void GoogleAdMobController::ReportRevenue(const AdMobAdValue& value) {
  // Single precision, as the revenue has always been reported; the currency is always sent as USD.
  const float revenue = static_cast<float>(value.valueMicros) / 1000000.0f;
  // A valueMicros of 12500 gives a revenue of 0.0125. AppsFlyer and Adjust are looked up
  // separately, so one missing does not stop the report to the other.
  if (auto* appsFlyer = Need(Services::appsFlyer(), "AppsFlyer")) {
    const std::map<std::string, std::string> params{
        {"ad_platform", "AdMob"}, {"value", fmt::format("{}", revenue)}, {"currency", "USD"}};
    appsFlyer->LogAdRevenue("AdMob", AppsFlyerMediationNetwork::GoogleAdMob, revenue, "USD", params);
  }
  if (auto* adjust = Need(Services::adjust(), "Adjust")) adjust->TrackAdRevenue("admob_sdk", revenue, "USD");
}

// Called from the paid handlers with the unit id of the ad that earned, so the subscription
// follows the fallback slot or test unit really in use.
void GoogleAdMobController::SubscribeImpressions(const std::string& adUnitId) {
  if (auto* ga = Need(Services::gameAnalytics(), "GameAnalytics")) ga->SubscribeAdMobImpressions(adUnitId);
}

// ---------------------------------------------------------------------------------------------------------

HUNT_REFLECT(GoogleAdMobController) {
  using C = GoogleAdMobController;
  // Plain values are bound as fields, while ad objects and the reward callback are exposed only as
  // held or not. Times become whole seconds: the default four-hour timeout reads as 14400.
  r.Instance(&C::Instance)
      .Field("Admob_Banner_Ids", &C::Admob_Banner_Ids)
      .Field("currentBanner", &C::currentBanner)
      .Field("Admob_SquareBanner_Ids", &C::Admob_SquareBanner_Ids)
      .Field("currentSquareBanner", &C::currentSquareBanner)
      .Field("Admob_Interstitial_Id", &C::Admob_Interstitial_Id)
      .Field("Admob_Interstitial_Id2", &C::Admob_Interstitial_Id2)
      .Field("Admob_Interstitial_Id3", &C::Admob_Interstitial_Id3)
      .Field("Admob_Rewarded_Id", &C::Admob_Rewarded_Id)
      .Field("Admob_Rewarded_Id2", &C::Admob_Rewarded_Id2)
      .Field("Admob_Rewarded_Id3", &C::Admob_Rewarded_Id3)
      .Field("Admob_AppOpen_Id", &C::Admob_AppOpen_Id)
      .Property("APPOPEN_TIMEOUT",
                [](C& c) { return std::chrono::duration_cast<std::chrono::seconds>(c.APPOPEN_TIMEOUT).count(); })
      .Property("appOpenExpireTime",
                [](C& c) {
                  // Seconds since the clock's epoch; reads 0 until the first app-open ad has
                  // loaded, as the field starts at the epoch.
                  return std::chrono::duration_cast<std::chrono::seconds>(c.appOpenExpireTime.time_since_epoch())
                      .count();
                })
      .Property("appOpenAd", [](C& c) { return c.appOpenAd != nullptr; })
      .Property("bannerView", [](C& c) { return c.bannerView != nullptr; })
      .Property("SquarebannerView", [](C& c) { return c.SquarebannerView != nullptr; })
      .Property("interstitialAd", [](C& c) { return c.interstitialAd != nullptr; })
      .Property("rewardedAd", [](C& c) { return c.rewardedAd != nullptr; })
      .Field("isShowingAppOpenAd", &C::isShowingAppOpenAd)
      .Property("RewardedCallBack", [](C& c) { return static_cast<bool>(c.RewardedCallBack); })
      .Field("ShowingAd", &C::ShowingAd)
      .Field("CallAd", &C::CallAd)
      .Op("RequestBannerAd", &C::RequestBannerAd)
      .Op("DestroyBannerAd", &C::DestroyBannerAd)
      .Op("RequestSquareBannerAd", &C::RequestSquareBannerAd)
      .Op("DestroySquareBannerAd", &C::DestroySquareBannerAd)
      .Op("ShowInterstitialAd", &C::ShowInterstitialAd)
      .Op("ShowAppOpenAd", &C::ShowAppOpenAd)
      .Op("ShowingAdStatus", &C::ShowingAdStatus)
      .Op("OffAdNow", &C::OffAdNow)
      .Op("IsAppOpenAdAvailable", &C::IsAppOpenAdAvailable)
      .Op("RequestAndLoadInterstitialAd", &C::RequestAndLoadInterstitialAd)
      .Op("RequestAndLoadInterstitialAd2", &C::RequestAndLoadInterstitialAd2)
      .Op("RequestAndLoadInterstitialAd3", &C::RequestAndLoadInterstitialAd3)
      .Op("RequestAndLoadRewardedAd", &C::RequestAndLoadRewardedAd)
      .Op("RequestAndLoadRewardedAd2", &C::RequestAndLoadRewardedAd2)
      .Op("RequestAndLoadRewardedAd3", &C::RequestAndLoadRewardedAd3)
      .Op("RequestAndLoadAppOpenAd", &C::RequestAndLoadAppOpenAd)
      .Op("DestroyInterstitialAd", &C::DestroyInterstitialAd)
      .Op("HandleInitCompleteAction", &C::HandleInitCompleteAction);
}

}  // namespace hunt
