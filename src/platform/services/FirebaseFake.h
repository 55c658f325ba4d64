#pragma once
// Firebase for unit tests: keeps the entries the sandbox would record, in `events`, and the events with
// their parameters in order, in `logged`. No threads: the dependency check answers on the caller's
// thread, at once (`answerAtOnce`) or when CompleteDependencyChecks is called.
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/services/FirebaseSandbox.h"

namespace hunt {

class FirebaseFake : public FirebaseSandbox {
 public:
  struct Logged {
    std::string name;
    std::vector<FirebaseParameter> params;
  };

  FirebaseFake() : FirebaseSandbox(std::string()) {}

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> callback) override {
    ++checksRequested;
    if (answerAtOnce) callback(status);
    else waiting.push_back(std::move(callback));
  }
  void LogEvent(const std::string& name) override {
    logged.push_back({name, {}});
    FirebaseSandbox::LogEvent(name);
  }
  void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& params) override {
    logged.push_back({name, params});
    FirebaseSandbox::LogEvent(name, params);
  }
  // Answers every waiting check with `status`.
  void CompleteDependencyChecks() {
    auto callbacks = std::exchange(waiting, {});
    for (auto& c : callbacks) c(status);
  }

  DependencyStatus status = DependencyStatus::Available;
  bool answerAtOnce = true;
  int checksRequested = 0;
  std::vector<std::function<void(DependencyStatus)>> waiting;
  // e.g. {"service":"Firebase","type":"event","name":"Selected_Level_3"},
  // {"service":"Firebase","type":"collection","analytics":true}.
  std::vector<nlohmann::json> events;
  std::vector<Logged> logged;

 protected:
  void Emit(const nlohmann::ordered_json& entry) override { events.emplace_back(entry); }
};

}  // namespace hunt
