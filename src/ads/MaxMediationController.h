#pragma once
// The one component that talks to AppLovin MAX. It owns four MAX ad units (banner, MREC, interstitial,
// rewarded): it creates the banner and the MREC once, keeps one interstitial and one rewarded ad loaded
// (reloading with back-off after load failures), shows them when the placement operations of RemoteValues
// ask, and sends every revenue event to Firebase, AppsFlyer and Adjust. With nothing ready it hands the
// request to the AdMob controller; it sets and clears that controller's ShowingAd so that no app-open ad
// covers a MAX ad.
//
// Placed disabled: the first OnEnable (after the remote configuration assigned the ad unit ids)
// initialises the SDK. Every callback of the MAX client is posted to the main loop before it touches
// state; the handlers below (On...) run on the main loop.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/services/MaxClient.h"

namespace hunt {

class MaxMediationController : public Component {
  HUNT_COMPONENT_NOCOPY(MaxMediationController)
 public:
  // Where the MREC is created; each value maps to the MAX position of the same name.
  enum class MRECBannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
  };

  MaxMediationController();

  // ---- Placements (called through RemoteValues) ----
  void Show_MAX_Banner(MaxAdViewPosition position);
  void Hide_MAX_Banner();
  void ShowMaxSqaureBanner(MaxAdViewPosition position);
  void HideMaxSqaureBanner();
  void ShowInterstitial();
  void ShowRewardedAd(std::function<void()> callback);

  // ---- Set-up and loading ----
  void InitializeBannerAds();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeMRecAds();
  void LoadInterstitial();
  void LoadRewardedAd();
  // The MAX position of an MREC position; a value outside the list gives centre-left.
  static MaxAdViewPosition ToMaxPosition(MRECBannerPosition position);

  // ---- Handlers (main loop) ----
  void OnSdkInitializedEvent();
  void OnBannerAdLoadedEvent(const std::string& adUnitId, const MaxAdInfo& info);
  void OnBannerAdLoadFailedEvent(const std::string& adUnitId, const MaxErrorInfo& error);
  void OnBannerAdClickedEvent(const std::string& adUnitId, const MaxAdInfo& info);
  void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const MaxAdInfo& info);
  void OnMRecAdLoadedEvent(const std::string& adUnitId, const MaxAdInfo& info);
  void OnMRecAdLoadFailedEvent(const std::string& adUnitId, const MaxErrorInfo& error);
  void OnMRecAdClickedEvent(const std::string& adUnitId, const MaxAdInfo& info);
  void OnMRecAdRevenuePaidEvent(const std::string& adUnitId, const MaxAdInfo& info);
  void OnInterstitialLoadedEvent(const std::string& adUnitId, const MaxAdInfo& info);
  void OnInterstitialFailedEvent(const std::string& adUnitId, const MaxErrorInfo& error);
  void OnInterstitialFailedToDisplayEvent(const std::string& adUnitId, const MaxErrorInfo& error,
                                          const MaxAdInfo& info);
  void OnInterstitialDismissedEvent(const std::string& adUnitId, const MaxAdInfo& info);
  void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const MaxAdInfo& info);
  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const MaxAdInfo& info);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, const MaxErrorInfo& error);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const MaxErrorInfo& error,
                                        const MaxAdInfo& info);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const MaxAdInfo& info);
  void OnRewardedAdClickedEvent(const std::string& adUnitId, const MaxAdInfo& info);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId, const MaxAdInfo& info);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const MaxReward& reward, const MaxAdInfo& info);
  void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const MaxAdInfo& info);

  // ---- Fields, in the design's order ----
  std::string MaxSdkKey;  // a secret: never logged
  std::string BannerAdUnitId;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string MRecAdUnitId;
  MRECBannerPosition MREC_Banner_Pos = MRECBannerPosition::CenterLeft;
  std::function<void()> RewardedCallBack;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;

 protected:
  void OnEnable() override;

 private:
  void Initialise();
  void ReportRevenue(const MaxAdInfo& info);
  static bool AdsRemoved();
  // Seconds before the next load after `failures` load failures in a row: 2^min(6, failures).
  static float BackOffDelay(int failures);

  bool initialised_ = false;
};

}  // namespace hunt
