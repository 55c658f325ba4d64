/*
 * Follows the Firebase dependency check from the handler's Start to its answer on the main loop,
 * and what that answer allows. Until a successful answer has been applied, events are dropped with
 * a log line; after it, data collection is on and events reach the client. The answer is posted to
 * the main loop, so most tests need one Frame to ask and another to apply it. Later tests cover
 * failure statuses, several handlers, a handler destroyed while waiting, the sandbox's worker and
 * an absent service.
 */
#include "analytics/FirebaseHandler.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/core/Reflection.h"
#include "platform/services/FirebaseFake.h"
#include "platform/services/Services.h"
#include "support/TestWorld.h"

namespace hunt {
namespace {

using nlohmann::json;

// The tests reach the fake through the fixture's pointer, so they can set its status, hold back
// its answer and read what was sent.
class FirebaseHandlerTest : public test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The queue is shared by the whole process. An answer left over from an earlier test would run
    // in this one and would also spoil the check that exactly one task is pending.
    MainThread::Clear();
    Services::Set(firebase);
  }
  void TearDown() override {
    Services::Reset();
    TestWorld::TearDown();
  }
  // Each call creates a new object, whose handler wakes at once. The reference is good only until
  // that object is destroyed.
  FirebaseHandler& Make(const char* name = "Firebase") {
    return GameObject::Create(name).AddComponent<FirebaseHandler>();
  }
  // Repeats the logged wording exactly, with its space before the full stop, because the tests
  // search for this text.
  static std::string DropLine(const std::string& event) {
    return "cannot Log FireBase Event: " + event + " .Because firebase is not initialized Yet.";
  }

  std::shared_ptr<FirebaseFake> firebase = std::make_shared<FirebaseFake>();
};

// No frame has run yet, so the check has not even been asked for. The event is not queued for
// later; it is dropped and only the log line remains.
TEST_F(FirebaseHandlerTest, EventsBeforeTheCheckSucceedsAreDroppedWithTheLine) {
  FirebaseHandler& handler = Make();
  handler.Log_MyFireBase_Event("Selected_Level_3");
  EXPECT_TRUE(Logged(DropLine("Selected_Level_3")));
  EXPECT_TRUE(firebase->events.empty());
}

TEST_F(FirebaseHandlerTest, SuccessSwitchesCollectionOnAndThenSendsEvents) {
  FirebaseHandler& handler = Make();
  Frame();  // Start: the check is asked for; the answer is posted to the main loop
  EXPECT_EQ(firebase->checksRequested, 1);
  EXPECT_FALSE(handler.firebaseInitialized) << "the answer was applied before it reached the main loop";
  Frame();
  EXPECT_TRUE(handler.firebaseInitialized);
  EXPECT_EQ(handler.app.name, "[DEFAULT]");
  EXPECT_EQ(handler.dependencyStatus, DependencyStatus::UnavailableOther);  // the field is never updated
  // The whole list is compared: analytics is switched on before crashlytics, and nothing else is
  // sent on success.
  EXPECT_EQ(firebase->events,
            (std::vector<json>{{{"service", "Firebase"}, {"type", "collection"}, {"analytics", true}},
                               {{"service", "Firebase"}, {"type", "collection"}, {"crashlytics", true}}}));
  EXPECT_TRUE(Logged("Enabling data collection."));
  EXPECT_TRUE(Logged("Fire Base Is Configured Properly :- Available"));

  // Clears the collection entries only. The calls below are read from the separate logged list.
  firebase->events.clear();
  handler.Log_MyFireBase_Event("Selected_Level_3");
  // With a number the call logs "progress", without one "login". The 7 is not passed on: the only
  // parameter is percent, at 0.4.
  handler.LogFirebaseEvent(7);
  handler.LogFirebaseEvent();
  ASSERT_EQ(firebase->logged.size(), 3u);
  EXPECT_EQ(firebase->logged[0].name, "Selected_Level_3");
  EXPECT_TRUE(firebase->logged[0].params.empty());
  EXPECT_EQ(firebase->logged[1].name, "progress");
  ASSERT_EQ(firebase->logged[1].params.size(), 1u);
  EXPECT_EQ(firebase->logged[1].params[0].name, "percent");
  // std::get throws if the parameter holds another type, so this checks that the value was sent as
  // a double and not as an integer or text.
  EXPECT_EQ(std::get<double>(firebase->logged[1].params[0].value), 0.4);
  EXPECT_EQ(firebase->logged[2].name, "login");
}

