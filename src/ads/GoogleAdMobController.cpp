#include "ads/GoogleAdMobController.h"

#include <fmt/format.h>

#include <map>
#include <utility>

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

using Self = Ref<GoogleAdMobController>;
using Step = std::function<void(GoogleAdMobController&)>;

// Runs `step` on the main loop if the controller still lives then. Safe from any thread: `self` was made
// on the main loop and is only read there.
void PostTo(const Self& self, Step step) {
  MainThread::Post([self, step = std::move(step)] {
    if (GoogleAdMobController* c = self.get()) step(*c);
  });
}

// A missing service is logged once and skipped.
template <class T>
T* Need(T* service, const char* name) {
  static bool told = false;
  if (!service && !told) {
    told = true;
    Log::Warning("{} client is not installed; the AdMob controller skips it.", name);
  }
  return service;
}

AdMobClient* Client() { return Need(Services::admob(), "AdMob"); }

bool TestAds() { return RemoteValues::Instance && RemoteValues::Instance->TestAds; }

bool AppOpenFromBackGround() {
  return RemoteValues::Instance && RemoteValues::Instance->AppOpenFromBackGroundStatus();
}

void AdEvent(GAAdAction action, GAAdType type, const char* placement) {
  if (auto* ga = Need(Services::gameAnalytics(), "GameAnalytics")) ga->NewAdEvent(action, type, "Admob", placement);
}

// "{label} (currency: {code}, value: {micros}" (the missing parenthesis is the line's own).
std::string PaidLine(std::string_view label, const AdMobAdValue& value) {
  return fmt::format("{} (currency: {}, value: {}", label, value.currencyCode, value.valueMicros);
}

const char* Bool(bool v) { return v ? "True" : "False"; }

std::vector<std::string> IdList(std::string_view path) {
  std::vector<std::string> ids(3);
  nlohmann::json list = Settings::GetJson(path, nlohmann::json::array());
  if (!list.is_array()) return ids;
  for (std::size_t i = 0; i < ids.size() && i < list.size(); ++i)
    if (list[i].is_string()) ids[i] = list[i].get<std::string>();
  return ids;
}

const std::string& At(const std::vector<std::string>& ids, int index) {
  static const std::string none;
  return index >= 0 && index < static_cast<int>(ids.size()) ? ids[static_cast<std::size_t>(index)] : none;
}

}  // namespace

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
  Admob_AppOpen_Id = Settings::GetString("ads.admob.appOpenId", "");
  testDeviceId_ = Settings::GetString("ads.admob.testDeviceId", "");
  requestKeyword_ = Settings::GetString("ads.admob.requestKeyword", "");
}

void GoogleAdMobController::Awake() {
  if (Instance && Instance != this) {
    GameObject::Destroy(this);  // one controller: the registered one stays
    return;
  }
  Instance = this;
}

void GoogleAdMobController::OnEnable() {
  if (initialised_ || destroyRequested()) return;
  initialised_ = true;
  Initialise();
}

void GoogleAdMobController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool GoogleAdMobController::AdsRemoved() { return PlayerPrefs::GetInt(keys::kRemoveAds, 0) != 0; }

void GoogleAdMobController::PrintStatus(std::string message) {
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
  client->SetRequestConfiguration(configuration);
  Self self(this);
  client->Initialize([self] { PostTo(self, [](GoogleAdMobController& c) { c.HandleInitCompleteAction(); }); });
  client->SubscribeAppStateChanged([self](AdMobAppState state) {
    PostTo(self, [state](GoogleAdMobController& c) { c.OnAppStateChanged(state); });
  });
}

void GoogleAdMobController::HandleInitCompleteAction() {
  Log::Info("Admob Initialization completed.");
  if (!AdsRemoved()) {
    RequestAndLoadInterstitialAd();
    RequestAndLoadAppOpenAd();
  }
  RequestAndLoadRewardedAd();
}

