#pragma once
// The embedded AdMob client: behaves like the real SDK as far as the game can tell. Loads complete after a
// latency (setting "ads.sandbox.latencySeconds", default 0.5 s of simulated time) and every event comes from
// the sandbox's worker thread at a TickSandboxes boundary. Well-formed ad unit ids ("ca-app-pub-" + 16 digits
// + "/" + 10 digits) fill unless a control says otherwise; malformed ones (placeholders such as "0001") fail
// with "Invalid ad unit id."; the network's public test units always fill. Every call is recorded in
// Recorder::AdCalls().
//
// What the controls deliver for a shown full-screen ad: on Show, opening then impression; Complete:
// earned reward (rewarded ads), paid, then closed; Close: closed; Paid: paid. Showing an ad that is not
// loaded fails to show with "Ad is not ready.". A banner view is on screen from its load until hidden or
// destroyed (Show puts it back).
#include <memory>
#include <string_view>

#include "platform/services/AdMobClient.h"
#include "platform/services/AdNetworkSandbox.h"

namespace hunt {

class AdMobSandbox : public AdMobClient, public AdNetworkSandbox {
 public:
  // [latencySeconds: simulated seconds from a load to its result; negative: the setting]
  explicit AdMobSandbox(double latencySeconds = -1);
  ~AdMobSandbox() override;

  // ---- AdMobClient ----
  void SetiOSAppPauseOnBackground(bool pause) override;
  void SetRequestConfiguration(const AdMobRequestConfiguration& configuration) override;
  void Initialize(std::function<void()> onComplete) override;
  void SubscribeAppStateChanged(std::function<void(AdMobAppState)> handler) override;
  std::shared_ptr<AdMobAd> CreateBannerView(const std::string& adUnitId, AdMobAdSize size,
                                            AdMobPosition position) override;
  std::shared_ptr<AdMobAd> CreateInterstitial(const std::string& adUnitId) override;
  std::shared_ptr<AdMobAd> CreateRewarded(const std::string& adUnitId) override;
  void LoadAppOpenAd(const std::string& adUnitId, AdMobOrientation orientation, const AdMobAdRequest& request,
                     AppOpenLoaded onLoaded) override;

  // ---- Controls ----
  std::string_view networkName() const override { return "AdMob"; }
  void SetNextLoads(SandboxAdFormat format, SandboxFill fill) override;
  bool Complete(SandboxAdFormat format) override;
  bool Close(SandboxAdFormat format) override;
  bool Paid(SandboxAdFormat format) override;
  bool IsOnScreen(SandboxAdFormat format) const override;
  std::optional<SandboxAdView> ViewOnScreen(SandboxAdFormat format, float screenHeight) const override;
  // The app leaves or returns to the screen: the app-state handlers are called at the next tick.
  void SetAppState(AdMobAppState state);

  // What the sandbox was last told (for tests and the driver).
  AdMobRequestConfiguration requestConfiguration() const;
  bool pauseOnBackground() const;

  // True for "ca-app-pub-" + 16 digits + "/" + 10 digits.
  static bool IsWellFormedAdUnitId(std::string_view id);
  // Revenue the sandbox reports for one shown ad of `format` [micro-USD].
  static std::int64_t PaidMicros(SandboxAdFormat format);

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace hunt
