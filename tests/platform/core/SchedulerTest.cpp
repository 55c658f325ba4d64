/*
 * Exercises timed calls and coroutines through a component that keeps a record of what ran: a
 * counter for the call made by name and a list of strings for the coroutines. SetUp puts a new
 * Timed on an object before each test. A test then starts something on it, moves time on with
 * Advance or Frame, and compares the record with what should have run by then. Times are chosen a
 * little before and a little after each deadline, so that the length of a frame does not decide
 * the result.
 */
#include "platform/core/Scheduler.h"

#include <gmock/gmock.h>

#include <stdexcept>

#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;

class Timed : public Component {
  HUNT_COMPONENT(Timed)
 public:
  int WaitforSceneLoadCalls = 0;
  void WaitforSceneLoad() { ++WaitforSceneLoadCalls; }
  std::vector<std::string> trace;

  // Goes through a game-time wait, a real-time wait and an awaited routine, with an entry after
  // each, so the last entry in `trace` tells which wait it is held at.
  Routine Steps() {
    trace.push_back("begin");
    co_await WaitForSeconds(1);
    trace.push_back("after 1s");
    co_await WaitForSecondsRealtime(1);
    trace.push_back("after 1 real s");
    co_await Child();
    trace.push_back("after child");
  }
  // The wait in the middle matters: "after child" may follow only when the child has finished, not
  // when it first suspends.
  Routine Child() {
    trace.push_back("child");
    co_await NextFrame();
    trace.push_back("child end");
  }
  // Has no end of its own, so it runs until it is stopped, deactivated or destroyed. The entry
  // comes before the wait, so starting it adds one tick at once.
  Routine Forever() {
    for (;;) {
      trace.push_back("tick");
      co_await WaitForSeconds(0.5);
    }
  }
  // Waits a frame first, so the exception leaves a later resume and not the StartCoroutine call.
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
  Routine StopsItself() {
    trace.push_back("before");
    co_await NextFrame();
    // The name must match the one the test passes to StartCoroutine, or nothing would be stopped
    // and "never" would be recorded.
    StopCoroutine("self");
    trace.push_back("still runs to its next wait");
    co_await NextFrame();
    trace.push_back("never");
  }
};

// Makes the method known under the string that the two-argument Invoke is given; a name without
// such an entry is logged and schedules nothing.
HUNT_REFLECT(Timed) { r.Op("WaitforSceneLoad", &Timed::WaitforSceneLoad); }

class SchedulerTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    timed = &GameObject::Create("T").AddComponent<Timed>();
  }
  // Belongs to its game object, not to the fixture, so a test that destroys the object must not
  // use this pointer afterwards.
  Timed* timed = nullptr;
};

TEST_F(SchedulerTest, InvokeByNameFiresOnceAfterItsDelayOfGameTime) {
  timed->Invoke("WaitforSceneLoad", 3);
  EXPECT_TRUE(timed->IsInvoking("WaitforSceneLoad"));
  Advance(2.9);
  EXPECT_EQ(timed->WaitforSceneLoadCalls, 0);
  // 2.9 + 0.2 = 3.1 s, just past the delay of 3.
  Advance(0.2);
  EXPECT_EQ(timed->WaitforSceneLoadCalls, 1);
  EXPECT_FALSE(timed->IsInvoking("WaitforSceneLoad"));
  Advance(5);
  EXPECT_EQ(timed->WaitforSceneLoadCalls, 1);
}

TEST_F(SchedulerTest, TimeScaleStretchesAndPauseHoldsTimedCalls) {
  int fired = 0;
  timed->Invoke("x", 1, [&] { ++fired; });
  Time::SetTimeScale(0);
  Advance(10);
  EXPECT_EQ(fired, 0);
  Time::SetTimeScale(0.1f);
  // The ten paused seconds added nothing, and 9.5 s at 0.1 is 0.95 s of game time. The next 0.6 s
  // brings it to 1.01, past the delay of 1.
  Advance(9.5);
  EXPECT_EQ(fired, 0) << "at 0.1 one second of game time takes ten";
  Advance(0.6);
  EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, InvokeAtZeroDelayWaitsWhilePaused) {
  int fired = 0;
  Time::SetTimeScale(0);
  // A delay of zero still does not run in place: the call is queued and needs a frame in which
  // game time moves.
  timed->Invoke("x", 0, [&] { ++fired; });
  Advance(1);
  EXPECT_EQ(fired, 0);
  Time::SetTimeScale(1);
  Frame();
  EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, InvokeRepeatingFiresFirstThenEveryPeriodUntilCancelled) {
  std::vector<double> at;
  timed->InvokeRepeating("ShowPanelAfterTime", 30, 35, [&] { at.push_back(Time::time()); });
  // Calls fall at 30, 30 + 35 = 65 and 100, so 101 s holds three of them; the next would be at
  // 135.
  Advance(101);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[0], 30, 0.02);
  EXPECT_NEAR(at[1], 65, 0.02);
  EXPECT_NEAR(at[2], 100, 0.02);
  timed->CancelInvoke("ShowPanelAfterTime");
  EXPECT_FALSE(timed->IsInvoking());
  // Runs to 141 s, past the 135 at which a fourth call would have come.
  Advance(40);
  EXPECT_EQ(at.size(), 3u);
}

TEST_F(SchedulerTest, UnknownOperationNamesAreLoggedAndScheduleNothing) {
  timed->Invoke("NoSuchStep", 1);
  EXPECT_FALSE(timed->IsInvoking());
  EXPECT_TRUE(Logged("NoSuchStep"));
}

