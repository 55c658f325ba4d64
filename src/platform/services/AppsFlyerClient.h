#pragma once
// The AppsFlyer service as the game sees it: named events with a text-to-text map and ad revenue
// reports. Fire and forget. Main thread only.
// Implemented by AppsFlyerSandbox (the embedded default) and AppsFlyerFake (unit tests).
#include <map>
#include <string>
#include <string_view>

namespace hunt {

// The mediation platform through which an ad was shown.
enum class AppsFlyerMediationNetwork { ApplovinMax, GoogleAdMob };

// "ApplovinMax" or "GoogleAdMob".
std::string_view AppsFlyerMediationName(AppsFlyerMediationNetwork network);

class AppsFlyerClient {
 public:
  virtual ~AppsFlyerClient() = default;

  // An in-app event with its values.
  virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
  // Revenue of one shown ad [revenue: in `currency`, >= 0 as the networks report it].
  virtual void LogAdRevenue(const std::string& monetizationNetwork, AppsFlyerMediationNetwork mediation,
                            double revenue, const std::string& currency,
                            const std::map<std::string, std::string>& params) = 0;
};

}  // namespace hunt
