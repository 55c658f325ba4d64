// CameraFollowObject1: behind and above its target along the line to it, or along a fixed direction,
// facing the target; the smoothed follow closes in over time.
#include "hunt/CameraFollowObject1.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

class CameraFollowObject1Test : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    target = &GameObject::Create("Gun");
    target->transform().SetPosition({10, 0, 10});
    GameObject& cam = GameObject::Create("Camera");
    cam.transform().SetPosition({10, 0, 0});
    follow = &cam.AddComponent<CameraFollowObject1>();
    follow->TargetObject = target;
  }
  Vector3 Where() const { return follow->transform().position(); }
  // Angle between the camera's forward and the direction to the target [degrees].
  float AimError() const {
    Vector3 to = (target->transform().position() - Where()).normalized();
    return std::acos(std::clamp(Vector3::Dot(follow->transform().forward(), to), -1.0f, 1.0f)) * kRad2Deg;
  }

  GameObject* target = nullptr;
  CameraFollowObject1* follow = nullptr;
};

TEST_F(CameraFollowObject1Test, KeepsBehindAndAboveAlongTheLineToTheTarget) {
  Frame();
  EXPECT_NEAR(Vector3::Distance(Where(), {10, 2, 5}), 0, 1e-4) << "from level with the target: 5 back, 2 up";
  EXPECT_LT(AimError(), 0.1f);
  Advance(1);
  // From above, the line to the target dips, so the camera settles followDistance from the target itself.
  EXPECT_NEAR(Vector3::Distance(Where(), {10, 2, 10 - std::sqrt(21.0f)}), 0, 1e-3);
  EXPECT_NEAR(Vector3::Distance(Where(), target->transform().position()), 5, 1e-3);
}

TEST_F(CameraFollowObject1Test, FixedLookDirectionSetsTheOffset) {
  follow->useFixedLookDirection = true;
  follow->fixedLookDirection = {1, 0, 0};
  Frame();
  EXPECT_NEAR(Vector3::Distance(Where(), {5, 2, 10}), 0, 1e-4);
  EXPECT_LT(AimError(), 0.1f);
}

TEST_F(CameraFollowObject1Test, SmoothedFollowClosesInOverTime) {
  follow->smoothedFollow = true;
  Frame();
  const float first = Vector3::Distance(Where(), {10, 2, 5});
  EXPECT_GT(first, 0.5f) << "one frame covers only part of the way";
  Advance(3);
  EXPECT_NEAR(Vector3::Distance(Where(), {10, 2, 10 - std::sqrt(21.0f)}), 0, 0.01);
}

}  // namespace
}  // namespace hunt::test
