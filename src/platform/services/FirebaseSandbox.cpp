/*
 * Answers dependency checks from a worker after a simulated delay, and records collection switches
 * and analytics events as JSON entries through the virtual Emit. The status and delay start from
 * settings and can be changed later. Both LogEvent overloads meet in LogChecked, which applies the
 * vendor's event rules before emitting. One mutex guards the status, the delay, the worker pointer
 * and the record of warnings.
 */
#include "platform/services/FirebaseSandbox.h"

#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/core/Log.h"
#include "platform/services/Recorder.h"
#include "platform/services/VendorRules.h"

namespace hunt {
namespace {
using Entry = nlohmann::ordered_json;

Entry Begin(std::string_view type) {
  Entry e;
  e["service"] = "Firebase";
  e["type"] = type;
  return e;
}
}  // namespace

FirebaseSandbox::FirebaseSandbox(const std::string& dataFolder) : log_(dataFolder, "Firebase") {
  std::string name = Settings::GetString("analytics.firebase.dependencyStatus", "Available");
  if (auto status = ParseDependencyStatus(name)) {
    status_ = *status;
  } else {
    Log::Warning("Setting analytics.firebase.dependencyStatus: \"{}\" is not a dependency status; using Available",
                 name);
  }
  // Goes through the setter so that a negative setting is raised to 0 as well.
  SetCheckSeconds(Settings::GetDouble("analytics.firebase.checkSeconds", 0.5));
}

FirebaseSandbox::FirebaseSandbox() : FirebaseSandbox(Application::persistentDataPath()) {}

// The worker goes first: a check it is still answering may not outlive what it uses.
FirebaseSandbox::~FirebaseSandbox() { worker_.reset(); }

void FirebaseSandbox::Emit(const nlohmann::ordered_json& entry) {
  log_.Append(entry);
  Recorder::AnalyticsEvents().Record(nlohmann::json(entry));
}

void FirebaseSandbox::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> callback) {
  if (!callback) return;
  std::lock_guard lock(mutex_);
  // Created by the first check, so a client that never asks for one has no worker.
  if (!worker_) worker_ = std::make_unique<SandboxWorker>();
  // The status is copied now, so a later SetDependencyStatus affects new checks but not those
  // already scheduled.
  worker_->Schedule(checkSeconds_, [status = status_, callback = std::move(callback)] { callback(status); });
}

void FirebaseSandbox::SetDependencyStatus(DependencyStatus status) {
  std::lock_guard lock(mutex_);
  status_ = status;
}

void FirebaseSandbox::SetCheckSeconds(double seconds) {
  std::lock_guard lock(mutex_);
  // Written as >= so that NaN, which fails the comparison, also becomes 0.
  checkSeconds_ = seconds >= 0 ? seconds : 0;
}

void FirebaseSandbox::Tick(double seconds) {
  // The pointer is read under the lock but ticked after its release, so code run during the tick
  // can take mutex_ itself, as LogEvent does.
  SandboxWorker* worker;
  {
    std::lock_guard lock(mutex_);
    worker = worker_.get();
  }
  if (worker) worker->Tick(seconds);
}

std::size_t FirebaseSandbox::pendingChecks() const {
  std::lock_guard lock(mutex_);
  return worker_ ? worker_->pending() : 0;
}

nlohmann::ordered_json FirebaseSandbox::EventEntry(const std::string& name,
                                                   const std::vector<FirebaseParameter>* params) {
  Entry e = Begin("event");
  e["name"] = name;
  // A null pointer leaves "params" out, while an empty list writes it as {}.
  if (params) {
    Entry p = Entry::object();
    // Visiting keeps the value's own type, so text becomes a JSON string and numbers stay numbers.
    // A repeated name overwrites the earlier value.
    for (const auto& param : *params)
      std::visit([&](const auto& v) { p[param.name] = v; }, param.value);
    e["params"] = std::move(p);
  }
  return e;
}

void FirebaseSandbox::SetAnalyticsCollectionEnabled(bool enabled) {
  Entry e = Begin("collection");
  e["analytics"] = enabled;
  Emit(e);
}

void FirebaseSandbox::SetCrashlyticsCollectionEnabled(bool enabled) {
  Entry e = Begin("collection");
  e["crashlytics"] = enabled;
  Emit(e);
}

void FirebaseSandbox::LogEvent(const std::string& name) { LogChecked(name, nullptr); }

void FirebaseSandbox::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& params) {
  LogChecked(name, &params);
}

void FirebaseSandbox::LogChecked(const std::string& name, const std::vector<FirebaseParameter>* params) {
  Entry e = EventEntry(name, params);
  {
    std::lock_guard lock(mutex_);
    // The lock is for warned_, which calls share; it ends before Emit, so mutex_ is not held
    // during file work or an override. The entry is emitted whatever the rules find.
    vendor::MarkDropped(e, "Firebase", name, vendor::FirebaseEventProblem(name, params), warned_);
  }
  Emit(e);
}

}  // namespace hunt
