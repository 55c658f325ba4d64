/*
 * Drives a first-person controller through input axes, keys and direct calls, and checks the look
 * angles, the head's direction and the rig's position. SetUp builds a rig with a separate head
 * object, and the tests read the result from the head's transform as well as from the controller.
 * Look, sway and walking are advanced by running frames, so a test sets its input first and then
 * lets time pass.
 */
#include "platform/gunkit/FPSController.h"

#include <gmock/gmock.h>

#include "platform/input/Input.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

// A rig with its head 1.6 m up and a little forward of its axis.
class FPSControllerTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    GameObject& rig = GameObject::Create("Player");
    GameObject& h = GameObject::Create("Head", &rig.transform());
    // The forward offset makes the head swing around the rig's axis as it turns, which LookAt has
    // to allow for.
    h.transform().SetLocalPosition({0, 1.6f, 0.2f});
    controller = &rig.AddComponent<FPSController>();
    controller->head.Reset(&h);
    // Degrees a second at a full axis, so the expected angles can be worked out by hand.
    controller->lookSensitivity = 60;
    head = &h.transform();
  }

  static void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
  }

  FPSController* controller = nullptr;
  Transform* head = nullptr;
};

TEST_F(FPSControllerTest, LookFollowsTheAxesOnGameTimeAndClampsPitch) {
  Input::SetAxis("Mouse X", 1);
  Input::SetAxis("Mouse Y", 0.5f);
  Advance(0.5);
  // 1 x 60 x 0.5 = 30; the pitch axis is at half, so it gets 15.
  EXPECT_NEAR(controller->yaw(), 30, 0.01f) << "60 degrees a second for half a second";
  EXPECT_NEAR(controller->pitch(), 15, 0.01f);
  EXPECT_GT(head->forward().y, 0) << "positive pitch looks up";
  EXPECT_GT(head->forward().x, 0) << "positive yaw turns right";

  Input::SetAxis("Mouse Y", -1);
  // Up to 300 degrees of travel from 15, which runs into the lower stop; the same time the other
  // way reaches the upper one.
  Advance(5);
  EXPECT_FLOAT_EQ(controller->pitch(), controller->minPitch);
  Input::SetAxis("Mouse Y", 1);
  Advance(5);
  EXPECT_FLOAT_EQ(controller->pitch(), controller->maxPitch);
}

TEST_F(FPSControllerTest, SetLookAndLookAtTurnTheViewExactly) {
  controller->SetLook(30, -10);
  Frame();
  // Forward for a yaw about y and a pitch that is positive upwards: the pitch gives the height
  // sin(p) and shortens the horizontal part by cos(p).
  const float y = 30 * kDeg2Rad, p = -10 * kDeg2Rad;
  ExpectNear(head->forward(), {std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)});
  EXPECT_FLOAT_EQ(controller->yaw(), 30);
  EXPECT_FLOAT_EQ(controller->pitch(), -10);

  const Vector3 target{-12, 0.5f, 40};
  // No frame is run before the checks, so the head must be turned by the call itself. Direction
  // and distance are measured from where the head ends up, not from the rig's origin.
  const float distance = controller->LookAt(target);
  ExpectNear(head->forward(), (target - head->position()).normalized());
  EXPECT_NEAR(distance, Vector3::Distance(target, head->position()), 1e-3f);

  // Yaw wraps, 400 - 360 = 40, while pitch is clamped to its limit.
  controller->SetLook(400, 95);
  EXPECT_FLOAT_EQ(controller->yaw(), 40);
  EXPECT_FLOAT_EQ(controller->pitch(), controller->maxPitch);
}

TEST_F(FPSControllerTest, SwayWandersWithBreathAndStopsWhileItIsHeld) {
  controller->swayNoise = {0.5f, 0.5f};
  controller->SetLook(0, 0);
  float widest = 0;
  for (int i = 0; i < 120; ++i) {
    Frame();
    // Adds both axes, so with a noise of 0.5 on each the sum may reach 1.0 at most.
    widest = std::max(widest, std::fabs(controller->sway().x) + std::fabs(controller->sway().y));
  }
  EXPECT_GT(widest, 0.1f);
  EXPECT_LE(widest, 1.0f);
  EXPECT_EQ(controller->yaw(), 0) << "sway moves the view, not the aim the game set";

  // LeftShift has two uses: it holds the breath here and boosts the walk in the next test. After a
  // second the breath is used up, yet the sway stays off while the key is down.
  Input::SetKey(KeyCode::LeftShift, true);
  Advance(1);
  EXPECT_FLOAT_EQ(controller->breath, 0);
  EXPECT_EQ(controller->sway().x, 0);
  ExpectNear(head->forward(), {0, 0, 1});
}

TEST_F(FPSControllerTest, WalksInItsFacingBoostsAndHopsBackToItsHeight) {
  controller->moveSpeed = 2;
  // Turned to the right by 90 degrees, so walking forward is along +x.
  controller->SetLook(90, 0);
  Input::SetAxis("Vertical", 1);
  Advance(1);
  ExpectNear(controller->transform().position(), {2, 0, 0}, 0.05f);
  Input::SetKey(KeyCode::LeftShift, true);
  Advance(1);
  // The boost is a factor of 1.7: 2 m from the first second and 2 x 1.7 = 3.4 m from this one.
  ExpectNear(controller->transform().position(), {2 + 2 * 1.7f, 0, 0}, 0.05f);

  Input::SetAxis("Vertical", 0);
  Input::PressButton("Jump");
  // Still in the air after 0.2 s; the 1.5 s that follow are enough to land, back at the height it
  // left from.
  Advance(0.2);
  EXPECT_FALSE(controller->grounded());
  EXPECT_GT(controller->transform().position().y, 0.3f);
  Advance(1.5);
  EXPECT_TRUE(controller->grounded());
  EXPECT_NEAR(controller->transform().position().y, 0, 1e-4f);
}

}  // namespace
}  // namespace hunt::test