void GoogleAdMobController::OnAppStateChanged(AdMobAppState state) {
  Log::Info("Admob App State is {}", AdMobAppStateName(state));
  if (state == AdMobAppState::Foreground) OnForeground();
}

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

void GoogleAdMobController::ShowingAdStatus() { Invoke("OffAdNow", 1.0f, [this] { OffAdNow(); }); }

void GoogleAdMobController::OffAdNow() { ShowingAd = false; }

// ---------------------------------------------------------------------------------------------------------
// Banners

void GoogleAdMobController::RequestBannerAd(AdMobAdSize size, AdMobPosition position) {
  RequestBanner(BannerKind::Banner, size, position);
}

void GoogleAdMobController::RequestSquareBannerAd(AdMobPosition position) {
  RequestBanner(BannerKind::Square, AdMobAdSize::MediumRectangle, position);
}

void GoogleAdMobController::RequestBanner(BannerKind kind, AdMobAdSize size, AdMobPosition position) {
  if (AdsRemoved()) return;
  const bool square = kind == BannerKind::Square;
  PrintStatus(square ? "Requesting Admob Square Banner ad." : "Requesting Admob Banner ad.");
  std::shared_ptr<AdMobAd>& view = square ? SquarebannerView : bannerView;
  if (view) {
    view->Show();  // an existing view keeps its size and position
    return;
  }
  AdMobClient* client = Client();
  if (!client) return;
  const std::string id = TestAds() ? kTestBannerId
                                   : At(square ? Admob_SquareBanner_Ids : Admob_Banner_Ids,
                                        square ? currentSquareBanner : currentBanner);
  view = client->CreateBannerView(id, size, position);
  AttachBannerHandlers(kind, view, size, position);
  view->LoadAd(CreateAdRequest());
}

void GoogleAdMobController::DestroyBannerAd() {
  if (bannerView && !AdsRemoved()) bannerView->Hide();
}

void GoogleAdMobController::DestroySquareBannerAd() {
  if (SquarebannerView && !AdsRemoved()) SquarebannerView->Hide();
}

void GoogleAdMobController::AttachBannerHandlers(BannerKind kind, const std::shared_ptr<AdMobAd>& view,
                                                 AdMobAdSize size, AdMobPosition position) {
  Self self(this);
  std::weak_ptr<AdMobAd> weak = view;
  const bool square = kind == BannerKind::Square;
  const char* placement = square ? "SquareBanner" : "Banner";
  const std::string label = square ? "Admob Square Banner ad" : "Admob Banner ad";
  auto held = [square](GoogleAdMobController& c, const std::weak_ptr<AdMobAd>& w) {
    auto ad = w.lock();
    return ad && ad == (square ? c.SquarebannerView : c.bannerView);
  };

  AdMobAdEvents ev;
  ev.onLoaded = [=] {
    PostTo(self, [=](GoogleAdMobController& c) {
      if (!held(c, weak)) return;
      AdEvent(GAAdAction::Loaded, GAAdType::Banner, placement);
      PrintStatus(label + " loaded.");
    });
  };
  ev.onFailedToLoad = [=](const std::string& message) {
    PostTo(self, [=](GoogleAdMobController& c) {
      if (!held(c, weak)) return;
      c.OnBannerFailedToLoad(kind, weak.lock(), size, position, message);
    });
  };
  ev.onOpening = [=] {
    PostTo(self, [=](GoogleAdMobController&) {
      AdEvent(GAAdAction::Clicked, GAAdType::Banner, placement);
      PrintStatus(label + " opening.");
    });
  };
  ev.onClosed = [=] { PostTo(self, [=](GoogleAdMobController&) { PrintStatus(label + " closed."); }); };
  ev.onPaid = [=](const AdMobAdValue& value) {
    PostTo(self, [=](GoogleAdMobController& c) {
      AdEvent(GAAdAction::Show, GAAdType::Banner, placement);
      PrintStatus(PaidLine(label + " received a paid event.", value));
      c.ReportRevenue(value);
      if (auto ad = weak.lock()) c.SubscribeImpressions(ad->adUnitId());
    });
  };
  view->SetEvents(std::move(ev));
}

