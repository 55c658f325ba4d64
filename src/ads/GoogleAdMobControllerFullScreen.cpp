// GoogleAdMobController: the three full-screen kinds (interstitial, rewarded, app-open). What sets them apart
// is one table below; requesting, showing and every event handler are written once over it.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <utility>

#include "ads/GoogleAdMobController.h"
#include "ads/GoogleAdMobHelpers.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

namespace hunt {

using namespace admob;
using C = GoogleAdMobController;

struct GoogleAdMobController::FullScreenKind {
  // Log lines: {slot} is the ad's place in its fallback chain, {error} the network's message.
  const char* requestFirst;  // requesting slot 1
  const char* request;       // requesting slots 2 and 3
  const char* loaded;
  const char* failedToLoad;
  const char* notReady;      // a show asked before anything loaded
  const char* opening;
  const char* impression;
  const char* closed;
  const char* failedToShow;
  const char* paid;          // followed by the paid value
  // GameAnalytics: ad events (loaded, failed, clicked, show) and impression subscriptions.
  bool reportsToGameAnalytics;
  GAAdType adType;
  const char* placement;
  // The ad held, its ad unit ids by slot, the network's test unit, and how the client makes an ad object
  // (null: the client loads and hands over a finished ad, and the events come from the shown ad only).
  std::shared_ptr<AdMobAd> C::*held;
  std::string C::*ids[3];
  const char* testId;
  std::shared_ptr<AdMobAd> (AdMobClient::*create)(const std::string& adUnitId);
  // Which callbacks it has beyond opening, impression, closed, failed to show and paid.
  bool earnsReward;
  // What reloads when: failures to load or to show request the next slot (1 -> 2 -> 3, then stop);
  // a close reloads the same slot.
  bool nextSlotOnFailure;
  // Showing: an ad that has not finished loading counts as not ready (otherwise it is shown and fails).
  bool showsOnlyWhenLoaded;
  // CallAd is set by a show and cleared by slot 1's close or failed load and by a show that was not ready.
  bool tracksCallAd;
  // ShowingAd: a failed load clears it a second later (a show that was not ready set it); a failure to
  // show clears it at once; a close clears it at once or a second later.
  bool failedLoadClearsShowingAd;
  bool failedShowClearsShowingAd;
  bool closeClearsShowingAdAtOnce;
  // A flag raised while this ad is on screen (set by the show), and whether the shown ad is destroyed and
  // dropped after its close or failure to show.
  bool C::*onScreen;
  bool dropsShownAd;
};

const C::FullScreenKind C::kInterstitial{
    .requestFirst = "Requesting Admob Interstitial ad{slot}.",
    .request = "Requesting Admob Interstitial ad{slot}.",
    .loaded = "Admob Interstitial ad{slot} loaded.",
    .failedToLoad = "Admob Interstitial ad{slot} failed to load with error: {error}",
    .notReady = "Admob Interstitial ad is not ready yet.",
    .opening = "Admob Interstitial ad{slot} opening.",
    .impression = "Admob Interstitial ad{slot} recorded an impression.",
    .closed = "Admob Interstitial ad{slot} closed.",
    .failedToShow = "Admob Interstitial ad{slot} failed to show.",
    .paid = "Admob Interstitial ad{slot} received a paid event.",
    .reportsToGameAnalytics = true,
    .adType = GAAdType::Interstitial,
    .placement = "Interstitial",
    .held = &C::interstitialAd,
    .ids = {&C::Admob_Interstitial_Id, &C::Admob_Interstitial_Id2, &C::Admob_Interstitial_Id3},
    .testId = C::kTestInterstitialId,
    .create = &AdMobClient::CreateInterstitial,
    .earnsReward = false,
    .nextSlotOnFailure = true,
    .showsOnlyWhenLoaded = true,
    .tracksCallAd = true,
    .failedLoadClearsShowingAd = false,
    .failedShowClearsShowingAd = true,
    .closeClearsShowingAdAtOnce = false,
    .onScreen = nullptr,
    .dropsShownAd = false,
};

const C::FullScreenKind C::kRewarded{
    .requestFirst = "Requesting Admob Rewarded ad.",
    .request = "Requesting Admob Rewarded ad{slot}.",
    .loaded = "Admob Reward ad loaded.",
    .failedToLoad = "Admob Reward ad failed to load.",
    .notReady = "Admob Rewarded ad is not ready yet.",
    .opening = "Admob Reward ad opening.",
    .impression = "Admob Reward ad recorded an impression.",
    .closed = "Admob Reward ad closed.",
    .failedToShow = "Admob Reward ad failed to show with error: {error}",
    .paid = "Admob Rewarded ad received a paid event.",
    .reportsToGameAnalytics = true,
    .adType = GAAdType::RewardedVideo,
    .placement = "Rewarded",
    .held = &C::rewardedAd,
    .ids = {&C::Admob_Rewarded_Id, &C::Admob_Rewarded_Id2, &C::Admob_Rewarded_Id3},
    .testId = C::kTestRewardedId,
    .create = &AdMobClient::CreateRewarded,
    .earnsReward = true,
    .nextSlotOnFailure = true,
    .showsOnlyWhenLoaded = false,
    .tracksCallAd = false,
    .failedLoadClearsShowingAd = true,
    .failedShowClearsShowingAd = true,
    .closeClearsShowingAdAtOnce = false,
    .onScreen = nullptr,
    .dropsShownAd = false,
};

// One ad unit for every slot, loaded by the client's own call and dated (it expires); shown by ShowAppOpenAd
// when available, which attaches its events; not reported to GameAnalytics (adType and placement unused).
const C::FullScreenKind C::kAppOpen{
    .requestFirst = "Requesting Admob App Open ad.",
    .request = "Requesting Admob App Open ad.",
    .loaded = "Admob App Open ad loaded. Please background the app and return.",
    .failedToLoad = "Admob App Open ad failed to load with error: {error}",
    .notReady = "Showing Ad Thats Why No App Open Shown",
    .opening = "Admob App Open ad opened.",
    .impression = "Admob App Open ad recorded an impression.",
    .closed = "Admob App Open ad dismissed.",
    .failedToShow = "Admob App Open ad failed to present with error: {error}",
    .paid = "Admob App Open ad received a paid event.",
    .reportsToGameAnalytics = false,
    .adType = GAAdType::Interstitial,
    .placement = "",
    .held = &C::appOpenAd,
    .ids = {&C::Admob_AppOpen_Id, &C::Admob_AppOpen_Id, &C::Admob_AppOpen_Id},
    .testId = C::kTestAppOpenId,
    .create = nullptr,
    .earnsReward = false,
    .nextSlotOnFailure = false,
    .showsOnlyWhenLoaded = false,
    .tracksCallAd = false,
    .failedLoadClearsShowingAd = false,
    .failedShowClearsShowingAd = false,
    .closeClearsShowingAdAtOnce = true,
    .onScreen = &C::isShowingAppOpenAd,
    .dropsShownAd = true,
};

namespace {

// A line of the table with its slot and error filled in.
std::string Line(const char* text, int slot, std::string_view error = {}) {
  return fmt::format(fmt::runtime(text), fmt::arg("slot", slot), fmt::arg("error", error));
}

// Destroys the shown ad and drops it, unless a newer one took its place.
void Drop(std::shared_ptr<AdMobAd>& held, const std::weak_ptr<AdMobAd>& shown) {
  auto a = shown.lock();
  if (a) a->Destroy();
  if (!a || a == held) held.reset();
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Requesting

void GoogleAdMobController::RequestAndLoadInterstitialAd() { Request(kInterstitial, 1); }
void GoogleAdMobController::RequestAndLoadInterstitialAd2() { Request(kInterstitial, 2); }
void GoogleAdMobController::RequestAndLoadInterstitialAd3() { Request(kInterstitial, 3); }
void GoogleAdMobController::RequestAndLoadRewardedAd() { Request(kRewarded, 1); }
void GoogleAdMobController::RequestAndLoadRewardedAd2() { Request(kRewarded, 2); }
void GoogleAdMobController::RequestAndLoadRewardedAd3() { Request(kRewarded, 3); }
void GoogleAdMobController::RequestAndLoadAppOpenAd() { Request(kAppOpen, 1); }

void GoogleAdMobController::Request(const FullScreenKind& kind, int slot) {
  PrintStatus(Line(slot == 1 ? kind.requestFirst : kind.request, slot));
  std::shared_ptr<AdMobAd>& held = this->*kind.held;
  // A new slot replaces the object it held; a finished ad is kept until the new one arrives.
  if (kind.create && held) {
    held->Destroy();
    held.reset();
  }
  AdMobClient* client = Client();
  if (!client) return;
  const std::string id = TestAds() ? kind.testId : this->*kind.ids[slot - 1];
  if (!kind.create) {
    client->LoadAppOpenAd(id, AdMobOrientation::Landscape, CreateAdRequest(),
                          MainThread::Bind(this, &C::OnAppOpenAdLoad));
    return;
  }
  held = (client->*kind.create)(id);
  AttachFullScreenHandlers(kind, slot, held);
  held->LoadAd(CreateAdRequest());
}

void GoogleAdMobController::DestroyInterstitialAd() {
  if (!interstitialAd) return;
  interstitialAd->Destroy();
  interstitialAd.reset();
}

void GoogleAdMobController::OnAppOpenAdLoad(std::shared_ptr<AdMobAd> ad, const std::string& error) {
  if (!ad || !error.empty()) {
    PrintStatus(Line(kAppOpen.failedToLoad, 1, error));
    return;
  }
  PrintStatus(Line(kAppOpen.loaded, 1));
  appOpenAd = std::move(ad);
  appOpenExpireTime = now_() + APPOPEN_TIMEOUT;
}

// ---------------------------------------------------------------------------------------------------------
// Showing

void GoogleAdMobController::ShowInterstitialAd() {
  if (AdsRemoved()) return;
  Show(kInterstitial);
}

void GoogleAdMobController::ShowRewardedAd(std::function<void()> callback) {
  RewardedCallBack = std::move(callback);
  Show(kRewarded);
}

void GoogleAdMobController::Show(const FullScreenKind& kind) {
  const std::shared_ptr<AdMobAd>& ad = this->*kind.held;
  if (!ad || (kind.showsOnlyWhenLoaded && !ad->IsLoaded())) {
    PrintStatus(kind.notReady);
    ShowingAd = true;
    if (kind.tracksCallAd) CallAd = false;
    Request(kind, 1);
    return;
  }
  if (kind.reportsToGameAnalytics) AdEvent(GAAdAction::Show, kind.adType, kind.placement);
  ad->Show();
  ShowingAd = true;
  if (kind.tracksCallAd) CallAd = true;
}

bool GoogleAdMobController::IsAppOpenAdAvailable() const {
  return !isShowingAppOpenAd && appOpenAd && now_() < appOpenExpireTime;
}

void GoogleAdMobController::ShowAppOpenAd() {
  // Bought "RemoveAds" means no app-open ad, whichever placement asks.
  if (AdsRemoved()) return;
  const bool available = IsAppOpenAdAvailable();
  if (available && !ShowingAd) {
    AttachFullScreenHandlers(kAppOpen, 1, appOpenAd);
    isShowingAppOpenAd = true;
    appOpenAd->Show();
    return;
  }
  Log::Info(Bool(!available));
  Log::Info(kAppOpen.notReady);
}

// ---------------------------------------------------------------------------------------------------------
// Events: every client callback is posted to the main loop, and dropped if the controller died meanwhile.

void GoogleAdMobController::AttachFullScreenHandlers(const FullScreenKind& kind, int slot,
                                                     const std::shared_ptr<AdMobAd>& ad) {
  const std::weak_ptr<AdMobAd> weak = ad;
  const auto k = std::cref(kind);
  AdMobAdEvents ev;
  if (kind.create) {  // a finished ad sends no load events
    ev.onLoaded = MainThread::Bind(this, &C::OnFullScreenLoaded, k, slot, weak);
    ev.onFailedToLoad = MainThread::Bind(this, &C::OnFullScreenFailedToLoad, k, slot, weak);
  }
  ev.onOpening = MainThread::Bind(this, &C::OnFullScreenOpening, k, slot);
  ev.onClosed = MainThread::Bind(this, &C::OnFullScreenClosed, k, slot, weak);
  ev.onImpression = MainThread::Bind(this, &C::OnFullScreenImpression, k, slot);
  ev.onFailedToShow = MainThread::Bind(this, &C::OnFullScreenFailedToShow, k, slot, weak);
  ev.onPaid = MainThread::Bind(this, &C::OnFullScreenPaid, k, slot, weak);
  if (kind.earnsReward) ev.onEarnedReward = MainThread::Bind(this, &C::OnRewardEarned);
  ad->SetEvents(std::move(ev));
}

// Load results of an object the controller no longer holds are ignored (a replaced slot must not move the
// chain); what a shown ad reports is always handled.
bool GoogleAdMobController::Holds(const FullScreenKind& kind, const std::weak_ptr<AdMobAd>& ad) const {
  auto a = ad.lock();
  return a && a == this->*kind.held;
}

void GoogleAdMobController::OnFullScreenLoaded(const FullScreenKind& kind, int slot,
                                               const std::weak_ptr<AdMobAd>& ad) {
  if (!Holds(kind, ad)) return;
  if (kind.reportsToGameAnalytics) AdEvent(GAAdAction::Loaded, kind.adType, kind.placement);
  PrintStatus(Line(kind.loaded, slot));
}

void GoogleAdMobController::OnFullScreenFailedToLoad(const FullScreenKind& kind, int slot,
                                                     const std::weak_ptr<AdMobAd>& ad, const std::string& message) {
  if (!Holds(kind, ad)) return;
  if (kind.reportsToGameAnalytics) AdEvent(GAAdAction::FailedShow, kind.adType, kind.placement);
  PrintStatus(Line(kind.failedToLoad, slot, message));
  if (kind.tracksCallAd && slot == 1) CallAd = false;
  if (kind.nextSlotOnFailure && slot < 3) Request(kind, slot + 1);
  if (kind.failedLoadClearsShowingAd) ShowingAdStatus();
}

void GoogleAdMobController::OnFullScreenOpening(const FullScreenKind& kind, int slot) {
  if (kind.reportsToGameAnalytics) AdEvent(GAAdAction::Clicked, kind.adType, kind.placement);
  PrintStatus(Line(kind.opening, slot));
  ShowingAd = true;
}

void GoogleAdMobController::OnFullScreenImpression(const FullScreenKind& kind, int slot) {
  PrintStatus(Line(kind.impression, slot));
}

void GoogleAdMobController::OnFullScreenClosed(const FullScreenKind& kind, int slot,
                                               const std::weak_ptr<AdMobAd>& ad) {
  PrintStatus(Line(kind.closed, slot));
  if (kind.tracksCallAd && slot == 1) CallAd = false;
  if (kind.onScreen) this->*kind.onScreen = false;
  Request(kind, slot);
  if (kind.closeClearsShowingAdAtOnce) ShowingAd = false;
  else ShowingAdStatus();
  if (kind.dropsShownAd) Drop(this->*kind.held, ad);
}

void GoogleAdMobController::OnFullScreenFailedToShow(const FullScreenKind& kind, int slot,
                                                     const std::weak_ptr<AdMobAd>& ad, const std::string& message) {
  PrintStatus(Line(kind.failedToShow, slot, message));
  if (kind.onScreen) this->*kind.onScreen = false;
  if (kind.nextSlotOnFailure && slot < 3) Request(kind, slot + 1);
  if (kind.failedShowClearsShowingAd) ShowingAd = false;
  if (kind.dropsShownAd) Drop(this->*kind.held, ad);
}

void GoogleAdMobController::OnFullScreenPaid(const FullScreenKind& kind, int slot, const std::weak_ptr<AdMobAd>& ad,
                                             const AdMobAdValue& value) {
  PrintStatus(PaidLine(Line(kind.paid, slot), value));
  ReportRevenue(value);
  if (!kind.reportsToGameAnalytics) return;
  if (auto a = ad.lock()) SubscribeImpressions(a->adUnitId());
}

void GoogleAdMobController::OnRewardEarned(double amount) {
  PrintStatus(fmt::format("Admob User earned Reward ad reward: {}", amount));
  // The reward is paid here, once: cleared before it runs, so a callback that asks for another video
  // keeps the one it hands over.
  std::function<void()> reward = std::exchange(RewardedCallBack, nullptr);
  if (reward) reward();
}

}  // namespace hunt
