#pragma once
// The embedded AppMetrica client: records every event and every send as a JSON entry in
// Recorder::AnalyticsEvents() and in <data-dir>/analytics/AppMetrica.jsonl; a send flushes that file.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/services/AnalyticsLog.h"
#include "platform/services/AppMetricaClient.h"

namespace hunt {

class AppMetricaSandbox : public AppMetricaClient {
 public:
  // [dataFolder: the persistent data folder; empty: no file]
  explicit AppMetricaSandbox(const std::string& dataFolder);
  // In the app's persistent data folder.
  AppMetricaSandbox();

  void ReportEvent(const std::string& name) override;
  void ReportEvent(const std::string& name, const std::string& attributeJson) override;
  void SendEventsBuffer() override;

 protected:
  // Where each entry goes: the recorder and the file (the fake keeps them instead).
  virtual void Emit(const nlohmann::ordered_json& entry);

 private:
  AnalyticsLog log_;
};

}  // namespace hunt
