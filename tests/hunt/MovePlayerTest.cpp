// MovePlayer: the side-step towards "LeftPos" / "RightPos" while held, stopping on release, and the
// level-0 tutorial step on the first press only.
#include "hunt/MovePlayer.h"

#include "hunt/HudFixture.h"

namespace hunt::test {
namespace {

class MovePlayerTest : public HudTest {
 protected:
  // The tagged points exist before the component is added and the frame runs its Start, so they
  // can be found by then.
  void Place(int level) {
    Build(level);
    GameObject& left = GameObject::Create("Left");
    left.SetTag("LeftPos");
    left.transform().SetPosition({-3, 0, 0});
    GameObject& right = GameObject::Create("Right");
    right.SetTag("RightPos");
    right.transform().SetPosition({3, 0, 0});
    step = &input->gameObject().AddComponent<MovePlayer>();
    step->speed = 2;
    Frame();
  }
  Vector3 Where() const { return step->transform().position(); }

  MovePlayer* step = nullptr;
};

TEST_F(MovePlayerTest, HeldButtonStepsTowardsItsSideAndReleaseStops) {
  Place(5);
  step->LeftBtn();
  Advance(0.5);
  // The tolerance covers one frame's step, 2 / 60 = 0.033 m.
  EXPECT_NEAR(Where().x, -1, 0.05) << "2 m/s for half a second";
  step->LeftRightPointerUp();
  const Vector3 stopped = Where();
  Advance(1);
  EXPECT_EQ(Where(), stopped);
  step->RightBtn();
  // From about -1 to 3 is 4 m, or 2 s at this speed; the remaining time shows that it does not
  // overshoot.
  Advance(5);
  EXPECT_EQ(Where(), Vector3(3, 0, 0)) << "stops on the point";
}

TEST_F(MovePlayerTest, FirstPressInLevelZeroShowsTheSideStepHintOnce) {
  struct Case {
    int level;
    bool hint;
  } cases[] = {{0, true}, {1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Place(c.level);
    // Build leaves this object shown, so it is hidden first to prove that the press shows it.
    hud->Tutorialobj[2]->SetActive(false);
    step->RightBtn();
    EXPECT_EQ(Obj(2), c.hint);
    EXPECT_EQ(step->onetime, c.hint);
    hud->Tutorialobj[2]->SetActive(false);
    step->LeftBtn();
    EXPECT_FALSE(Obj(2));
    GameObject::Destroy(&input->gameObject());
    GameObject::Destroy(&hud->gameObject());
    // Destroyed objects go at the end of a frame, so this keeps the old player and HUD out of the
    // next case.
    Frame();
  }
}

}  // namespace
}  // namespace hunt::test
