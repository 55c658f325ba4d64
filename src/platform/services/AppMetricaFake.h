#pragma once
// AppMetrica for unit tests: keeps the entries the sandbox would record, in `events`, touching neither
// files nor the shared recorder.
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/services/AppMetricaSandbox.h"

namespace hunt {

class AppMetricaFake : public AppMetricaSandbox {
 public:
  AppMetricaFake() : AppMetricaSandbox(std::string()) {}

  // e.g. {"service":"AppMetrica","type":"event","name":"GameEvents","json":"{\"Design\":\"Play_Button\"}"},
  // {"service":"AppMetrica","type":"flush"}.
  std::vector<nlohmann::json> events;

 protected:
  void Emit(const nlohmann::ordered_json& entry) override { events.emplace_back(entry); }
};

}  // namespace hunt
