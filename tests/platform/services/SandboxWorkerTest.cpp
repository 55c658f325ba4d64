/*
 * Drives sandbox workers with hand-made time and checks what ran, when and on which thread. Tasks
 * append to a Trace from the worker's thread and the test empties it after a tick, so an
 * expectation sees just what ran since the last look. Time moves by Tick on one worker or by
 * TickSandboxes on the registered ones, and the expectations depend on both returning after the
 * due tasks have finished.
 */
#include "platform/services/SandboxWorker.h"

#include <gmock/gmock.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/SandboxClock.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the worker ran, in order; written on the worker, read by the test after Tick returned.
struct Trace {
  std::mutex mutex;
  std::vector<std::string> items;
  void Add(std::string s) {
    std::lock_guard lock(mutex);
    items.push_back(std::move(s));
  }
  // Hands over the list and leaves an empty one, so what an earlier tick ran cannot show up in a
  // later expectation.
  std::vector<std::string> Take() {
    std::lock_guard lock(mutex);
    return std::exchange(items, {});
  }
};

TEST(SandboxWorker, RunsDueWorkInDueThenScheduleOrderOnlyWhenTicked) {
  SandboxWorker worker;
  Trace trace;
  // b goes in before a though it is due later, and b and c share a due time, so both due order and
  // the tie-break by schedule order show.
  worker.Schedule(0.5, [&] { trace.Add("b@0.5"); });
  worker.Schedule(0.2, [&] { trace.Add("a@0.2"); });
  worker.Schedule(0.5, [&] { trace.Add("c@0.5"); });
  worker.Schedule(0, [&] { trace.Add("now"); });

  // Nothing runs between ticks, however long the test waits.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_THAT(trace.Take(), IsEmpty());

  worker.Tick(0.1);
  EXPECT_THAT(trace.Take(), ElementsAre("now")) << "Tick returns once what was due has run";
  worker.Tick(0.1);
  EXPECT_THAT(trace.Take(), ElementsAre("a@0.2"));
  // Time adds up as 0.1, 0.2, 0.49 and 0.5, so this tick stops just short of the two tasks due at
  // 0.5.
  worker.Tick(0.29);
  EXPECT_THAT(trace.Take(), IsEmpty()) << "0.49 s is not yet 0.5 s";
  worker.Tick(0.01);
  EXPECT_THAT(trace.Take(), ElementsAre("b@0.5", "c@0.5"));
  EXPECT_EQ(worker.pending(), 0u);
}

TEST(SandboxWorker, RunsWorkOnItsOwnThreadAndWorkItSchedulesDueNowInTheSameTick) {
  SandboxWorker worker;
  Trace trace;
  // Written on the worker without a lock; reading it below relies on Tick having waited for the
  // task.
  std::thread::id ranOn;
  worker.Schedule(0, [&] {
    ranOn = std::this_thread::get_id();
    trace.Add("first");
    worker.Schedule(0, [&] { trace.Add("chained"); });
    worker.Schedule(1, [&] { trace.Add("later"); });
  });
  worker.Tick(0);
  EXPECT_THAT(trace.Take(), ElementsAre("first", "chained"));
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_EQ(worker.pending(), 1u);
}

TEST(SandboxWorker, DestructionDropsWorkNotYetDueAndReleasesIt) {
  auto held = std::make_shared<int>(1);
  std::weak_ptr<int> watch = held;
  {
    SandboxWorker worker;
    worker.Schedule(10, [held] { FAIL() << "not due"; });
    // The closure's copy is now the sole owner of the int, so watch expires only if the worker
    // destroys the task it never ran.
    held.reset();
    worker.Tick(1);
  }
  EXPECT_TRUE(watch.expired());
}

TEST(SandboxWorker, NegativeDelaysAndTicksCountAsZero) {
  SandboxWorker worker;
  std::atomic<int> ran{0};
  worker.Schedule(-5, [&] { ++ran; });
  worker.Tick(-1);
  EXPECT_EQ(ran, 1);
  EXPECT_DOUBLE_EQ(worker.now(), 0);
}

TEST(SandboxClock, TickSandboxesAdvancesEveryRegisteredWorkerAndForgetsDestroyedOnes) {
  // Registration is process-wide, so counts are compared with what was there before.
  const int before = SandboxClock::count();
  Trace trace;
  auto first = std::make_unique<SandboxWorker>();
  auto second = std::make_unique<SandboxWorker>();
  EXPECT_EQ(SandboxClock::count(), before + 2);
  first->Schedule(0.25, [&] { trace.Add("first"); });
  second->Schedule(0.25, [&] { trace.Add("second"); });

  TickSandboxes(0.2);
  EXPECT_THAT(trace.Take(), IsEmpty());
  TickSandboxes(0.05);
  EXPECT_THAT(trace.Take(), ElementsAre("first", "second")) << "registration order";

  first.reset();
  EXPECT_EQ(SandboxClock::count(), before + 1);
  TickSandboxes(1);  // must not reach the destroyed worker
  EXPECT_DOUBLE_EQ(second->now(), 1.25);
}

TEST(SandboxClock, AWorkerTaskMayStartAnotherSandboxDuringATick) {
  SandboxWorker worker;
  std::unique_ptr<SandboxWorker> made;
  worker.Schedule(0, [&] { made = std::make_unique<SandboxWorker>(); });
  TickSandboxes(0);  // hangs if registering waited for the tick under way
  ASSERT_NE(made, nullptr);
  made->Schedule(0, [] {});
  TickSandboxes(0);
  EXPECT_EQ(made->pending(), 0u) << "ticked from the next TickSandboxes on";
}

}  // namespace
}  // namespace hunt::test
