#pragma once
// The one component that talks to AdMob. It owns every AdMob ad object of the app: one banner, one square
// banner, one interstitial fed from three ad units in a fallback chain, one rewarded ad fed the same way,
// and one app-open ad. It loads and shows them when the placement operations of RemoteValues ask, reloads
// them after they close or fail, and reports their events and revenue to the analytics services.
//
// It also owns the app-wide flag ShowingAd (a full-screen ad is on screen), which the MAX controller sets
// and clears too, and which keeps the app-open ad from covering another ad.
//
// Placed disabled: the first OnEnable (after the remote configuration assigned the ad unit ids)
// initialises the SDK. Every callback of the AdMob client is posted to the main loop before it touches
// state, so every operation here runs on the main loop (PrintStatus excepted). Load results of an ad object
// the controller no longer holds are ignored (a slot that was replaced must not move the chain); what a
// shown ad reports (opening, closed, reward, revenue) is always handled.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "platform/services/AdMobClient.h"

namespace hunt {

class GoogleAdMobController : public Component {
  HUNT_COMPONENT_NOCOPY(GoogleAdMobController)
 public:
  using Clock = std::chrono::system_clock;

  GoogleAdMobController();

  static GoogleAdMobController* Instance;

  // The network's public test ad units, used for every request while RemoteValues' TestAds is on.
  static constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* kTestRewardedId = "ca-app-pub-3940256099942544/5224354917";
  static constexpr const char* kTestAppOpenId = "ca-app-pub-3940256099942544/3419835294";

  // ---- Placements (called through RemoteValues) ----
  void RequestBannerAd(AdMobAdSize size, AdMobPosition position);
  void DestroyBannerAd();
  void RequestSquareBannerAd(AdMobPosition position);
  void DestroySquareBannerAd();
  void ShowInterstitialAd();
  void ShowRewardedAd(std::function<void()> callback);
  void ShowAppOpenAd();
  // Clears ShowingAd 1 s of game time later.
  void ShowingAdStatus();
  void OffAdNow();
  bool IsAppOpenAdAvailable() const;

  // ---- Loading ----
  void RequestAndLoadInterstitialAd();
  void RequestAndLoadInterstitialAd2();
  void RequestAndLoadInterstitialAd3();
  void RequestAndLoadRewardedAd();
  void RequestAndLoadRewardedAd2();
  void RequestAndLoadRewardedAd3();
  void RequestAndLoadAppOpenAd();
  void DestroyInterstitialAd();
  AdMobAdRequest CreateAdRequest() const;

  // ---- Steps of the client's callbacks; the callbacks post them to the main loop ----
  // SDK ready: loads the first interstitial and app-open ad (unless ads are removed) and the first rewarded ad.
  void HandleInitCompleteAction();
  // App left or returned to the screen; on return, maybe the app-open ad.
  void OnAppStateChanged(AdMobAppState state);
  void OnAppOpenAdLoad(std::shared_ptr<AdMobAd> ad, const std::string& error);
  // Writes `message` to the log from the main loop, at the next frame. Safe from any thread.
  static void PrintStatus(std::string message);

  // The clock that dates the app-open ad: the engine's calendar clock (Time::wallClock); tests may set another.
  void SetClock(std::function<Clock::time_point()> now) { now_ = std::move(now); }

  // ---- Fields, in the design's order ----
  std::vector<std::string> Admob_Banner_Ids = std::vector<std::string>(3);
  int currentBanner = 0;
  std::vector<std::string> Admob_SquareBanner_Ids = std::vector<std::string>(3);
  int currentSquareBanner = 0;
  std::string Admob_Interstitial_Id, Admob_Interstitial_Id2, Admob_Interstitial_Id3;
  std::string Admob_Rewarded_Id, Admob_Rewarded_Id2, Admob_Rewarded_Id3;
  std::string Admob_AppOpen_Id;
  Clock::duration APPOPEN_TIMEOUT = std::chrono::hours(4);
  Clock::time_point appOpenExpireTime{};
  std::shared_ptr<AdMobAd> appOpenAd;
  std::shared_ptr<AdMobAd> bannerView;
  std::shared_ptr<AdMobAd> SquarebannerView;
  std::shared_ptr<AdMobAd> interstitialAd;
  std::shared_ptr<AdMobAd> rewardedAd;
  bool isShowingAppOpenAd = false;
  std::function<void()> RewardedCallBack;
  bool ShowingAd = false;
  bool CallAd = false;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  enum class BannerKind { Banner, Square };
  // What sets the interstitial, the rewarded and the app-open ad apart: their log lines, analytics names,
  // callbacks and what reloads when (the table is in GoogleAdMobControllerFullScreen.cpp).
  struct FullScreenKind;
  static const FullScreenKind kInterstitial, kRewarded, kAppOpen;

  void Initialise();

  // Banners (GoogleAdMobControllerBanners.cpp).
  void RequestBanner(BannerKind kind, AdMobAdSize size, AdMobPosition position);
  void AttachBannerHandlers(BannerKind kind, const std::shared_ptr<AdMobAd>& view, AdMobAdSize size,
                            AdMobPosition position);
  bool HoldsBanner(BannerKind kind, const std::weak_ptr<AdMobAd>& view) const;
  void OnBannerLoaded(BannerKind kind, const std::weak_ptr<AdMobAd>& view);
  void OnBannerFailedToLoad(BannerKind kind, const std::weak_ptr<AdMobAd>& view, AdMobAdSize size,
                            AdMobPosition position, const std::string& message);
  void OnBannerOpening(BannerKind kind);
  void OnBannerClosed(BannerKind kind);
  void OnBannerPaid(BannerKind kind, const std::weak_ptr<AdMobAd>& view, const AdMobAdValue& value);

  // Full-screen ads (GoogleAdMobControllerFullScreen.cpp). `slot` is the place in the fallback chain [1..3].
  void Request(const FullScreenKind& kind, int slot);
  void Show(const FullScreenKind& kind);
  void AttachFullScreenHandlers(const FullScreenKind& kind, int slot, const std::shared_ptr<AdMobAd>& ad);
  bool Holds(const FullScreenKind& kind, const std::weak_ptr<AdMobAd>& ad) const;
  void OnFullScreenLoaded(const FullScreenKind& kind, int slot, const std::weak_ptr<AdMobAd>& ad);
  void OnFullScreenFailedToLoad(const FullScreenKind& kind, int slot, const std::weak_ptr<AdMobAd>& ad,
                                const std::string& message);
  void OnFullScreenOpening(const FullScreenKind& kind, int slot);
  void OnFullScreenImpression(const FullScreenKind& kind, int slot);
  void OnFullScreenClosed(const FullScreenKind& kind, int slot, const std::weak_ptr<AdMobAd>& ad);
  void OnFullScreenFailedToShow(const FullScreenKind& kind, int slot, const std::weak_ptr<AdMobAd>& ad,
                                const std::string& message);
  void OnFullScreenPaid(const FullScreenKind& kind, int slot, const std::weak_ptr<AdMobAd>& ad,
                        const AdMobAdValue& value);
  void OnRewardEarned(double amount);

  void OnForeground();
  void ReportRevenue(const AdMobAdValue& value);
  void SubscribeImpressions(const std::string& adUnitId);
  static bool AdsRemoved();

  std::function<Clock::time_point()> now_ = [] { return Time::wallClock(); };  // the engine's calendar clock
  bool initialised_ = false;
  std::string requestKeyword_;
  std::string testDeviceId_;
};

}  // namespace hunt
