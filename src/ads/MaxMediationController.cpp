/*
 * Drives the MAX ads from SDK start-up to revenue reporting. The first enable passes the key and
 * starts the SDK; its completion event registers the handlers of each format and requests the
 * first ads. From then on the handlers keep the full-screen ads coming: a dismissal or a failed
 * display loads the next one at once, a failed load schedules a later try. A show request that
 * finds no full-screen ad ready goes to GoogleAdMobController, whose flags are also set here. The
 * ads-removed preference stops banners, MRECs and interstitials from being shown, but not rewarded
 * videos.
 */
#include "ads/MaxMediationController.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "ads/GoogleAdMobController.h"
#include "ads/RemoteValues.h"
#include "platform/app/Settings.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Reflection.h"
#include "platform/services/AdjustClient.h"
#include "platform/services/AppsFlyerClient.h"
#include "platform/services/FirebaseClient.h"
#include "platform/services/Services.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"

namespace hunt {
namespace {

using C = MaxMediationController;

// A missing service is logged once (for the process, per service) and skipped.
template <class T>
T* Need(T* service, const char* name) {
  // The static belongs to one instantiation of the template, so each service type has its own
  // warning: a missing Firebase client does not use up the message for a missing Adjust client.
  static LogOnce told;
  if (!service) told.Warning("{} client is not installed; the MAX controller skips it.", name);
  return service;
}

// Looked up again on each call and possibly null, so callers test the result before using it.
MaxClient* Client() { return Need(Services::max(), "MAX"); }

GoogleAdMobController* Admob() { return GoogleAdMobController::Instance; }

// The error code's name, or its number when it has none.
std::string CodeName(const MaxErrorInfo& error) {
  // An error with code 7 and an empty name is logged as "7".
  return error.codeName.empty() ? std::to_string(error.code) : error.codeName;
}

}  // namespace

MaxMediationController::MaxMediationController() {
  SetEnabled(false);  // placed disabled: RemoteValues enables it once the ad unit ids are assigned
  // Defaults from the settings; the scene and the remote configuration may overwrite them.
  MaxSdkKey = Settings::GetString("ads.max.sdkKey", "");
  BannerAdUnitId = Settings::GetString("ads.max.bannerId", "");
  InterstitialAdUnitId = Settings::GetString("ads.max.interstitialId", "");
  RewardedAdUnitId = Settings::GetString("ads.max.rewardedId", "");
  MRecAdUnitId = Settings::GetString("ads.max.mrecId", "");
}

// Component enabling can happen many times, the SDK start only once. The flag goes up before
// Initialise runs, so later enables return at once.
void MaxMediationController::OnEnable() {
  if (initialised_) return;
  initialised_ = true;
  Initialise();
}

// Reads the stored preference on each call, with 0 (ads kept) when the key is absent, so a change
// made during play counts from the next placement call.
bool MaxMediationController::AdsRemoved() { return PlayerPrefs::GetInt(keys::kRemoveAds, 0) != 0; }

float MaxMediationController::BackOffDelay(int failures) {
  // The clamp bounds the wait and also keeps the shift valid for negative or very large counts.
  // One failure gives 2 seconds, three give 8, six give 64, and a seventh still gives 64.
  return static_cast<float>(1 << std::clamp(failures, 0, 6));
}

MaxAdViewPosition MaxMediationController::ToMaxPosition(MRECBannerPosition position) {
  const int code = static_cast<int>(position);
  // Converts by number, not by name, so the values of MRECBannerPosition must stay equal to those
  // of MaxAdViewPosition. A stored 7 becomes bottom-centre; 9 or -1 falls back to centre-left.
  return code >= 0 && code <= 8 ? static_cast<MaxAdViewPosition>(code) : MaxAdViewPosition::CenterLeft;
}

// ---------------------------------------------------------------------------------------------------------
// Initialisation

void MaxMediationController::Initialise() {
  MaxClient* client = Client();
  if (!client) return;
  // The key has to be set before InitializeSdk, which starts the SDK with it. No ad is requested
  // here: that waits for OnSdkInitializedEvent.
  client->SetSdkKey(MaxSdkKey);
  client->InitializeSdk(MainThread::Bind(this, &C::OnSdkInitializedEvent));
}

void MaxMediationController::OnSdkInitializedEvent() {
  Log::Info("MAX SDK Initialized");
  // Players with ads removed get no banner, interstitial or MREC at start-up. Rewarded ads stay
  // outside the check because ShowRewardedAd does not test the preference either.
  if (!AdsRemoved()) {
    InitializeBannerAds();
    InitializeInterstitialAds();
    InitializeMRecAds();
  }
  InitializeRewardedAds();
}

void MaxMediationController::InitializeBannerAds() {
  MaxClient* client = Client();
  if (!client) return;
  MaxAdEvents ev;
  ev.onLoaded = MainThread::Bind(this, &C::OnBannerAdLoadedEvent);
  ev.onLoadFailed = MainThread::Bind(this, &C::OnBannerAdLoadFailedEvent);
  ev.onClicked = MainThread::Bind(this, &C::OnBannerAdClickedEvent);
  ev.onRevenuePaid = MainThread::Bind(this, &C::OnBannerAdRevenuePaidEvent);
  // Handlers are registered before the banner is created, so the result of its first load finds
  // them in place.
  client->SetEvents(MaxAdFormat::Banner, std::move(ev));
  // Bottom-centre is only the starting place; Show_MAX_Banner moves the banner to the requested
  // position before showing it.
  client->CreateBanner(BannerAdUnitId, MaxAdViewPosition::BottomCenter);
}

void MaxMediationController::InitializeInterstitialAds() {
  MaxClient* client = Client();
  if (!client) return;
  MaxAdEvents ev;
  ev.onLoaded = MainThread::Bind(this, &C::OnInterstitialLoadedEvent);
  ev.onLoadFailed = MainThread::Bind(this, &C::OnInterstitialFailedEvent);
  ev.onDisplayFailed = MainThread::Bind(this, &C::OnInterstitialFailedToDisplayEvent);
  ev.onHidden = MainThread::Bind(this, &C::OnInterstitialDismissedEvent);
  ev.onRevenuePaid = MainThread::Bind(this, &C::OnInterstitialRevenuePaidEvent);
  client->SetEvents(MaxAdFormat::Interstitial, std::move(ev));
  // This first request starts the cycle. Afterwards the failed, display-failed and hidden handlers
  // make the next one, so leaving out any of those handlers would stop the reloading on that path.
  LoadInterstitial();
}

void MaxMediationController::InitializeMRecAds() {
  MaxClient* client = Client();
  if (!client) return;
  MaxAdEvents ev;
  ev.onLoaded = MainThread::Bind(this, &C::OnMRecAdLoadedEvent);
  ev.onLoadFailed = MainThread::Bind(this, &C::OnMRecAdLoadFailedEvent);
  ev.onClicked = MainThread::Bind(this, &C::OnMRecAdClickedEvent);
  ev.onRevenuePaid = MainThread::Bind(this, &C::OnMRecAdRevenuePaidEvent);
  client->SetEvents(MaxAdFormat::MRec, std::move(ev));
  // MREC_Banner_Pos is read here, at creation. Changing the field later does not move the MREC;
  // ShowMaxSqaureBanner does, with its own position.
  client->CreateMRec(MRecAdUnitId, ToMaxPosition(MREC_Banner_Pos));
}

void MaxMediationController::InitializeRewardedAds() {
  MaxClient* client = Client();
  if (!client) return;
  MaxAdEvents ev;
  ev.onLoaded = MainThread::Bind(this, &C::OnRewardedAdLoadedEvent);
  ev.onLoadFailed = MainThread::Bind(this, &C::OnRewardedAdFailedEvent);
  ev.onDisplayFailed = MainThread::Bind(this, &C::OnRewardedAdFailedToDisplayEvent);
  ev.onDisplayed = MainThread::Bind(this, &C::OnRewardedAdDisplayedEvent);
  ev.onClicked = MainThread::Bind(this, &C::OnRewardedAdClickedEvent);
  ev.onHidden = MainThread::Bind(this, &C::OnRewardedAdDismissedEvent);
  // The reward has its own event, separate from onHidden, because closing a video does not mean it
  // was earned. Only this handler runs the stored callback.
  ev.onReceivedReward = MainThread::Bind(this, &C::OnRewardedAdReceivedRewardEvent);
  ev.onRevenuePaid = MainThread::Bind(this, &C::OnRewardedAdRevenuePaidEvent);
  client->SetEvents(MaxAdFormat::Rewarded, std::move(ev));
  LoadRewardedAd();
}

void MaxMediationController::LoadInterstitial() {
  if (MaxClient* client = Client()) client->LoadInterstitial(InterstitialAdUnitId);
}

void MaxMediationController::LoadRewardedAd() {
  if (MaxClient* client = Client()) client->LoadRewardedAd(RewardedAdUnitId);
}

// ---------------------------------------------------------------------------------------------------------
// Placements

void MaxMediationController::Show_MAX_Banner(MaxAdViewPosition position) {
  if (AdsRemoved()) return;
  MaxClient* client = Client();
  if (!client) return;
  // The position is updated before ShowBanner so that the banner does not appear first at its
  // previous place.
  client->UpdateBannerPosition(BannerAdUnitId, position);
  // Centred banners become adaptive, and stay so.
  if (position == MaxAdViewPosition::BottomCenter || position == MaxAdViewPosition::TopCenter)
    client->SetBannerExtraParameter(BannerAdUnitId, "adaptive_banner", "true");
  client->ShowBanner(BannerAdUnitId);
}

void MaxMediationController::Hide_MAX_Banner() {
  if (AdsRemoved()) return;
  if (MaxClient* client = Client()) client->HideBanner(BannerAdUnitId);
}

void MaxMediationController::ShowMaxSqaureBanner(MaxAdViewPosition position) {
  if (AdsRemoved()) return;
  MaxClient* client = Client();
  if (!client) return;
  client->UpdateMRecPosition(MRecAdUnitId, position);
  client->ShowMRec(MRecAdUnitId);
}

void MaxMediationController::HideMaxSqaureBanner() {
  if (AdsRemoved()) return;
  if (MaxClient* client = Client()) client->HideMRec(MRecAdUnitId);
}

void MaxMediationController::ShowInterstitial() {
  if (AdsRemoved()) return;
  MaxClient* client = Client();
  // A null client takes the same road as an ad that is not ready: the request falls through to
  // AdMob below.
  if (client && client->IsInterstitialReady(InterstitialAdUnitId)) {
    // Raised before the MAX ad is shown, so the AdMob controller already knows of it when the app
    // loses focus to the ad.
    if (GoogleAdMobController* admob = Admob()) admob->ShowingAd = true;
    client->ShowInterstitial(InterstitialAdUnitId);
    return;
  }
  if (GoogleAdMobController* admob = Admob()) admob->ShowInterstitialAd();
  Log::Info("MAX Interstitial Ad not ready");
}

void MaxMediationController::ShowRewardedAd(std::function<void()> callback) {
  // Copied rather than moved, because the AdMob fallback below may still need the callback. A new
  // request replaces the one stored before it.
  RewardedCallBack = callback;
  GoogleAdMobController* admob = Admob();
  // Raised before the readiness check, unlike in ShowInterstitial, so it is set on the AdMob road
  // as well.
  if (admob) admob->ShowingAd = true;
  MaxClient* client = Client();
  if (client && client->IsRewardedAdReady(RewardedAdUnitId)) {
    client->ShowRewardedAd(RewardedAdUnitId);
    return;
  }
  if (admob) admob->ShowRewardedAd(std::move(callback));
  // Asks for a load now instead of waiting for a scheduled retry. The failure count is kept: if
  // three loads had failed and this one fails too, the count becomes 4 and the next wait is 16
  // seconds.
  LoadRewardedAd();
  Log::Info("MAX Rewarded Ad not ready");
}

// ---------------------------------------------------------------------------------------------------------
// Handlers

void MaxMediationController::OnBannerAdLoadedEvent(const std::string&, const MaxAdInfo&) {
  Log::Info("MAX Banner ad loaded");
}

// Only logs: banner failures have no retry count and schedule no reload here, unlike the
// full-screen formats.
void MaxMediationController::OnBannerAdLoadFailedEvent(const std::string&, const MaxErrorInfo& error) {
  Log::Info("MAX Banner ad failed to load with error code: {}", CodeName(error));
}

void MaxMediationController::OnBannerAdClickedEvent(const std::string&, const MaxAdInfo&) {
  Log::Info("MAX Banner ad clicked");
}

void MaxMediationController::OnBannerAdRevenuePaidEvent(const std::string&, const MaxAdInfo& info) {
  Log::Info("MAX Banner ad revenue paid");
  ReportRevenue(info);
}

void MaxMediationController::OnMRecAdLoadedEvent(const std::string&, const MaxAdInfo&) {
  Log::Info("MAX MRec ad loaded");
}

void MaxMediationController::OnMRecAdLoadFailedEvent(const std::string&, const MaxErrorInfo& error) {
  Log::Info("MAX MRec ad failed to load with error code: {}", CodeName(error));
}

void MaxMediationController::OnMRecAdClickedEvent(const std::string&, const MaxAdInfo&) {
  Log::Info("MAX MRec ad clicked");
}

void MaxMediationController::OnMRecAdRevenuePaidEvent(const std::string&, const MaxAdInfo& info) {
  Log::Info("MAX MRec ad revenue paid");
  ReportRevenue(info);
}

void MaxMediationController::OnInterstitialLoadedEvent(const std::string&, const MaxAdInfo&) {
  Log::Info("MAX Interstitial loaded");
  // Ends the run of failures, so the next failed load waits 2 seconds again instead of continuing
  // from the longer delays.
  interstitialRetryAttempt = 0;
}

void MaxMediationController::OnInterstitialFailedEvent(const std::string&, const MaxErrorInfo& error) {
  // Counted before the delay is worked out, so the first failure waits 2 seconds, not 1; the
  // following waits are 4, 8, 16, 32 and then 64.
  ++interstitialRetryAttempt;
  const float delay = BackOffDelay(interstitialRetryAttempt);
  Log::Info("MAX Interstitial failed to load with error code: {}", CodeName(error));
  Invoke("LoadInterstitial", delay, [this] { LoadInterstitial(); });
}

void MaxMediationController::OnInterstitialFailedToDisplayEvent(const std::string&, const MaxErrorInfo& error,
                                                                const MaxAdInfo&) {
  Log::Info("MAX Interstitial failed to display with error code: {}", CodeName(error));
  // Reloads without back-off and leaves interstitialRetryAttempt alone, since that counter is for
  // failed loads only.
  LoadInterstitial();
}

void MaxMediationController::OnInterstitialDismissedEvent(const std::string&, const MaxAdInfo&) {
  Log::Info("MAX Interstitial dismissed");
  if (GoogleAdMobController* admob = Admob()) {
    // CallAd is lowered before ShowingAdStatus runs. The rewarded dismissal calls ShowingAdStatus
    // too, but leaves CallAd as it is.
    admob->CallAd = false;
    admob->ShowingAdStatus();
  }
  // A shown interstitial is used up, so the next one is requested now to be ready for a later
  // placement.
  LoadInterstitial();
}

void MaxMediationController::OnInterstitialRevenuePaidEvent(const std::string&, const MaxAdInfo& info) {
  Log::Info("MAX Interstitial revenue paid");
  ReportRevenue(info);
}

void MaxMediationController::OnRewardedAdLoadedEvent(const std::string&, const MaxAdInfo&) {
  Log::Info("MAX Rewarded ad loaded");
  rewardedRetryAttempt = 0;
}

void MaxMediationController::OnRewardedAdFailedEvent(const std::string&, const MaxErrorInfo& error) {
  // Keeps its own count, so trouble loading rewarded ads does not lengthen the wait for
  // interstitials.
  ++rewardedRetryAttempt;
  const float delay = BackOffDelay(rewardedRetryAttempt);
  Log::Info("MAX Rewarded ad failed to load with error code: {}", CodeName(error));
  Invoke("LoadRewardedAd", delay, [this] { LoadRewardedAd(); });
}

void MaxMediationController::OnRewardedAdFailedToDisplayEvent(const std::string&, const MaxErrorInfo& error,
                                                              const MaxAdInfo&) {
  Log::Info("MAX Rewarded ad failed to display with error code: {}", CodeName(error));
  LoadRewardedAd();
}

void MaxMediationController::OnRewardedAdDisplayedEvent(const std::string&, const MaxAdInfo&) {
  Log::Info("MAX Rewarded ad displayed");
}

void MaxMediationController::OnRewardedAdClickedEvent(const std::string&, const MaxAdInfo&) {
  Log::Info("MAX Rewarded ad clicked");
}

void MaxMediationController::OnRewardedAdDismissedEvent(const std::string&, const MaxAdInfo&) {
  Log::Info("MAX Rewarded ad dismissed");
  // RewardedCallBack is not touched here: a video closed without a reward event grants nothing,
  // and the callback stays stored until a reward event or the next request replaces it.
  if (GoogleAdMobController* admob = Admob()) admob->ShowingAdStatus();
  LoadRewardedAd();
}

void MaxMediationController::OnRewardedAdReceivedRewardEvent(const std::string&, const MaxReward&,
                                                             const MaxAdInfo&) {
  Log::Info("MAX Rewarded ad received reward");
  // Cleared before it runs, so a callback that asks for another video keeps the one it hands over.
  std::function<void()> reward = std::exchange(RewardedCallBack, nullptr);
  // Empty when no callback was given or when an earlier reward event already took it, so one
  // request is paid at most once from here.
  if (reward) reward();
}

void MaxMediationController::OnRewardedAdRevenuePaidEvent(const std::string&, const MaxAdInfo& info) {
  Log::Info("MAX Rewarded ad revenue paid");
  ReportRevenue(info);
}

// ---------------------------------------------------------------------------------------------------------
// Revenue

void MaxMediationController::ReportRevenue(const MaxAdInfo& info) {
  // The amount is reported as US dollars to all three services. Each is looked up separately, so a
  // missing one does not keep the others from getting the event.
  const double revenue = info.revenue;
  if (auto* firebase = Need(Services::firebase(), "Firebase")) {
    // One parameter list serves both Firebase events. The revenue stays a number here, while the
    // AppsFlyer map below holds it as text.
    const std::vector<FirebaseParameter> params{
        {"ad_platform", std::string("AppLovin")}, {"ad_source", info.networkName},
        {"ad_unit_name", info.adUnitIdentifier},  {"ad_format", info.adFormat},
        {"value", revenue},                       {"currency", std::string("USD")},
    };
    firebase->LogEvent("ad_impression", params);
    firebase->LogEvent("paid_ad_impression", params);
  }
  const std::map<std::string, std::string> values{
      {"ad_platform", "AppLovin"},           {"ad_source", info.networkName},
      {"ad_unit_name", info.adUnitIdentifier}, {"ad_format", info.adFormat},
      {"value", fmt::format("{}", revenue)}, {"currency", "USD"},
  };
  if (auto* appsFlyer = Need(Services::appsFlyer(), "AppsFlyer")) {
    appsFlyer->SendEvent("paid_ad_impression", values);
    appsFlyer->LogAdRevenue("AppLovin", AppsFlyerMediationNetwork::ApplovinMax, revenue, "USD", values);
  }
  // The last argument joins format and unit, so format "BANNER" with unit "abc" is sent as
  // "BANNER_abc".
  if (auto* adjust = Need(Services::adjust(), "Adjust"))
    adjust->TrackAdRevenue("applovin_max_sdk", revenue, "USD", info.networkName,
                           info.adFormat + "_" + info.adUnitIdentifier);
}

// ---------------------------------------------------------------------------------------------------------

HUNT_REFLECT(MaxMediationController) {
  using C = MaxMediationController;
  // No single instance of its own: the one RemoteValues holds. The SDK key is a secret and not listed.
  r.Instance(std::function<C*()>([]() -> C* {
     // Resolved on each request and null until RemoteValues exists; the pointer is only borrowed,
     // as MAXManager keeps the ownership.
     return RemoteValues::Instance ? RemoteValues::Instance->MAXManager.get() : nullptr;
   }))
      .Field("BannerAdUnitId", &C::BannerAdUnitId)
      .Field("InterstitialAdUnitId", &C::InterstitialAdUnitId)
      .Field("RewardedAdUnitId", &C::RewardedAdUnitId)
      .Field("MRecAdUnitId", &C::MRecAdUnitId)
      .Field("MREC_Banner_Pos", &C::MREC_Banner_Pos)
      .Property("RewardedCallBack", [](C& c) { return static_cast<bool>(c.RewardedCallBack); })
      .Field("interstitialRetryAttempt", &C::interstitialRetryAttempt)
      .Field("rewardedRetryAttempt", &C::rewardedRetryAttempt)
      .Op("Show_MAX_Banner", &C::Show_MAX_Banner)
      .Op("Hide_MAX_Banner", &C::Hide_MAX_Banner)
      .Op("ShowMaxSqaureBanner", &C::ShowMaxSqaureBanner)
      .Op("HideMaxSqaureBanner", &C::HideMaxSqaureBanner)
      .Op("ShowInterstitial", &C::ShowInterstitial)
      .Op("InitializeBannerAds", &C::InitializeBannerAds)
      .Op("InitializeInterstitialAds", &C::InitializeInterstitialAds)
      .Op("InitializeRewardedAds", &C::InitializeRewardedAds)
      .Op("InitializeMRecAds", &C::InitializeMRecAds)
      .Op("LoadInterstitial", &C::LoadInterstitial)
      .Op("LoadRewardedAd", &C::LoadRewardedAd);
}

}  // namespace hunt