void GoogleAdMobController::OnBannerFailedToLoad(BannerKind kind, const std::shared_ptr<AdMobAd>& view,
                                                 AdMobAdSize size, AdMobPosition position,
                                                 const std::string& message) {
  const bool square = kind == BannerKind::Square;
  AdEvent(GAAdAction::FailedShow, GAAdType::Banner, square ? "SquareBanner" : "Banner");
  PrintStatus((square ? "Admob Square Banner ad failed to load with error: "
                      : "Admob Banner ad failed to load with error: ") +
              message);
  int& current = square ? currentSquareBanner : currentBanner;
  const int last = static_cast<int>((square ? Admob_SquareBanner_Ids : Admob_Banner_Ids).size()) - 1;
  if (current >= last) {
    PrintStatus(square ? "Failed to load all Admob Sqaure banners." : "Failed to load all Admob Banners.");
    return;
  }
  ++current;
  if (view) view->Destroy();
  (square ? SquarebannerView : bannerView).reset();
  RequestBanner(kind, size, position);
}

// ---------------------------------------------------------------------------------------------------------
// Interstitial

void GoogleAdMobController::RequestAndLoadInterstitialAd() { RequestInterstitialSlot(1); }
void GoogleAdMobController::RequestAndLoadInterstitialAd2() { RequestInterstitialSlot(2); }
void GoogleAdMobController::RequestAndLoadInterstitialAd3() { RequestInterstitialSlot(3); }

void GoogleAdMobController::RequestInterstitialSlot(int slot) {
  PrintStatus(fmt::format("Requesting Admob Interstitial ad{}.", slot));
  if (interstitialAd) {
    interstitialAd->Destroy();
    interstitialAd.reset();
  }
  AdMobClient* client = Client();
  if (!client) return;
  const std::string& slotId = slot == 1 ? Admob_Interstitial_Id : slot == 2 ? Admob_Interstitial_Id2 : Admob_Interstitial_Id3;
  interstitialAd = client->CreateInterstitial(TestAds() ? kTestInterstitialId : slotId);
  AttachInterstitialHandlers(slot, interstitialAd);
  interstitialAd->LoadAd(CreateAdRequest());
}

void GoogleAdMobController::DestroyInterstitialAd() {
  if (!interstitialAd) return;
  interstitialAd->Destroy();
  interstitialAd.reset();
}

void GoogleAdMobController::ShowInterstitialAd() {
  if (AdsRemoved()) return;
  if (!interstitialAd || !interstitialAd->IsLoaded()) {
    PrintStatus("Admob Interstitial ad is not ready yet.");
    ShowingAd = true;
    CallAd = false;
    RequestAndLoadInterstitialAd();
    return;
  }
  AdEvent(GAAdAction::Show, GAAdType::Interstitial, "Interstitial");
  interstitialAd->Show();
  ShowingAd = true;
  CallAd = true;
}

