#pragma once
// The embedded Adjust client: records every call as a JSON entry in Recorder::AnalyticsEvents() and in
// <data-dir>/analytics/Adjust.jsonl.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/services/AdjustClient.h"
#include "platform/services/AnalyticsLog.h"

namespace hunt {

class AdjustSandbox : public AdjustClient {
 public:
  // [dataFolder: the persistent data folder; empty: no file]
  explicit AdjustSandbox(const std::string& dataFolder);
  // In the app's persistent data folder.
  AdjustSandbox();

  void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                      std::optional<std::string> network = std::nullopt,
                      std::optional<std::string> unit = std::nullopt) override;

 protected:
  // Where each entry goes: the recorder and the file (the fake keeps them instead).
  virtual void Emit(const nlohmann::ordered_json& entry);

 private:
  AnalyticsLog log_;
};

}  // namespace hunt
