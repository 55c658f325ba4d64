// UIAnimatorNew: endless yoyo moves until hidden, the wait on the game clock, the 3D object's world
// start and local tween, the rotation the shortest way, and the handles it owns.
#include "ui_anim/UIAnimatorNew.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "ui_anim/AnimWorld.h"

namespace hunt::test {
namespace {

// These tests drive an animator through its public fields and read the result from the transform
// and from the count of live tweens. Each object is set up while hidden, because activation is
// what starts the animation and the fields must be in place by then. Frames are then stepped by
// hand, and hiding the object must leave no tween behind. The 3D test builds its own parent and
// child, while the others share the endless panel move.
class UIAnimatorNewTest : public AnimWorld {
 protected:
  // A hidden panel that moves from (0, 0, 0) to (100, 0, 0) in 0.5 s plays, endlessly, back and forth.
  UIAnimatorNew& Yoyo() {
    UIAnimatorNew& a = AddHidden<UIAnimatorNew>(Panel("Arrow"));
    a.LocalMoveXYZ = true;
    a.MoveDuration = 0.5f;
    a.endValueMoveV3 = {100, 0, 0};
    a.MoveLoops = -1;
    a.MoveLoopType = LoopType::Yoyo;
    return a;
  }
  static float X(const UIAnimatorNew& a) { return a.transform().localPosition().x; }
};

TEST_F(UIAnimatorNewTest, EndlessYoyoMovesBackAndForthUntilHidden) {
  UIAnimatorNew& a = Yoyo();
  a.gameObject().SetActive(true);
  int turns = 0;
  float last = X(a);
  int direction = 0;
  for (int frame = 0; frame < 60 * 3; ++frame) {
    Frame();
    const float x = X(a);
    // A frame with no movement keeps the previous direction, so a pause at an end point is not
    // counted as a turn.
    const int now = x > last ? 1 : (x < last ? -1 : direction);
    if (direction != 0 && now != direction) ++turns;
    direction = now;
    last = x;
    EXPECT_GE(x, 0);
    EXPECT_LE(x, 100);
  }
  // Six plays fit in 3 s, with five turns between them; asking for four leaves room for a turn
  // that falls on the last frames.
  EXPECT_GE(turns, 4) << "3 s of 0.5 s plays turn about five times";
  ASSERT_TRUE(a.Moveid.alive());

  a.gameObject().SetActive(false);
  EXPECT_FALSE(a.Moveid.alive());
  const float held = X(a);
  Advance(1);
  EXPECT_FLOAT_EQ(X(a), held) << "killed where it stood";
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(UIAnimatorNewTest, StartDelayRunsOnTheGameClockAndHidingCancelsIt) {
  UIAnimatorNew& a = Yoyo();
  a.StartDelay = 0.5f;
  Time::SetTimeScale(0);
  a.gameObject().SetActive(true);
  Advance(2);
  EXPECT_FALSE(a.Moveid.alive()) << "the wait stands still with the game clock";
  Time::SetTimeScale(1);
  // This uses 0.3 s of the 0.5 s wait. The second show begins another wait and is hidden at once,
  // so the 1 s below outlasts both.
  Advance(0.3);
  a.gameObject().SetActive(false);
  a.gameObject().SetActive(true);
  a.gameObject().SetActive(false);
  Advance(1);
  EXPECT_EQ(Tweens::ActiveCount(), 0) << "a wait stopped by hiding starts nothing later";
}

TEST_F(UIAnimatorNewTest, ObjectStartsAtItsWorldPositionAndTurnsTheShortestWay) {
  GameObject& parent = GameObject::Create("Rig");
  parent.transform().SetPosition({10, 0, 0});
  // The parent's offset of 10 makes world and local positions differ: world (0, 5, 0) is local
  // (-10, 5, 0).
  GameObject& gun = GameObject::Create("Gun", &parent.transform());
  UIAnimatorNew& a = AddHidden<UIAnimatorNew>(gun);
  a.IsObject3D = true;
  a.LocalMoveXYZ = true;
  a.startValueMoveV3 = {0, 5, 0};
  a.endValueMoveV3 = {0, 1, 0};
  a.LocalRotateXYZ = true;
  a.endValueRotateV3 = {0, 270, 0};  // the short way is -90
  a.RotateEase = Ease::Linear;
  gun.SetActive(true);
  EXPECT_EQ(gun.transform().position(), Vector3(0, 5, 0)) << "the start is a world position";
  Advance(0.5);
  // Half of -90 is -45, which reads as 315; the long way round would read 135 here.
  const float yaw = gun.transform().localEulerAngles().y;
  EXPECT_NEAR(yaw, 315, 3) << "half way the short way round";
  Advance(0.6);
  EXPECT_EQ(gun.transform().localPosition(), Vector3(0, 1, 0)) << "the end is a local position";
  EXPECT_NEAR(gun.transform().localEulerAngles().y, 270, 0.1f);
}

TEST_F(UIAnimatorNewTest, StartingAgainReplacesItsTweensSoHidingStopsEverything) {
  UIAnimatorNew& a = Yoyo();
  a.LocalRotateXYZ = true;
  a.endValueRotateV3 = {0, 0, 90};
  a.RotateLoops = -1;
  a.gameObject().SetActive(true);
  Advance(0.2);
  a.DoAnimate();
  Advance(0.2);
  // One move and one rotation remain; had the restart left the first pair running, there would be
  // four.
  EXPECT_EQ(Tweens::ActiveCount(), 2);
  a.gameObject().SetActive(false);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace hunt::test
