#pragma once
// The embedded GameAnalytics client: records every call as a JSON entry in Recorder::AnalyticsEvents()
// and in <data-dir>/analytics/GameAnalytics.jsonl.
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/services/AnalyticsLog.h"
#include "platform/services/GameAnalyticsClient.h"

namespace hunt {

class GameAnalyticsSandbox : public GameAnalyticsClient {
 public:
  // [dataFolder: the persistent data folder; empty: no file]
  explicit GameAnalyticsSandbox(const std::string& dataFolder);
  // In the app's persistent data folder.
  GameAnalyticsSandbox();

  void Initialize() override;
  void NewDesignEvent(const std::string& eventId) override;
  void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                           std::optional<std::string> progression02 = std::nullopt,
                           std::optional<int> score = std::nullopt) override;
  void NewResourceEvent(GAResourceFlowType flow, const std::string& currency, float amount,
                        const std::string& itemType, const std::string& itemId) override;
  void NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                        const std::string& itemId, const std::string& cartType) override;
  void NewAdEvent(GAAdAction action, GAAdType adType, const std::string& network,
                  const std::string& placement) override;
  void SubscribeMaxImpressions() override;
  void SubscribeAdMobImpressions(const std::string& adUnitId) override;

 protected:
  // Where each entry goes: the recorder and the file (the fake keeps them instead).
  virtual void Emit(const nlohmann::ordered_json& entry);

 private:
  AnalyticsLog log_;
  std::set<std::string> warned_;     // event names already said to be dropped
  std::set<std::string> cartTypes_;  // the business events' cart types taken so far
};

}  // namespace hunt
