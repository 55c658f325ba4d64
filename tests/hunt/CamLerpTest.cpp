// CamLerp: the glide to the current station and the station steps at both ends.
#include "hunt/CamLerp.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

// Three stations stand at x 10, 20 and 30, turned by 0, 30 and 60 degrees, so position and
// rotation both tell which one the camera has reached.
class CamLerpTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    GameObject& stations = GameObject::Create("Stations");
    for (int n = 0; n < 3; ++n) {
      GameObject& s = GameObject::Create("Station" + std::to_string(n), &stations.transform());
      s.transform().SetPosition({10.0f * static_cast<float>(n + 1), 2, 5});
      s.transform().SetRotation(Quaternion::Euler(0, 30.0f * static_cast<float>(n), 0));
    }
    GameObject& cam = GameObject::Create("MenuCamera");
    cam.transform().SetPosition({0, 2, -10});
    lerp = &cam.AddComponent<CamLerp>();
    // The stations are the children of this object, and num counts them in child order from 0.
    lerp->parent = &stations;
    lerp->time2reach = 1;
  }
  CamLerp* lerp = nullptr;
};

TEST_F(CamLerpTest, GlidesOntoItsStationWithinTheTimeToReach) {
  EXPECT_EQ(CamLerp::instance, lerp);
  Advance(0.3);
  const Vector3 partway = lerp->transform().position();
  EXPECT_GT(Vector3::Distance(partway, {0, 2, -10}), 0.1f);
  // 1.1 s have now passed, just over the time2reach of 1 s, so the glide must be complete.
  Advance(0.8);
  EXPECT_NEAR(Vector3::Distance(lerp->transform().position(), {10, 2, 5}), 0, 1e-3);
  EXPECT_NEAR(Quaternion::Angle(lerp->transform().rotation(), Quaternion::identity()), 0, 0.1);

  lerp->OnNext();
  EXPECT_EQ(lerp->t, 0);
  Advance(1.1);
  EXPECT_NEAR(Vector3::Distance(lerp->transform().position(), {20, 2, 5}), 0, 1e-3);
  EXPECT_NEAR(Quaternion::Angle(lerp->transform().rotation(), Quaternion::Euler(0, 30, 0)), 0, 0.1);
}

TEST_F(CamLerpTest, StationStepsStopAtBothEndsAndTheNextPositionWraps) {
  lerp->OnPrevious();
  EXPECT_EQ(lerp->num, 0);
  // Five steps are more than the two that lead from station 0 to station 2, so the extra three
  // test the stop.
  for (int n = 0; n < 5; ++n) lerp->OnNext();
  EXPECT_EQ(lerp->num, 2) << "held at the last station";
  // Set away from 0, so that the 0 below must come from GetNextPosition().
  lerp->t = 0.5f;
  Transform* next = lerp->GetNextPosition();
  EXPECT_EQ(lerp->num, 0);
  EXPECT_EQ(lerp->t, 0);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->gameObject().name(), "Station0");
  lerp->OnNext();
  // With num at 1 the call returns Station1 itself, not the one after it; the wrap above came from
  // standing at the last station.
  EXPECT_EQ(lerp->GetNextPosition()->gameObject().name(), "Station1");
}

}  // namespace
}  // namespace hunt::test
