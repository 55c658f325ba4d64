#pragma once
// The one registry through which the game reaches its outside services: the two ad networks, the
// five analytics services, the remote-configuration service and the store's purchases. Each slot holds an interface; the
// app installs the sandbox clients (or, in unit tests, test doubles). A slot left empty reads as null.
//
// Clients are held by shared_ptr so that this header needs none of their definitions.
#include <memory>

namespace hunt {

class AdMobClient;
class MaxClient;
class GameAnalyticsClient;
class AppMetricaClient;
class FirebaseClient;
class AppsFlyerClient;
class AdjustClient;
class RemoteConfigClient;
class PurchaseClient;

class Services {
 public:
  static AdMobClient* admob() { return admob_.get(); }
  static MaxClient* max() { return max_.get(); }
  static GameAnalyticsClient* gameAnalytics() { return gameAnalytics_.get(); }
  static AppMetricaClient* appMetrica() { return appMetrica_.get(); }
  static FirebaseClient* firebase() { return firebase_.get(); }
  static AppsFlyerClient* appsFlyer() { return appsFlyer_.get(); }
  static AdjustClient* adjust() { return adjust_.get(); }
  static RemoteConfigClient* remoteConfig() { return remoteConfig_.get(); }
  static PurchaseClient* purchases() { return purchases_.get(); }

  static void Set(std::shared_ptr<AdMobClient> c) { admob_ = std::move(c); }
  static void Set(std::shared_ptr<MaxClient> c) { max_ = std::move(c); }
  static void Set(std::shared_ptr<GameAnalyticsClient> c) { gameAnalytics_ = std::move(c); }
  static void Set(std::shared_ptr<AppMetricaClient> c) { appMetrica_ = std::move(c); }
  static void Set(std::shared_ptr<FirebaseClient> c) { firebase_ = std::move(c); }
  static void Set(std::shared_ptr<AppsFlyerClient> c) { appsFlyer_ = std::move(c); }
  static void Set(std::shared_ptr<AdjustClient> c) { adjust_ = std::move(c); }
  static void Set(std::shared_ptr<RemoteConfigClient> c) { remoteConfig_ = std::move(c); }
  static void Set(std::shared_ptr<PurchaseClient> c) { purchases_ = std::move(c); }

  // Empties every slot (clients are released; their worker threads stop in their destructors).
  static void Reset() {
    admob_.reset();
    max_.reset();
    gameAnalytics_.reset();
    appMetrica_.reset();
    firebase_.reset();
    appsFlyer_.reset();
    adjust_.reset();
    remoteConfig_.reset();
    purchases_.reset();
  }

 private:
  static inline std::shared_ptr<AdMobClient> admob_;
  static inline std::shared_ptr<MaxClient> max_;
  static inline std::shared_ptr<GameAnalyticsClient> gameAnalytics_;
  static inline std::shared_ptr<AppMetricaClient> appMetrica_;
  static inline std::shared_ptr<FirebaseClient> firebase_;
  static inline std::shared_ptr<AppsFlyerClient> appsFlyer_;
  static inline std::shared_ptr<AdjustClient> adjust_;
  static inline std::shared_ptr<RemoteConfigClient> remoteConfig_;
  static inline std::shared_ptr<PurchaseClient> purchases_;
};

}  // namespace hunt