void GoogleAdMobController::AttachInterstitialHandlers(int slot, const std::shared_ptr<AdMobAd>& ad) {
  Self self(this);
  std::weak_ptr<AdMobAd> weak = ad;
  const std::string label = fmt::format("Admob Interstitial ad{}", slot);
  auto held = [](GoogleAdMobController& c, const std::weak_ptr<AdMobAd>& w) {
    auto a = w.lock();
    return a && a == c.interstitialAd;
  };
  // Slot 1 falls back to slot 2, slot 2 to slot 3; slot 3 ends the chain.
  auto next = [slot](GoogleAdMobController& c) {
    if (slot == 1) c.RequestAndLoadInterstitialAd2();
    else if (slot == 2) c.RequestAndLoadInterstitialAd3();
  };
  auto reload = [slot](GoogleAdMobController& c) { c.RequestInterstitialSlot(slot); };

  AdMobAdEvents ev;
  ev.onLoaded = [=] {
    PostTo(self, [=](GoogleAdMobController& c) {
      if (!held(c, weak)) return;
      AdEvent(GAAdAction::Loaded, GAAdType::Interstitial, "Interstitial");
      PrintStatus(label + " loaded.");
    });
  };
  ev.onFailedToLoad = [=](const std::string& message) {
    PostTo(self, [=](GoogleAdMobController& c) {
      if (!held(c, weak)) return;
      AdEvent(GAAdAction::FailedShow, GAAdType::Interstitial, "Interstitial");
      PrintStatus(label + " failed to load with error: " + message);
      if (slot == 1) c.CallAd = false;
      next(c);
    });
  };
  ev.onOpening = [=] {
    PostTo(self, [=](GoogleAdMobController& c) {
      AdEvent(GAAdAction::Clicked, GAAdType::Interstitial, "Interstitial");
      PrintStatus(label + " opening.");
      c.ShowingAd = true;
    });
  };
  ev.onClosed = [=] {
    PostTo(self, [=](GoogleAdMobController& c) {
      PrintStatus(label + " closed.");
      if (slot == 1) c.CallAd = false;
      reload(c);
      c.ShowingAdStatus();
    });
  };
  ev.onImpression = [=] {
    PostTo(self, [=](GoogleAdMobController&) { PrintStatus(label + " recorded an impression."); });
  };
  ev.onFailedToShow = [=](const std::string&) {
    PostTo(self, [=](GoogleAdMobController& c) {
      PrintStatus(label + " failed to show.");
      next(c);
      c.ShowingAd = false;
    });
  };
  ev.onPaid = [=](const AdMobAdValue& value) {
    PostTo(self, [=](GoogleAdMobController& c) {
      PrintStatus(PaidLine(label + " received a paid event.", value));
      c.ReportRevenue(value);
      if (auto a = weak.lock()) c.SubscribeImpressions(a->adUnitId());
    });
  };
  ad->SetEvents(std::move(ev));
}

// ---------------------------------------------------------------------------------------------------------
// Rewarded

void GoogleAdMobController::RequestAndLoadRewardedAd() { RequestRewardedSlot(1); }
void GoogleAdMobController::RequestAndLoadRewardedAd2() { RequestRewardedSlot(2); }
void GoogleAdMobController::RequestAndLoadRewardedAd3() { RequestRewardedSlot(3); }

void GoogleAdMobController::RequestRewardedSlot(int slot) {
  PrintStatus(slot == 1 ? "Requesting Admob Rewarded ad." : fmt::format("Requesting Admob Rewarded ad{}.", slot));
  if (rewardedAd) {
    rewardedAd->Destroy();
    rewardedAd.reset();
  }
  AdMobClient* client = Client();
  if (!client) return;
  const std::string& slotId = slot == 1 ? Admob_Rewarded_Id : slot == 2 ? Admob_Rewarded_Id2 : Admob_Rewarded_Id3;
  rewardedAd = client->CreateRewarded(TestAds() ? kTestRewardedId : slotId);
  AttachRewardedHandlers(slot, rewardedAd);
  rewardedAd->LoadAd(CreateAdRequest());
}

void GoogleAdMobController::ShowRewardedAd(std::function<void()> callback) {
  RewardedCallBack = std::move(callback);
  if (!rewardedAd) {
    PrintStatus("Admob Rewarded ad is not ready yet.");
    ShowingAd = true;
    RequestAndLoadRewardedAd();
    return;
  }
  AdEvent(GAAdAction::Show, GAAdType::RewardedVideo, "Rewarded");
  rewardedAd->Show();
  ShowingAd = true;
}

void GoogleAdMobController::OnRewardEarned(double amount) {
  PrintStatus(fmt::format("Admob User earned Reward ad reward: {}", amount));
  // The reward is paid here, once: cleared before it runs, so a callback that asks for another video
  // keeps the one it hands over.
  std::function<void()> reward = std::exchange(RewardedCallBack, nullptr);
  if (reward) reward();
}

