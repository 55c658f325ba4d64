#pragma once
// AppsFlyer for unit tests: keeps the entries the sandbox would record, in `events`, touching neither
// files nor the shared recorder.
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/services/AppsFlyerSandbox.h"

namespace hunt {

class AppsFlyerFake : public AppsFlyerSandbox {
 public:
  AppsFlyerFake() : AppsFlyerSandbox(std::string()) {}

  // e.g. {"service":"AppsFlyer","type":"adRevenue","network":"AdMob","mediation":"GoogleAdMob",
  // "revenue":0.002,"currency":"USD","params":{...}}.
  std::vector<nlohmann::json> events;

 protected:
  void Emit(const nlohmann::ordered_json& entry) override { events.emplace_back(entry); }
};

}  // namespace hunt
