#pragma once
// The AdMob test double: synchronous, no threads. It records what it was asked and lets a test fire each
// event by hand (the handlers run at once, on the test's thread).
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AdMobClient.h"

namespace hunt {

class AdMobFake : public AdMobClient {
 public:
  // An ad object of the fake: counts its calls; Fire... runs the matching handler.
  class Ad : public AdMobAd {
   public:
    Ad(AdMobFormat format, std::string adUnitId, AdMobAdSize size, AdMobPosition position)
        : AdMobAd(format, std::move(adUnitId), size, position) {}

    void LoadAd(const AdMobAdRequest& request) override;
    bool IsLoaded() const override { return loaded && !destroyed; }
    void Show() override;
    void Hide() override;
    void Destroy() override;

    // Marks the ad loaded, then runs onLoaded.
    void FireLoaded();
    void FireFailedToLoad(const std::string& message);
    void FireOpening();
    void FireClosed();
    void FireImpression();
    void FireFailedToShow(const std::string& message);
    void FirePaid(std::int64_t valueMicros, const std::string& currencyCode = "USD");
    void FireEarnedReward(double amount);

    bool loaded = false;
    bool destroyed = false;
    bool visible = false;  // banners: shown and not hidden
    int loads = 0;
    int shows = 0;
    int hides = 0;
    AdMobAdRequest lastRequest;
  };

  struct AppOpenLoad {
    std::string adUnitId;
    AdMobOrientation orientation;
    AdMobAdRequest request;
    AppOpenLoaded onLoaded;
  };

  // ---- AdMobClient ----
  void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground = pause; }
  void SetRequestConfiguration(const AdMobRequestConfiguration& c) override { configuration = c; }
  void Initialize(std::function<void()> onComplete) override;
  void SubscribeAppStateChanged(std::function<void(AdMobAppState)> handler) override;
  std::shared_ptr<AdMobAd> CreateBannerView(const std::string& adUnitId, AdMobAdSize size,
                                            AdMobPosition position) override;
  std::shared_ptr<AdMobAd> CreateInterstitial(const std::string& adUnitId) override;
  std::shared_ptr<AdMobAd> CreateRewarded(const std::string& adUnitId) override;
  void LoadAppOpenAd(const std::string& adUnitId, AdMobOrientation orientation, const AdMobAdRequest& request,
                     AppOpenLoaded onLoaded) override;

  // ---- Firing ----
  // Runs the stored initialisation callback [false when Initialize was not called].
  bool CompleteInit();
  // Runs every app-state handler.
  void FireAppState(AdMobAppState state);
  // Completes the app-open load at `index` (oldest first): with a new loaded ad, or with `error` when it is
  // not empty [returns the ad, null on error or a bad index].
  std::shared_ptr<Ad> CompleteAppOpenLoad(std::size_t index, const std::string& error = "");

  // The ad objects of a format in creation order (banner views: of that size) and the newest one [or null].
  std::vector<std::shared_ptr<Ad>> Ads(AdMobFormat format) const;
  std::vector<std::shared_ptr<Ad>> Banners(AdMobAdSize size) const;
  std::shared_ptr<Ad> Last(AdMobFormat format) const;

  // ---- What the game asked ----
  bool pauseOnBackground = false;
  AdMobRequestConfiguration configuration;
  int initializeCalls = 0;
  std::function<void()> onInitComplete;
  std::vector<std::function<void(AdMobAppState)>> appStateHandlers;
  std::vector<std::shared_ptr<Ad>> created;  // every ad object, app-open ones included, oldest first
  std::vector<AppOpenLoad> appOpenLoads;
};

}  // namespace hunt
