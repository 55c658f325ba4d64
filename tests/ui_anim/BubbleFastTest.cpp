// BubbleFast: the pulse every BubbleSpeed seconds of game time, its two unscaled halves, and hiding,
// which completes every tween in the game.
#include "ui_anim/BubbleFast.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "ui_anim/AnimWorld.h"

namespace hunt::test {
namespace {

class BubbleFastTest : public AnimWorld {
 protected:
  static float S(const Component& c) { return c.transform().localScale().x; }
};

TEST_F(BubbleFastTest, PulsesEveryPeriodOfGameTimeShrinkingThenGrowing) {
  BubbleFast& b = AddHidden<BubbleFast>(Panel("PlayBtn"));
  b.BubbleSpeed = 1;
  b.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  b.gameObject().SetActive(true);
  Advance(0.9);
  EXPECT_FLOAT_EQ(S(b), 0.5f) << "the first pulse comes one period after showing";
  Advance(0.55);  // 0.45 s into the pulse: nearly through its first half
  EXPECT_NEAR(S(b), 0.95f, 0.01f);
  Advance(0.5);
  EXPECT_NEAR(S(b), 0.95f * 1.05f, 0.01f);

  // The repeating call waits for the game clock; a pulse already under way does not.
  Advance(0.2);  // 0.25 s into the second pulse
  Time::SetTimeScale(0);
  Advance(3);
  EXPECT_NEAR(S(b), 0.95f * 1.05f, 0.01f) << "that pulse ran out and no other began";
}

TEST_F(BubbleFastTest, HidingCompletesEveryTweenInTheGameAndStopsThePulse) {
  BubbleFast& b = AddHidden<BubbleFast>(Panel("PlayBtn"));
  b.BubbleSpeed = 1;
  b.gameObject().SetActive(true);
  GameObject& other = Panel("OtherPanel");
  bool completed = false;
  Tweens::LocalMove(other.transform(), {0, 300, 0}, 5).OnComplete([&] { completed = true; });
  Advance(1.2);
  b.gameObject().SetActive(false);
  EXPECT_EQ(other.transform().localPosition(), Vector3(0, 300, 0)) << "another panel's slide jumped to its end";
  EXPECT_TRUE(completed);
  // The pulse's first half completed too, and the half it starts then is the last one.
  EXPECT_FALSE(b.IsInvoking("RepeatMethod"));
  Advance(3);
  EXPECT_NEAR(S(b), 0.95f * 1.05f, 1e-5f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace hunt::test
