#pragma once
// The embedded AppsFlyer client: records every call as a JSON entry in Recorder::AnalyticsEvents() and in
// <data-dir>/analytics/AppsFlyer.jsonl.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/services/AnalyticsLog.h"
#include "platform/services/AppsFlyerClient.h"

namespace hunt {

class AppsFlyerSandbox : public AppsFlyerClient {
 public:
  // [dataFolder: the persistent data folder; empty: no file]
  explicit AppsFlyerSandbox(const std::string& dataFolder);
  // In the app's persistent data folder.
  AppsFlyerSandbox();

  void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
  void LogAdRevenue(const std::string& monetizationNetwork, AppsFlyerMediationNetwork mediation, double revenue,
                    const std::string& currency, const std::map<std::string, std::string>& params) override;

 protected:
  // Where each entry goes: the recorder and the file (the fake keeps them instead).
  virtual void Emit(const nlohmann::ordered_json& entry);

 private:
  AnalyticsLog log_;
};

}  // namespace hunt
