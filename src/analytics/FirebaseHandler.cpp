/*
 * Prepares Firebase at start-up and sends the game's events to it. Start asks the client for its
 * dependency check, the answer is posted to the main loop, and OnDependencyCheck then stores the
 * app, switches collection on and sets firebaseInitialized. That flag is the gate
 * Log_MyFireBase_Event and the "progress" event test before sending. The client is fetched again
 * for each step, and a missing one makes the step do nothing.
 */
#include "analytics/FirebaseHandler.h"

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Reflection.h"
#include "platform/services/Services.h"

namespace hunt {

FirebaseHandler* FirebaseHandler::Instance = nullptr;

namespace {
FirebaseClient* Client() {
  FirebaseClient* client = Services::firebase();
  static LogOnce missing;
  if (!client) missing.Warning("Firebase is not available; its set-up and events are skipped");
  return client;
}
}  // namespace

void FirebaseHandler::Awake() {
  // A second handler does not take over Instance, but its own Start still runs and requests a
  // check for itself.
  if (!Instance) Instance = this;
}

void FirebaseHandler::Start() { ConfigFireBase(); }

void FirebaseHandler::OnDestroy() {
  // Only the registered handler clears the pointer, so destroying a duplicate leaves the first one
  // reachable.
  if (Instance == this) Instance = nullptr;
}

void FirebaseHandler::ConfigFireBase() {
  FirebaseClient* client = Client();
  if (!client) return;
  // The answer comes on the client's worker thread: it only crosses to the main loop, where this handler
  // may since have been destroyed.
  client->CheckAndFixDependenciesAsync([self = Ref<FirebaseHandler>(this)](DependencyStatus status) {
    MainThread::Post([self, status] {
      if (FirebaseHandler* handler = self.get()) handler->OnDependencyCheck(status);
    });
  });
}

void FirebaseHandler::OnDependencyCheck(DependencyStatus status) {
  // A failed check leaves the flag as it was and nothing is retried here; ConfigFireBase can be
  // called again to ask anew.
  if (status != DependencyStatus::Available) {
    Log::Error("Could not resolve all Firebase dependencies: {}", DependencyStatusName(status));
    return;
  }
  FirebaseClient* client = Client();
  if (!client) return;
  app = client->DefaultInstance();
  InitializeAnalytics();
  client->SetCrashlyticsCollectionEnabled(true);
  Log::Info("Fire Base Is Configured Properly :- {}", DependencyStatusName(status));
  // Set last, so gated events pass only after the app is stored and both kinds of collection have
  // been switched on.
  firebaseInitialized = true;
}

void FirebaseHandler::InitializeAnalytics() {
  Log::Info("Enabling data collection.");
  if (FirebaseClient* client = Client()) client->SetAnalyticsCollectionEnabled(true);
}

void FirebaseHandler::InitializeCrashAnalytics() {
  if (FirebaseClient* client = Client()) client->SetCrashlyticsCollectionEnabled(true);
}

void FirebaseHandler::Log_MyFireBase_Event(const std::string& EventName) {
  if (!firebaseInitialized) {
    Log::Info("cannot Log FireBase Event: " + EventName + " .Because firebase is not initialized Yet.");
    return;
  }
  if (FirebaseClient* client = Client()) client->LogEvent(EventName);
}

void FirebaseHandler::LogFirebaseEvent() {
  if (FirebaseClient* client = Client()) client->LogEvent("login");
}

// The unnamed int only selects this overload. Before Firebase is ready the event is dropped
// silently, without the log line that Log_MyFireBase_Event writes.
void FirebaseHandler::LogFirebaseEvent(int) {
  if (!firebaseInitialized) return;
  if (FirebaseClient* client = Client()) client->LogEvent("progress", {{"percent", 0.4}});
}

// The two LogFirebaseEvent overloads are registered under one name; the casts are needed because
// the address of an overloaded method is otherwise ambiguous.
HUNT_REFLECT(FirebaseHandler) {
  r.Instance(&FirebaseHandler::Instance)
      .Field("dependencyStatus", &FirebaseHandler::dependencyStatus)
      .Field("firebaseInitialized", &FirebaseHandler::firebaseInitialized)
      .Property("app", [](FirebaseHandler& h) { return h.app.name; })
      .Op("Log_MyFireBase_Event", &FirebaseHandler::Log_MyFireBase_Event)
      .Op("ConfigFireBase", &FirebaseHandler::ConfigFireBase)
      .Op("InitializeAnalytics", &FirebaseHandler::InitializeAnalytics)
      .Op("InitializeCrashAnalytics", &FirebaseHandler::InitializeCrashAnalytics)
      .Op("LogFirebaseEvent", static_cast<void (FirebaseHandler::*)()>(&FirebaseHandler::LogFirebaseEvent))
      .Op("LogFirebaseEvent", static_cast<void (FirebaseHandler::*)(int)>(&FirebaseHandler::LogFirebaseEvent));
}

}  // namespace hunt
