#pragma once
// Firebase set-up and the game's Firebase events. On its first frame the handler asks the Firebase
// client for its dependency check; the answer comes on the client's worker thread and is handed to the
// main loop before any field is touched. Until the check has succeeded, events are dropped with a log
// line (never queued).
#include <string>

#include "platform/core/Component.h"
#include "platform/services/FirebaseClient.h"

namespace hunt {

class FirebaseHandler : public Component {
  HUNT_COMPONENT_NOCOPY(FirebaseHandler)

 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Logs the event without parameters once Firebase is ready; before that, drops it with a log line.
  void Log_MyFireBase_Event(const std::string& EventName);
  // Requests the dependency check; the result is applied on the main loop.
  void ConfigFireBase();
  // Logs "Enabling data collection." and switches analytics collection on.
  void InitializeAnalytics();
  // Switches Crashlytics collection on.
  void InitializeCrashAnalytics();
  // Firebase's predefined login event ("login").
  void LogFirebaseEvent();
  // "progress" with "percent" = 0.4 once ready (the argument is not used).
  void LogFirebaseEvent(int num);

  // The first live handler; a later one takes the place only once the earlier has been destroyed.
  static FirebaseHandler* Instance;

  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
  bool firebaseInitialized = false;
  FirebaseApp app;

 private:
  // The check's answer, on the main loop.
  void OnDependencyCheck(DependencyStatus status);
};

}  // namespace hunt
