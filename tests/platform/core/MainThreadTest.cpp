/*
 * Checks that callables made by MainThread::Bind carry a call from a worker thread to the main
 * thread, where it runs in the next frame of the engine that was current at binding. Each test
 * binds Listener::Heard, calls it, runs frames and compares the lines that arrived in the
 * fixture's vector. Calls whose listener or engine has gone must vanish without a trace.
 */
#include "platform/core/MainThread.h"

#include <gmock/gmock.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records each call as a line in a vector it doesn't own, so the record can still be read after
// the listener is destroyed.
class Listener : public Component {
  HUNT_COMPONENT(Listener)
 public:
  void Heard(const std::string& who, int round, const std::string& text) {
    heard->push_back(who + " " + std::to_string(round) + " " + text);
    // The extra line breaks the exact list the tests expect, so a call on the wrong thread fails
    // them.
    if (!MainThread::IsMainThread()) heard->push_back("off the main thread");
  }
  std::vector<std::string>* heard = nullptr;  // the test's, so it outlives the listener
};

class MainThreadBindTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    object = &GameObject::Create("Listener");
    listener = &object->AddComponent<Listener>();
    listener->heard = &heard;
  }
  void TearDown() override {
    // Leftover calls are dropped while the world still exists, so none is carried into the next
    // test.
    MainThread::Clear();
    TestWorld::TearDown();
  }
  std::vector<std::string> heard;
  GameObject* object = nullptr;
  Listener* listener = nullptr;
};

TEST_F(MainThreadBindTest, ACallFromAWorkerRunsOnTheMainThreadAtTheNextFrameWithCopiesOfItsArguments) {
  std::string who = "worker";
  auto hear = MainThread::Bind(listener, &Listener::Heard, who);
  who = "changed after binding";
  std::thread worker([&] {
    for (int round = 1; round <= 2; ++round) {
      // Round 1 gives 40 times 'b' and round 2 gives 40 times 'c', so a call that kept a reference
      // instead of a copy couldn't show the right text.
      std::string text(40, static_cast<char>('a' + round));  // on the worker's stack, gone before the frame
      hear(round, text);
    }
  });
  // Joining first means the worker has finished posting, so heard and the queue are read without a
  // race.
  worker.join();
  EXPECT_THAT(heard, IsEmpty()) << "nothing runs on the worker";
  Frame();
  EXPECT_THAT(heard, ElementsAre("worker 1 " + std::string(40, 'b'), "worker 2 " + std::string(40, 'c')));
}

TEST_F(MainThreadBindTest, ACallIsDroppedWhenItsObjectDiedBeforeTheQueueRan) {
  auto hear = MainThread::Bind(Ref<Listener>(listener), &Listener::Heard, std::string("late"));
  hear(0, "alive");
  Frame();
  GameObject::Destroy(object);
  // Posted while the listener still lives; the frame that runs this frees it, the next one drains the call.
  MainThread::Post([hear] { hear(1, "posted alive"); });
  Frame();
  Frame();
  hear(2, "posted dead");
  Frame();
  EXPECT_THAT(heard, ElementsAre("late 0 alive"));
  // Dropped calls leave the queue too; they aren't kept for a later try.
  EXPECT_EQ(MainThread::pending(), 0u);
}

TEST_F(MainThreadBindTest, BindOrCallRunsAtOnceOnTheMainThreadAndPostsFromOthers) {
  auto hear = MainThread::BindOrCall(listener, &Listener::Heard, std::string("main"));
  hear(1, "direct");
  EXPECT_THAT(heard, ElementsAre("main 1 direct"));
  std::thread worker([&] { hear(2, "posted"); });
  worker.join();
  // Still only the direct call: the worker's one waits for the frame.
  EXPECT_EQ(heard.size(), 1u);
  Frame();
  EXPECT_THAT(heard, ElementsAre("main 1 direct", "main 2 posted"));
}

TEST_F(MainThreadBindTest, ACallGoesToTheEngineThatWasRunningAtBindingAndIsDroppedOnceItEnded) {
  auto hear = MainThread::Bind(listener, &Listener::Heard, std::string("outer"));
  {
    Engine inner;
    std::thread worker([&] { hear(1, "while an inner engine runs"); });
    worker.join();
    EXPECT_EQ(MainThread::pending(), 0u) << "not the inner engine's queue";
    // Draining the inner queue must not run the outer call, which was bound before this engine
    // existed.
    inner.Tick(1.0 / 60);
    auto innerHear = MainThread::Bind(listener, &Listener::Heard, std::string("inner"));
    // Bind queues even when called on the main thread, so this call is still waiting when the
    // inner engine ends, and it goes with it.
    innerHear(2, "to an engine about to end");
  }
  // With the inner engine gone, pending() counts the outer queue again, which holds the worker's
  // call alone.
  EXPECT_EQ(MainThread::pending(), 1u);
  Frame();
  EXPECT_THAT(heard, ElementsAre("outer 1 while an inner engine runs"));
}

}  // namespace
}  // namespace hunt::test