void GoogleAdMobController::AttachRewardedHandlers(int slot, const std::shared_ptr<AdMobAd>& ad) {
  Self self(this);
  std::weak_ptr<AdMobAd> weak = ad;
  auto held = [](GoogleAdMobController& c, const std::weak_ptr<AdMobAd>& w) {
    auto a = w.lock();
    return a && a == c.rewardedAd;
  };
  auto next = [slot](GoogleAdMobController& c) {
    if (slot == 1) c.RequestAndLoadRewardedAd2();
    else if (slot == 2) c.RequestAndLoadRewardedAd3();
  };

  AdMobAdEvents ev;
  ev.onLoaded = [=] {
    PostTo(self, [=](GoogleAdMobController& c) {
      if (!held(c, weak)) return;
      AdEvent(GAAdAction::Loaded, GAAdType::RewardedVideo, "Rewarded");
      PrintStatus("Admob Reward ad loaded.");
    });
  };
  ev.onFailedToLoad = [=](const std::string&) {
    PostTo(self, [=](GoogleAdMobController& c) {
      if (!held(c, weak)) return;
      AdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, "Rewarded");
      PrintStatus("Admob Reward ad failed to load.");
      next(c);
      c.ShowingAdStatus();
    });
  };
  ev.onOpening = [=] {
    PostTo(self, [=](GoogleAdMobController& c) {
      AdEvent(GAAdAction::Clicked, GAAdType::RewardedVideo, "Rewarded");
      PrintStatus("Admob Reward ad opening.");
      c.ShowingAd = true;
    });
  };
  ev.onFailedToShow = [=](const std::string& message) {
    PostTo(self, [=](GoogleAdMobController& c) {
      PrintStatus("Admob Reward ad failed to show with error: " + message);
      next(c);
      c.ShowingAd = false;
    });
  };
  ev.onClosed = [=] {
    PostTo(self, [=](GoogleAdMobController& c) {
      PrintStatus("Admob Reward ad closed.");
      c.RequestRewardedSlot(slot);
      c.ShowingAdStatus();
    });
  };
  ev.onEarnedReward = [=](double amount) {
    PostTo(self, [=](GoogleAdMobController& c) { c.OnRewardEarned(amount); });
  };
  ev.onImpression = [=] {
    PostTo(self, [=](GoogleAdMobController&) { PrintStatus("Admob Reward ad recorded an impression."); });
  };
  ev.onPaid = [=](const AdMobAdValue& value) {
    PostTo(self, [=](GoogleAdMobController& c) {
      PrintStatus(PaidLine("Admob Rewarded ad received a paid event.", value));
      c.ReportRevenue(value);
      if (auto a = weak.lock()) c.SubscribeImpressions(a->adUnitId());
    });
  };
  ad->SetEvents(std::move(ev));
}

// ---------------------------------------------------------------------------------------------------------
// App-open ad

void GoogleAdMobController::RequestAndLoadAppOpenAd() {
  PrintStatus("Requesting Admob App Open ad.");
  AdMobClient* client = Client();
  if (!client) return;
  Self self(this);
  client->LoadAppOpenAd(TestAds() ? kTestAppOpenId : Admob_AppOpen_Id, AdMobOrientation::Landscape,
                        CreateAdRequest(), [self](std::shared_ptr<AdMobAd> ad, const std::string& error) {
                          PostTo(self, [ad = std::move(ad), error](GoogleAdMobController& c) {
                            c.OnAppOpenAdLoad(ad, error);
                          });
                        });
}

void GoogleAdMobController::OnAppOpenAdLoad(std::shared_ptr<AdMobAd> ad, const std::string& error) {
  if (!ad || !error.empty()) {
    PrintStatus("Admob App Open ad failed to load with error: " + error);
    return;
  }
  PrintStatus("Admob App Open ad loaded. Please background the app and return.");
  appOpenAd = std::move(ad);
  appOpenExpireTime = now_() + APPOPEN_TIMEOUT;
}

