#pragma once
// The Adjust service as the game sees it: ad revenue reports. Fire and forget. Main thread only.
// Implemented by AdjustSandbox (the embedded default) and AdjustFake (unit tests).
#include <optional>
#include <string>

namespace hunt {

class AdjustClient {
 public:
  virtual ~AdjustClient() = default;

  // Revenue of one shown ad [source: "applovin_max_sdk", "admob_sdk"; revenue: in `currency`;
  // network and unit only when the caller knows them].
  virtual void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                              std::optional<std::string> network = std::nullopt,
                              std::optional<std::string> unit = std::nullopt) = 0;
};

}  // namespace hunt
