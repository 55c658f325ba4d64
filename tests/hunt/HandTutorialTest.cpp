// HandTutorial: hides itself 3 s of game time after it starts and moves the tutorial on.
#include "hunt/HandTutorial.h"

#include "hunt/HudFixture.h"

namespace hunt::test {
namespace {

TEST_F(HudTest, HandHintGivesWayToTheAimingStepAfterThreeSeconds) {
  Build(5);
  GameObject& hand = GameObject::Create("Hand");
  hand.AddComponent<HandTutorial>();
  Time::SetTimeScale(0);
  Advance(5);
  EXPECT_TRUE(hand.activeSelf()) << "the game clock counts";
  Time::SetTimeScale(1);
  Advance(2.9);
  EXPECT_TRUE(hand.activeSelf());
  EXPECT_FALSE(Img(1));
  Advance(0.2);
  EXPECT_FALSE(hand.activeSelf());
  EXPECT_TRUE(Obj(3));
  EXPECT_TRUE(Img(1));
  EXPECT_TRUE(Img(7));
  EXPECT_EQ(tutorialText->text, "tip 2");
}

}  // namespace
}  // namespace hunt::test