bool GoogleAdMobController::IsAppOpenAdAvailable() const {
  return !isShowingAppOpenAd && appOpenAd && now_() < appOpenExpireTime;
}

void GoogleAdMobController::ShowAppOpenAd() {
  // Bought "RemoveAds" means no app-open ad, whichever placement asks.
  if (AdsRemoved()) return;
  const bool available = IsAppOpenAdAvailable();
  if (available && !ShowingAd) {
    AttachAppOpenHandlers(appOpenAd);
    isShowingAppOpenAd = true;
    appOpenAd->Show();
    return;
  }
  Log::Info(Bool(!available));
  Log::Info("Showing Ad Thats Why No App Open Shown");
}

void GoogleAdMobController::AttachAppOpenHandlers(const std::shared_ptr<AdMobAd>& ad) {
  Self self(this);
  std::weak_ptr<AdMobAd> weak = ad;
  // Destroys the ad that sent the event and drops it, unless a newer one took its place.
  auto drop = [](GoogleAdMobController& c, const std::weak_ptr<AdMobAd>& w) {
    auto a = w.lock();
    if (a) a->Destroy();
    if (!a || a == c.appOpenAd) c.appOpenAd.reset();
  };

  AdMobAdEvents ev;
  ev.onClosed = [=] {
    PostTo(self, [=](GoogleAdMobController& c) {
      PrintStatus("Admob App Open ad dismissed.");
      c.isShowingAppOpenAd = false;
      c.RequestAndLoadAppOpenAd();
      c.ShowingAd = false;
      drop(c, weak);
    });
  };
  ev.onFailedToShow = [=](const std::string& message) {
    PostTo(self, [=](GoogleAdMobController& c) {
      PrintStatus("Admob App Open ad failed to present with error: " + message);
      c.isShowingAppOpenAd = false;
      drop(c, weak);
    });
  };
  ev.onOpening = [=] {
    PostTo(self, [=](GoogleAdMobController& c) {
      PrintStatus("Admob App Open ad opened.");
      c.ShowingAd = true;
    });
  };
  ev.onImpression = [=] {
    PostTo(self, [=](GoogleAdMobController&) { PrintStatus("Admob App Open ad recorded an impression."); });
  };
  ev.onPaid = [=](const AdMobAdValue& value) {
    PostTo(self, [=](GoogleAdMobController& c) {
      PrintStatus(PaidLine("Admob App Open ad received a paid event.", value));
      c.ReportRevenue(value);
    });
  };
  ad->SetEvents(std::move(ev));
}

// ---------------------------------------------------------------------------------------------------------
// Revenue

void GoogleAdMobController::ReportRevenue(const AdMobAdValue& value) {
  // Single precision, as the revenue has always been reported; the currency is always sent as USD.
  const float revenue = static_cast<float>(value.valueMicros) / 1000000.0f;
  if (auto* appsFlyer = Need(Services::appsFlyer(), "AppsFlyer")) {
    const std::map<std::string, std::string> params{
        {"ad_platform", "AdMob"}, {"value", fmt::format("{}", revenue)}, {"currency", "USD"}};
    appsFlyer->LogAdRevenue("AdMob", AppsFlyerMediationNetwork::GoogleAdMob, revenue, "USD", params);
  }
  if (auto* adjust = Need(Services::adjust(), "Adjust")) adjust->TrackAdRevenue("admob_sdk", revenue, "USD");
}

void GoogleAdMobController::SubscribeImpressions(const std::string& adUnitId) {
  if (auto* ga = Need(Services::gameAnalytics(), "GameAnalytics")) ga->SubscribeAdMobImpressions(adUnitId);
}

// ---------------------------------------------------------------------------------------------------------

HUNT_REFLECT(GoogleAdMobController) {
  using C = GoogleAdMobController;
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
