// ScoreCounter1: counts up and shows the bare number; a hidden counter ignores the call.
#include "hunt/ScoreCounter1.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

class ScoreCounter1Test : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    GameObject& object = GameObject::Create("Totalkill");
    counter = &object.AddComponent<ScoreCounter1>();
    // The text is connected before the first frame, so it is in place when the component starts.
    counter->Counter = &object.AddComponent<Text>();
    Frame();
  }
  ScoreCounter1* counter = nullptr;
};

TEST_F(ScoreCounter1Test, CountsUpToTheBareNumber) {
  counter->DesireValue(6500);
  EXPECT_EQ(counter->Counter->text, "0");
  // A quarter of a second must land inside the count, strictly between both ends; after 0.75 s in
  // all it has to be finished.
  Advance(0.25);
  const int halfway = counter->score;
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 6500);
  Advance(0.5);
  EXPECT_EQ(counter->Counter->text, "6500");
  EXPECT_EQ(counter->score, 6500);
}

TEST_F(ScoreCounter1Test, HiddenCounterIgnoresTheCall) {
  // 42 is neither 0 nor 300, so a reset and a count towards the new value would both show, even
  // one that began only when the object was active again.
  counter->score = 42;
  counter->Counter->text = "42";
  counter->gameObject().SetActive(false);
  counter->DesireValue(300);
  counter->gameObject().SetActive(true);
  Advance(1);
  EXPECT_EQ(counter->score, 42) << "the value is not set";
  EXPECT_EQ(counter->Counter->text, "42");
}

}  // namespace
}  // namespace hunt::test
