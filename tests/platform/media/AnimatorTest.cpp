/*
 * Checks that an Animator records the requests made to it and keeps the parameter values they set.
 * Tests call the setters, then compare the history, flattened to text by Calls, and read
 * parameters, triggers and the current state back. The history has a size limit, while the call
 * count does not stop there.
 */
#include "platform/media/Animator.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;

class AnimatorTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    animator = &GameObject::Create("Deer").AddComponent<Animator>();
  }
  // Turns each history entry into "kind name value" so a whole sequence compares in one assertion.
  // std::to_string prints six decimals, so true becomes 1.000000, and SetSpeed, which has no name,
  // leaves two blanks in a row.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const auto& c : animator->history())
      out.push_back(std::string(Animator::KindName(c.kind)) + " " + c.name + " " + std::to_string(c.value));
    return out;
  }
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, RecordsEveryRequestInOrderAndKeepsTheParameters) {
  animator->SetBool("Run", true);
  animator->SetFloat("Speed", 2.5f);
  animator->SetInteger("Death", 3);
  animator->SetTrigger("Hit");
  animator->Play("Idle");
  animator->SetSpeed(0.5f);
  animator->SetBool("Run", false);
  EXPECT_THAT(Calls(), ElementsAre("SetBool Run 1.000000", "SetFloat Speed 2.500000", "SetInteger Death 3.000000",
                                   "SetTrigger Hit 0.000000", "Play Idle 0.000000", "SetSpeed  0.500000",
                                   "SetBool Run 0.000000"));
  EXPECT_FALSE(animator->GetBool("Run"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
  EXPECT_EQ(animator->GetInteger("Death"), 3);
  // A parameter that was never set reads as 0 and is not an error.
  EXPECT_EQ(animator->GetInteger("Never"), 0);
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilConsumedOrReset) {
  animator->SetTrigger("Hit");
  Advance(1);
  EXPECT_TRUE(animator->IsTriggerSet("Hit")) << "frames alone do not clear it";
  EXPECT_TRUE(animator->ConsumeTrigger("Hit"));
  EXPECT_FALSE(animator->IsTriggerSet("Hit"));
  EXPECT_FALSE(animator->ConsumeTrigger("Hit")) << "consumed once";

  animator->SetTrigger("Hit");
  animator->SetTrigger("Hit");
  // One reset undoes two sets: a trigger is a flag, not a counter.
  animator->ResetTrigger("Hit");
  EXPECT_FALSE(animator->ConsumeTrigger("Hit"));
}

TEST_F(AnimatorTest, HistoryIsBoundedWhileTheCountGoesOn) {
  // Ten calls over the limit push out the values 0 to 9, so the oldest entry left holds 10, while
  // callCount still includes the dropped ones.
  const int calls = static_cast<int>(Animator::kHistoryLimit) + 10;
  for (int i = 0; i < calls; ++i) animator->SetFloat("Speed", static_cast<float>(i));
  EXPECT_EQ(animator->history().size(), Animator::kHistoryLimit);
  EXPECT_EQ(animator->callCount(), calls);
  EXPECT_EQ(animator->history().front().value, 10) << "the oldest go first";
}

}  // namespace
}  // namespace hunt::test
