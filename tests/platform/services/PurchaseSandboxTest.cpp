/*
 * Follows purchases through the sandbox from request to answer. An answer passes two stages: Tick
 * brings it to its simulated time and posts it to the main-thread queue, and Frame then runs it,
 * so a test needs both calls in that order before it looks at answers. Completed purchases are
 * also checked in the shared Recorder, which is cleared around each test.
 */
#include "platform/services/PurchaseSandbox.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/services/Recorder.h"
#include "support/TestWorld.h"

namespace hunt {
namespace {

class PurchaseSandboxTest : public test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Recorder::AnalyticsEvents().Clear();
  }
  void TearDown() override {
    Recorder::AnalyticsEvents().Clear();
    TestWorld::TearDown();
  }

  // Buys `item`; its answer is appended to `answers` when it reaches the main loop.
  void Buy(PurchaseSandbox& sandbox, const std::string& item) {
    sandbox.Purchase(item, [this, item](PurchaseResult r) { answers.push_back(item + ":" + std::string(PurchaseResultName(r))); });
  }

  std::vector<std::string> answers;
};

TEST_F(PurchaseSandboxTest, AnswersAfterItsLatencyOnTheMainLoopAndRecordsThePurchase) {
  PurchaseSandbox sandbox(0.5);
  Buy(sandbox, "Shop_Pack1");
  sandbox.Tick(0.4);
  Frame();
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(sandbox.pending(), 1u);

  sandbox.Tick(0.1);
  EXPECT_TRUE(answers.empty());  // delivered to the main-thread queue, not run on the worker
  Frame();
  EXPECT_EQ(answers, std::vector<std::string>{"Shop_Pack1:completed"});
  const std::vector<nlohmann::json> recorded = Recorder::AnalyticsEvents().Take();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0], nlohmann::json::parse(
                             R"({"service":"Purchases","type":"purchase","itemId":"Shop_Pack1","result":"completed"})"));
}

TEST_F(PurchaseSandboxTest, SetNextDecidesOnlyTheNextPurchase) {
  struct Case {
    PurchaseResult next;
    const char* first;
  };
  for (const Case c : {Case{PurchaseResult::Failed, "A:failed"}, Case{PurchaseResult::Cancelled, "A:cancelled"},
                       Case{PurchaseResult::Completed, "A:completed"}}) {
    SCOPED_TRACE(c.first);
    answers.clear();
    // With no latency both purchases are due at the same Tick, and their answers must keep the
    // order in which they were asked.
    PurchaseSandbox sandbox(0);
    sandbox.SetNext(c.next);
    EXPECT_EQ(sandbox.next(), c.next);
    Buy(sandbox, "A");
    // The chosen result is used up when the purchase is asked for, not when it is answered, so
    // next is back to Completed before any Tick.
    EXPECT_EQ(sandbox.next(), PurchaseResult::Completed);
    Buy(sandbox, "B");
    sandbox.Tick(0);
    Frame();
    EXPECT_EQ(answers, (std::vector<std::string>{c.first, "B:completed"}));
  }
}

TEST_F(PurchaseSandboxTest, APurchaseOpenWhenTheSandboxGoesIsDropped) {
  {
    PurchaseSandbox sandbox(1);
    Buy(sandbox, "Remove_Ads");
    sandbox.Tick(0.5);
  }
  // Moves well past the 1 s latency, of which 0.5 s had gone by. The dropped purchase must be
  // neither answered nor recorded.
  Advance(2);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(Recorder::AnalyticsEvents().Take().empty());
}

}  // namespace
}  // namespace hunt
