/*
 * Turns in-app events and ad revenue reports into JSON entries and passes them to the virtual
 * Emit, which feeds the log file and the shared recorder. Both kinds start from Begin and convert
 * their text maps with MapOf, so they share one layout for the common keys and the nested values.
 */
#include "platform/services/AppsFlyerSandbox.h"

#include "platform/app/Application.h"
#include "platform/services/Recorder.h"

namespace hunt {
namespace {
using Entry = nlohmann::ordered_json;

Entry Begin(std::string_view type) {
  Entry e;
  e["service"] = "AppsFlyer";
  e["type"] = type;
  return e;
}

// Starts from an explicit object because a default-constructed entry is null: an empty map must
// become {} and not null. Keys come out sorted, as std::map iterates them.
Entry MapOf(const std::map<std::string, std::string>& values) {
  Entry m = Entry::object();
  for (const auto& [k, v] : values) m[k] = v;
  return m;
}
}  // namespace

AppsFlyerSandbox::AppsFlyerSandbox(const std::string& dataFolder) : log_(dataFolder, "AppsFlyer") {}
AppsFlyerSandbox::AppsFlyerSandbox() : AppsFlyerSandbox(Application::persistentDataPath()) {}

void AppsFlyerSandbox::Emit(const nlohmann::ordered_json& entry) {
  log_.Append(entry);
  Recorder::AnalyticsEvents().Record(nlohmann::json(entry));
}

void AppsFlyerSandbox::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  Entry e = Begin("event");
  e["name"] = name;
  e["values"] = MapOf(values);
  Emit(e);
}

void AppsFlyerSandbox::LogAdRevenue(const std::string& monetizationNetwork, AppsFlyerMediationNetwork mediation,
                                    double revenue, const std::string& currency,
                                    const std::map<std::string, std::string>& params) {
  Entry e = Begin("adRevenue");
  e["network"] = monetizationNetwork;
  e["mediation"] = AppsFlyerMediationName(mediation);
  e["revenue"] = revenue;
  e["currency"] = currency;
  // Present even when the caller passes no parameters, in which case it is {}.
  e["params"] = MapOf(params);
  Emit(e);
}

}  // namespace hunt
