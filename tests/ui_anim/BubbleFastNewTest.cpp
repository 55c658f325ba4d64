// BubbleFastNew: the endless yoyo to 0.98 on unscaled time, killed where it stands when hidden, started
// afresh when shown, and a copy that leaves the original's pulse alone.
#include "ui_anim/BubbleFastNew.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "ui_anim/AnimWorld.h"

namespace hunt::test {
namespace {

class BubbleFastNewTest : public AnimWorld {
 protected:
  static float S(const Component& c) { return c.transform().localScale().x; }
  // Lowest and highest scale over `seconds`.
  std::pair<float, float> Range(const Component& c, double seconds) {
    float lo = 2, hi = 0;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      Frame();
      lo = std::min(lo, S(c));
      hi = std::max(hi, S(c));
    }
    return {lo, hi};
  }
};

TEST_F(BubbleFastNewTest, PulsesTo098AndBackForeverOnUnscaledTime) {
  BubbleFastNew& b = AddHidden<BubbleFastNew>(Panel("Level3"));
  b.transform().SetLocalScale({1.4f, 1.4f, 1.4f});
  Time::SetTimeScale(0);
  b.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(S(b), 1) << "full size when shown";
  Advance(2);
  auto [lo, hi] = Range(b, 0.5);
  EXPECT_NEAR(lo, 0.98f, 0.001f);
  EXPECT_NEAR(hi, 1.0f, 0.001f);
  EXPECT_NEAR(Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
  ASSERT_TRUE(b.id.alive());
  EXPECT_EQ(b.id.get()->ease(), Ease::InOutSine);
}

TEST_F(BubbleFastNewTest, HiddenKillsThePulseWhereItStandsAndShownStartsAfresh) {
  BubbleFastNew& b = AddHidden<BubbleFastNew>(Panel("Level3"));
  b.gameObject().SetActive(true);
  Advance(0.1);
  b.SetEnabled(false);  // level selection switches the pulse off for an older level
  EXPECT_FALSE(b.id.alive());
  const float held = S(b);
  EXPECT_LT(held, 1);
  Advance(1);
  EXPECT_FLOAT_EQ(S(b), held);
  b.SetEnabled(true);
  EXPECT_FLOAT_EQ(S(b), 1);
  EXPECT_TRUE(b.id.alive());
  b.bubbleEffect();  // started again: replaces the pulse, does not add one
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(BubbleFastNewTest, ACopyPulsesOnItsOwnAndLeavesTheOriginalsPulseAlone) {
  BubbleFastNew& b = AddHidden<BubbleFastNew>(Panel("Level3"));
  b.gameObject().SetActive(true);
  const TweenHandle original = b.id;
  GameObject& copy = GameObject::Instantiate(b.gameObject());
  BubbleFastNew* c = copy.GetComponent<BubbleFastNew>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(original.alive());
  EXPECT_TRUE(c->id.alive());
  EXPECT_NE(c->id, original);
  copy.SetActive(false);
  EXPECT_TRUE(original.alive()) << "hiding the copy kills only its own pulse";
}

}  // namespace
}  // namespace hunt::test
