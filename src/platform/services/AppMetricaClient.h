#pragma once
// The AppMetrica service as the game sees it: named events, with or without an attribute JSON text,
// kept in the SDK's buffer until it sends them. Fire and forget. Main thread only.
// Implemented by AppMetricaSandbox (the embedded default) and AppMetricaFake (unit tests).
#include <string>

namespace hunt {

class AppMetricaClient {
 public:
  virtual ~AppMetricaClient() = default;

  // An event without attributes.
  virtual void ReportEvent(const std::string& name) = 0;
  // An event with attributes [attributeJson: JSON text, kept exactly as the caller built it].
  virtual void ReportEvent(const std::string& name, const std::string& attributeJson) = 0;
  // Sends the buffered events at once.
  virtual void SendEventsBuffer() = 0;
};

}  // namespace hunt
