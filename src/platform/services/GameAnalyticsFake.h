#pragma once
// GameAnalytics for unit tests: keeps the entries the sandbox would record, in `events`, touching neither
// files nor the shared recorder.
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/services/GameAnalyticsSandbox.h"

namespace hunt {

class GameAnalyticsFake : public GameAnalyticsSandbox {
 public:
  GameAnalyticsFake() : GameAnalyticsSandbox(std::string()) {}

  // Every call so far, oldest first, e.g. {"service":"GameAnalytics","type":"design","eventId":"Play_Button"}.
  std::vector<nlohmann::json> events;

 protected:
  void Emit(const nlohmann::ordered_json& entry) override { events.emplace_back(entry); }
};

}  // namespace hunt
