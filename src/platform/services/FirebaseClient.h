#pragma once
// Firebase Analytics and Crashlytics as the game sees them: the dependency check that must succeed before
// anything else, the two collection switches and analytics events with or without parameters.
// The check's callback comes on a worker thread of the client, like the real SDK's; every other call is
// made from the main thread. Implemented by FirebaseSandbox (the embedded default) and FirebaseFake.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hunt {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

// "Available", "UnavailableDisabled", ... (the enumerator's own name).
std::string_view DependencyStatusName(DependencyStatus status);
// The status with that exact name, or nothing.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

// One named event parameter: text, a floating-point number or an integer.
struct FirebaseParameter {
  std::string name;
  std::variant<std::string, double, long long> value;
};

// The handle of a Firebase app; the game only keeps the default one.
struct FirebaseApp {
  std::string name;  // "[DEFAULT]" for the default app
};

class FirebaseClient {
 public:
  virtual ~FirebaseClient() = default;

  // Checks (and where it can, fixes) the SDK's dependencies; `callback` is called once, on a worker
  // thread, with the result. Handlers must hand the result to the main loop (MainThread::Post).
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> callback) = 0;
  // The default app [valid once the check has answered Available].
  virtual FirebaseApp DefaultInstance() const = 0;
  // Switches analytics collection on or off.
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  // An analytics event without parameters.
  virtual void LogEvent(const std::string& name) = 0;
  // An analytics event with parameters [params: in the order given].
  virtual void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& params) = 0;
  // Switches Crashlytics collection on or off.
  virtual void SetCrashlyticsCollectionEnabled(bool enabled) = 0;
};

}  // namespace hunt
