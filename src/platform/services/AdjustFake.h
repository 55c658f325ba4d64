#pragma once
// Adjust for unit tests: keeps the entries the sandbox would record, in `events`, touching neither files
// nor the shared recorder.
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/services/AdjustSandbox.h"

namespace hunt {

class AdjustFake : public AdjustSandbox {
 public:
  AdjustFake() : AdjustSandbox(std::string()) {}

  // e.g. {"service":"Adjust","type":"adRevenue","source":"admob_sdk","revenue":0.002,"currency":"USD"}.
  std::vector<nlohmann::json> events;

 protected:
  void Emit(const nlohmann::ordered_json& entry) override { events.emplace_back(entry); }
};

}  // namespace hunt