TEST_F(SchedulerTest, TimedCallsDieWithTheirComponent) {
  int fired = 0;
  timed->Invoke("x", 1, [&] { ++fired; });
  GameObject::Destroy(&timed->gameObject());
  Advance(2);
  EXPECT_EQ(fired, 0);
  // The entry itself must be gone, not just skipped when it falls due.
  EXPECT_EQ(engine->scheduler().invokeCount(), 0u);
}

TEST_F(SchedulerTest, CallsScheduledFromACallWaitForTheNextFrame) {
  int inner = 0;
  // Both delays are zero. If the inner call ran in the same pass, a call that schedules itself
  // again at zero delay could keep a frame from ending.
  timed->Invoke("outer", 0, [&] { timed->Invoke("inner", 0, [&] { ++inner; }); });
  Frame();
  EXPECT_EQ(inner, 0);
  Frame();
  EXPECT_EQ(inner, 1);
}

TEST_F(SchedulerTest, CoroutineRunsToItsFirstWaitAtOnceThenFollowsItsWaits) {
  timed->StartCoroutine("Steps", timed->Steps());
  // No frame has run yet: StartCoroutine itself carries the body to its first co_await.
  EXPECT_THAT(timed->trace, ElementsAre("begin"));
  Time::SetTimeScale(0.5f);
  // 1.5 s at half speed is 0.75 s of game time; 0.6 s more makes 2.1 s, or 1.05.
  Advance(1.5);
  EXPECT_THAT(timed->trace, ElementsAre("begin")) << "1 s of game time at half speed takes 2 s";
  Advance(0.6);
  EXPECT_THAT(timed->trace, ElementsAre("begin", "after 1s"));
  Time::SetTimeScale(0);
  // The real-time wait began about 0.1 s before the end of the last Advance, so this reaches about
  // 0.9 s of it. The next 0.3 s completes it and leaves frames for the child's own wait.
  Advance(0.8);
  EXPECT_THAT(timed->trace, ElementsAre("begin", "after 1s"));
  Advance(0.3);
  EXPECT_THAT(timed->trace, ElementsAre("begin", "after 1s", "after 1 real s", "child", "child end", "after child"))
      << "real-time waits ignore the pause; an awaited routine runs inline";
  EXPECT_FALSE(timed->IsCoroutineRunning("Steps"));
}

TEST_F(SchedulerTest, StopCoroutineByNameAndDeactivationStopTheSequence) {
  timed->StartCoroutine("Forever", timed->Forever());
  Advance(1.01);
  // Ticks at 0, 0.5 and 1.0 s; the extra 0.01 s lets the last one in.
  EXPECT_EQ(timed->trace.size(), 3u);
  timed->StopCoroutine("Forever");
  Advance(1);
  EXPECT_EQ(timed->trace.size(), 3u);
  timed->StartCoroutine("Forever", timed->Forever());
  timed->gameObject().SetActive(false);
  EXPECT_FALSE(timed->IsCoroutineRunning("Forever"));
  timed->gameObject().SetActive(true);
  Advance(1);
  // Three ticks from the first run and the one that the second start recorded before the object
  // was deactivated.
  EXPECT_EQ(timed->trace.size(), 4u) << "reactivation does not resume it";
}

TEST_F(SchedulerTest, CoroutineOnInactiveObjectIsRefused) {
  timed->gameObject().SetActive(false);
  // An id of 0 means refused. The empty trace also shows that calling Forever() does not run its
  // body; starting it does.
  EXPECT_EQ(timed->StartCoroutine("Forever", timed->Forever()), 0u);
  EXPECT_TRUE(timed->trace.empty());
  EXPECT_TRUE(Logged("inactive"));
}

TEST_F(SchedulerTest, ACoroutineMayStopItselfAndOneThatThrowsIsLoggedAndEnded) {
  timed->StartCoroutine("self", timed->StopsItself());
  Advance(0.1);
  // Stopping from inside does not cut the running code short: it goes on to its next co_await and
  // is not resumed from there.
  EXPECT_THAT(timed->trace, ElementsAre("before", "still runs to its next wait"));
  timed->StartCoroutine("bad", timed->Throws());
  Frame();
  EXPECT_FALSE(timed->IsCoroutineRunning("bad"));
  EXPECT_TRUE(Logged("boom"));
}

TEST_F(SchedulerTest, WaitUntilAndWaitForCoroutine) {
  bool flag = false;
  std::vector<std::string> trace;
  struct Waiter {
    // The parameters live in the coroutine frame, here as references, so `flag` and `trace` must
    // outlast the routine.
    static Routine Run(bool& f, std::vector<std::string>& t, std::uint64_t other) {
      co_await WaitUntil([&f] { return f; });
      t.push_back("flag");
      co_await WaitForCoroutine(other);
      t.push_back("other done");
    }
  };
  std::uint64_t forever = timed->StartCoroutine("Forever", timed->Forever());
  timed->StartCoroutine("wait", Waiter::Run(flag, trace, forever));
  Advance(0.5);
  EXPECT_TRUE(trace.empty());
  flag = true;
  Frame();
  EXPECT_THAT(trace, ElementsAre("flag"));
  // Being stopped counts as done for whoever waits on a coroutine; Forever would not finish
  // otherwise.
  timed->StopCoroutine("Forever");
  Frame();
  EXPECT_THAT(trace, ElementsAre("flag", "other done"));
}

TEST_F(SchedulerTest, DestroyingTheOwnerFreesItsCoroutineFrames) {
  timed->StartCoroutine("Steps", timed->Steps());
  timed->StartCoroutine("Forever", timed->Forever());
  GameObject::Destroy(&timed->gameObject());
  Frame();
  EXPECT_EQ(engine->scheduler().coroutineCount(), 0u);
  Advance(3);  // nothing resumes into freed memory (ASan would tell)
}

}  // namespace
}  // namespace hunt::test
