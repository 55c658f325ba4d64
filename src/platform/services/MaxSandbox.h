#pragma once
// The embedded MAX client: behaves like the real SDK as far as the game can tell. Initialisation and loads
// complete after a latency (setting "ads.sandbox.latencySeconds", default 0.5 s of simulated time) and every
// event comes from the sandbox's worker thread at a TickSandboxes boundary. Well-formed ad unit ids (16 hex
// digits) fill unless a control says otherwise; malformed ones fail to load. Every call except the SDK key
// (a secret) is recorded in Recorder::AdCalls().
//
// Error codes, with their names (the network's own where it has one):
//   204 "NO_FILL", -1000 "NETWORK_ERROR", -5603 "INVALID_AD_UNIT_ID", -24 "FULLSCREEN_AD_NOT_READY".
// What the controls deliver for a shown full-screen ad: on Show, displayed; Complete: received reward
// (rewarded ads), revenue paid, then hidden; Close: hidden; Paid: revenue paid. Revenue per shown ad is
// fixed per format (MaxSandbox::Revenue) and served by "AppLovin" (banner, MREC, interstitial) or "AdMob"
// (rewarded).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/AdNetworkSandbox.h"
#include "platform/services/MaxClient.h"

namespace hunt {

class MaxSandbox : public MaxClient, public AdNetworkSandbox {
 public:
  static constexpr int kNoFill = 204;
  static constexpr int kNetworkError = -1000;
  static constexpr int kInvalidAdUnitId = -5603;
  static constexpr int kFullscreenAdNotReady = -24;

  // [latencySeconds: simulated seconds from a load to its result; negative: the setting]
  explicit MaxSandbox(double latencySeconds = -1);
  ~MaxSandbox() override;

  // ---- MaxClient ----
  void SetSdkKey(const std::string& sdkKey) override;
  void InitializeSdk(std::function<void()> onInitialized) override;
  void SetEvents(MaxAdFormat format, MaxAdEvents events) override;
  void CreateBanner(const std::string& adUnitId, MaxAdViewPosition position) override;
  void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                               const std::string& value) override;
  void UpdateBannerPosition(const std::string& adUnitId, MaxAdViewPosition position) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  void CreateMRec(const std::string& adUnitId, MaxAdViewPosition position) override;
  void UpdateMRecPosition(const std::string& adUnitId, MaxAdViewPosition position) override;
  void ShowMRec(const std::string& adUnitId) override;
  void HideMRec(const std::string& adUnitId) override;
  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) override;
  void ShowInterstitial(const std::string& adUnitId) override;
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) override;
  void ShowRewardedAd(const std::string& adUnitId) override;

  // ---- Controls ----
  std::string_view networkName() const override { return "MAX"; }
  void SetNextLoads(SandboxAdFormat format, SandboxFill fill) override;
  bool Complete(SandboxAdFormat format) override;
  bool Close(SandboxAdFormat format) override;
  bool Paid(SandboxAdFormat format) override;
  bool IsOnScreen(SandboxAdFormat format) const override;
  std::optional<SandboxAdView> ViewOnScreen(SandboxAdFormat format, float screenHeight) const override;

  // What the game set (for tests and the driver).
  bool sdkKeySet() const;
  // An extra parameter of the banner view of `adUnitId` ("" when not set).
  std::string BannerExtraParameter(const std::string& adUnitId, const std::string& key) const;

  // True for 16 hexadecimal digits.
  static bool IsWellFormedAdUnitId(std::string_view id);
  // The name of a MAX error code ("" for a code without one).
  static std::string_view ErrorCodeName(int code);
  // Revenue the sandbox reports for one shown ad of `format` [USD].
  static double Revenue(MaxAdFormat format);

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace hunt
