/*
 * Turns events and send requests into JSON entries that go through the virtual Emit to the log
 * file and the shared recorder. A subclass that overrides Emit receives the same entries and
 * bypasses both.
 */
#include "platform/services/AppMetricaSandbox.h"

#include "platform/app/Application.h"
#include "platform/services/Recorder.h"

namespace hunt {
namespace {
using Entry = nlohmann::ordered_json;

// Sets the shared keys first; ordered_json keeps insertion order, so they lead the line in the
// file.
Entry Begin(std::string_view type) {
  Entry e;
  e["service"] = "AppMetrica";
  e["type"] = type;
  return e;
}
}  // namespace

AppMetricaSandbox::AppMetricaSandbox(const std::string& dataFolder) : log_(dataFolder, "AppMetrica") {}
AppMetricaSandbox::AppMetricaSandbox() : AppMetricaSandbox(Application::persistentDataPath()) {}

void AppMetricaSandbox::Emit(const nlohmann::ordered_json& entry) {
  log_.Append(entry);
  Recorder::AnalyticsEvents().Record(nlohmann::json(entry));
}

void AppMetricaSandbox::ReportEvent(const std::string& name) {
  Entry e = Begin("event");
  e["name"] = name;
  Emit(e);
}

void AppMetricaSandbox::ReportEvent(const std::string& name, const std::string& attributeJson) {
  Entry e = Begin("event");
  e["name"] = name;
  e["json"] = attributeJson;  // the text as built, not re-parsed
  Emit(e);
}

void AppMetricaSandbox::SendEventsBuffer() {
  // The marker is emitted before the flush so that it reaches the file together with the events it
  // follows.
  Emit(Begin("flush"));
  log_.Flush();
}

}  // namespace hunt
