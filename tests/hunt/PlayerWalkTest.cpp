// PlayerWalk: the jitter stays around the pose the object had at start and never turns it about y.
#include "hunt/PlayerWalk.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

class PlayerWalkTest : public TestWorld {};

TEST_F(PlayerWalkTest, JitterStaysAroundTheStartingPose) {
  GameObject& cam = GameObject::Create("MenuCamera");
  cam.transform().SetPosition({1, 2, 3});
  cam.transform().SetRotation(Quaternion::Euler(0, 40, 0));
  PlayerWalk& walk = cam.AddComponent<PlayerWalk>();
  walk.ShakeIntensity = 5;  // start puts it back to 0.3
  bool moved = false;
  for (int n = 0; n < 300; ++n) {
    Frame();
    const Vector3 p = cam.transform().position();
    ASSERT_LE(Vector3::Distance(p, {1, 2, 3}), 0.3f + 1e-4f) << "frame " << n;
    moved = moved || Vector3::Distance(p, {1, 2, 3}) > 0.01f;
    ASSERT_LT(Quaternion::Angle(cam.transform().rotation(), Quaternion::Euler(0, 40, 0)), 25) << "frame " << n;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(walk.ShakeIntensity, 0.3f);
  EXPECT_EQ(walk.OriginalPos, Vector3(1, 2, 3));
}

}  // namespace
}  // namespace hunt::test
