#pragma once
// The AdMob ad service as the game sees it: initialisation, the request configuration, the app-state
// notifier and the factories of ad objects (AdMobAd.h). Implemented by AdMobSandbox (the embedded default)
// and AdMobFake (unit tests). Callbacks may arrive on any thread; callers post game work to the main loop.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AdMobAd.h"

namespace hunt {

enum class AdMobAppState { Background, Foreground };
// "Background" or "Foreground".
std::string_view AdMobAppStateName(AdMobAppState state);

enum class AdMobChildDirectedTreatment { Unspecified, Yes, No };

struct AdMobRequestConfiguration {
  AdMobChildDirectedTreatment tagForChildDirectedTreatment = AdMobChildDirectedTreatment::Unspecified;
  std::vector<std::string> testDeviceIds;
};

enum class AdMobOrientation { Landscape, Portrait };

class AdMobClient {
 public:
  virtual ~AdMobClient() = default;

  // iOS only: pause the app while a full-screen ad has it in the background.
  virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
  // Applies to every later request.
  virtual void SetRequestConfiguration(const AdMobRequestConfiguration& configuration) = 0;
  // Starts the SDK; `onComplete` runs once when it is ready.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  // Adds a handler of the app leaving (Background) and returning to (Foreground) the screen.
  virtual void SubscribeAppStateChanged(std::function<void(AdMobAppState)> handler) = 0;

  // A banner view for `adUnitId` at a size and position; not loaded until LoadAd [never null].
  virtual std::shared_ptr<AdMobAd> CreateBannerView(const std::string& adUnitId, AdMobAdSize size,
                                                    AdMobPosition position) = 0;
  // An interstitial for `adUnitId`, not loaded [never null].
  virtual std::shared_ptr<AdMobAd> CreateInterstitial(const std::string& adUnitId) = 0;
  // A rewarded ad for `adUnitId`, not loaded [never null].
  virtual std::shared_ptr<AdMobAd> CreateRewarded(const std::string& adUnitId) = 0;

  // Completion of an app-open load: the loaded ad, or null with the error's message.
  using AppOpenLoaded = std::function<void(std::shared_ptr<AdMobAd> ad, const std::string& error)>;
  // Loads an app-open ad; `onLoaded` runs once.
  virtual void LoadAppOpenAd(const std::string& adUnitId, AdMobOrientation orientation,
                             const AdMobAdRequest& request, AppOpenLoaded onLoaded) = 0;
};

}  // namespace hunt