TEST_F(FirebaseHandlerTest, AnyOtherStatusIsLoggedAndLeavesFirebaseOffForTheRun) {
  // Lists statuses other than Available. For each of them the handler must stay off and must not
  // switch collection on.
  const DependencyStatus failures[] = {
      DependencyStatus::UnavailableDisabled,   DependencyStatus::UnavailableInvalid,
      DependencyStatus::UnavailableMissing,    DependencyStatus::UnavailablePermission,
      DependencyStatus::UnavailableUpdaterequired, DependencyStatus::UnavailableUpdating,
      DependencyStatus::UnavailableOther,
  };
  for (DependencyStatus status : failures) {
    // The log, the events and the status are shared by all rounds, so they are set anew; otherwise
    // a line from the previous status could satisfy the check for this one.
    Log::ClearCapture();
    firebase->events.clear();
    firebase->status = status;
    FirebaseHandler& handler = Make();
    Frame();
    Frame();
    const std::string name(DependencyStatusName(status));
    EXPECT_TRUE(Logged("Could not resolve all Firebase dependencies: " + name)) << name;
    EXPECT_FALSE(handler.firebaseInitialized) << name;
    EXPECT_TRUE(firebase->events.empty()) << name << ": collection switched on";
    handler.LogFirebaseEvent(1);
    handler.Log_MyFireBase_Event("Game_Start");
    EXPECT_TRUE(Logged(DropLine("Game_Start"))) << name;
    EXPECT_TRUE(firebase->logged.empty()) << name;
    // Removes this round's handler before the next one is made, so that each status is tried with
    // a single live handler.
    GameObject::Destroy(&handler.gameObject());
    Frame();
  }
}

// The first handler to wake holds Instance. A second one neither replaces it nor inherits the
// place when it goes; only a handler that wakes while the place is empty takes it.
TEST_F(FirebaseHandlerTest, FirstHandlerStaysTheInstanceUntilDestroyed) {
  FirebaseHandler& first = Make("A");
  FirebaseHandler& second = Make("B");
  EXPECT_EQ(FirebaseHandler::Instance, &first);
  const TypeInfo* type = Reflection::Find("FirebaseHandler");
  ASSERT_NE(type, nullptr);
  // The reflection entry has to give the same object as the static pointer, since it is another
  // way to reach the instance.
  EXPECT_EQ(type->instance(), &first);
  Frame();
  EXPECT_EQ(FirebaseHandler::Instance, &first);

  GameObject::Destroy(&first.gameObject());
  Frame();
  EXPECT_EQ(FirebaseHandler::Instance, nullptr) << "a live newcomer took over";
  FirebaseHandler& third = Make("C");
  EXPECT_EQ(FirebaseHandler::Instance, &third);
  Frame();
  // A and B ask in the first frame and C in the last one, which makes three. Not being the
  // instance does not stop a handler from checking.
  EXPECT_EQ(firebase->checksRequested, 3) << "each handler starts its own check";
  (void)second;
}

TEST_F(FirebaseHandlerTest, HandlerDestroyedBeforeTheAnswerIsLeftAlone) {
  // Holds the answer back until CompleteDependencyChecks, which leaves time to destroy the handler
  // while its check is still open.
  firebase->answerAtOnce = false;
  FirebaseHandler& handler = Make();
  Frame();
  GameObject::Destroy(&handler.gameObject());
  Frame();
  // The answer now arrives for a handler that no longer exists. The callback has to notice this
  // and do nothing: no success line and no collection switched on.
  firebase->CompleteDependencyChecks();
  Frame();
  EXPECT_FALSE(Logged("Fire Base Is Configured Properly"));
  EXPECT_TRUE(firebase->events.empty());
}

// Repeats the success path with the sandbox, whose answer comes from a worker thread after a set
// time, here 0.5 s.
TEST_F(FirebaseHandlerTest, SandboxAnswerFromItsWorkerIsAppliedOnTheNextFrame) {
  auto sandbox = std::make_shared<FirebaseSandbox>(std::string());
  sandbox->SetCheckSeconds(0.5);
  // Registered as a FirebaseClient, while the test keeps the sandbox pointer because it needs
  // Tick.
  Services::Set(std::static_pointer_cast<FirebaseClient>(sandbox));
  FirebaseHandler& handler = Make();
  Frame();
  sandbox->Tick(0.5);  // the worker answers and posts; nothing of the handler is touched yet
  EXPECT_FALSE(handler.firebaseInitialized);
  // One pending task shows that the answer was posted and is waiting, so the flag above is false
  // for the right reason.
  EXPECT_EQ(MainThread::pending(), 1u);
  Frame();
  EXPECT_TRUE(handler.firebaseInitialized);
}

TEST_F(FirebaseHandlerTest, MissingServiceIsSkipped) {
  Services::Reset();
  FirebaseHandler& handler = Make();
  Frame();
  Frame();
  // These are called directly because, without a check to succeed, the handler would not reach
  // them by itself. They must cope with an absent service.
  handler.InitializeAnalytics();
  handler.InitializeCrashAnalytics();
  EXPECT_FALSE(handler.firebaseInitialized);
}

}  // namespace
}  // namespace hunt
