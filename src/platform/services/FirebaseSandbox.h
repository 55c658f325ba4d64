#pragma once
// The embedded Firebase client. Events and collection switches are recorded as JSON entries in
// Recorder::AnalyticsEvents() and in <data-dir>/analytics/Firebase.jsonl. The dependency check answers
// with the configured status (setting "analytics.firebase.dependencyStatus", a status name, default
// "Available"; or SetDependencyStatus) after "analytics.firebase.checkSeconds" of simulated time
// (default 0.5 s), on the sandbox's worker thread, inside the Tick that reaches that time.
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/services/AnalyticsLog.h"
#include "platform/services/FirebaseClient.h"
#include "platform/services/SandboxWorker.h"

namespace hunt {

class FirebaseSandbox : public FirebaseClient {
 public:
  // [dataFolder: the persistent data folder; empty: no file]. Status and delay from the settings.
  explicit FirebaseSandbox(const std::string& dataFolder);
  // In the app's persistent data folder.
  FirebaseSandbox();
  // Stops the worker; checks not yet answered are dropped.
  ~FirebaseSandbox() override;

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> callback) override;
  FirebaseApp DefaultInstance() const override { return {"[DEFAULT]"}; }
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& params) override;
  void SetCrashlyticsCollectionEnabled(bool enabled) override;

  // The answer of checks requested from now on.
  void SetDependencyStatus(DependencyStatus status);
  // Delay of the checks requested from now on [s of simulated time, Limit: >= 0].
  void SetCheckSeconds(double seconds);
  // Advances this sandbox's simulated time alone [s, Limit: >= 0]; every check due by then is answered on
  // the worker before this returns, in the order requested. (TickSandboxes does this for every sandbox.)
  void Tick(double seconds);
  // Checks requested and not yet answered.
  std::size_t pendingChecks() const;

  // The entry recorded for an event [params: in the order given].
  static nlohmann::ordered_json EventEntry(const std::string& name, const std::vector<FirebaseParameter>* params);

 protected:
  // Where each entry goes: the recorder and the file (the fake keeps them instead).
  virtual void Emit(const nlohmann::ordered_json& entry);

 private:
  // Records the event, marked when Firebase would drop it.
  void LogChecked(const std::string& name, const std::vector<FirebaseParameter>* params);

  AnalyticsLog log_;
  mutable std::mutex mutex_;
  std::set<std::string> warned_;  // event names already said to be dropped
  double checkSeconds_ = 0.5;
  DependencyStatus status_ = DependencyStatus::Available;
  std::unique_ptr<SandboxWorker> worker_;  // made at the first check
};

}  // namespace hunt
