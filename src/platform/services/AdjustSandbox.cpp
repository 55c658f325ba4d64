/*
 * Builds a JSON entry for a revenue report and hands it to the virtual Emit, so a subclass can
 * redirect entries without repeating their layout.
 */
#include "platform/services/AdjustSandbox.h"

#include "platform/app/Application.h"
#include "platform/services/Recorder.h"

namespace hunt {

AdjustSandbox::AdjustSandbox(const std::string& dataFolder) : log_(dataFolder, "Adjust") {}
AdjustSandbox::AdjustSandbox() : AdjustSandbox(Application::persistentDataPath()) {}

void AdjustSandbox::Emit(const nlohmann::ordered_json& entry) {
  log_.Append(entry);
  // A plain json object sorts its keys, so the recorder's copy loses the insertion order that the
  // file line keeps.
  Recorder::AnalyticsEvents().Record(nlohmann::json(entry));
}

void AdjustSandbox::TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                                   std::optional<std::string> network, std::optional<std::string> unit) {
  nlohmann::ordered_json e;
  e["service"] = "Adjust";
  e["type"] = "adRevenue";
  e["source"] = source;
  e["revenue"] = revenue;
  e["currency"] = currency;
  // An omitted value leaves its key out rather than writing null.
  if (network) e["network"] = *network;
  if (unit) e["unit"] = *unit;
  Emit(e);
}

}  // namespace hunt
