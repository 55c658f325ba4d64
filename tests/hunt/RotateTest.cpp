// Rotate: the axis chosen from the flags (a later one wins) and the turn per physics step.
#include "hunt/Rotate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

class RotateTest : public TestWorld {};

TEST_F(RotateTest, TurnsAboutTheLastChosenAxisEachPhysicsStep) {
  struct Case {
    bool x, y, z;
    Vector3 axis;
  } cases[] = {{true, false, false, {1, 0, 0}}, {true, true, false, {0, 1, 0}}, {true, true, true, {0, 0, 1}},
               {false, false, false, {0, 0, 0}}};
  for (const Case& c : cases) {
    GameObject& coin = GameObject::Create("Coin");
    Rotate& r = coin.AddComponent<Rotate>();
    r.x = c.x;
    r.y = c.y;
    r.z = c.z;
    r.speed = 1.5f;
    Frame(0.001);  // Start, no physics step yet
    EXPECT_EQ(r.vector, c.axis);
    Frame(0.2);    // ten physics steps
    const Quaternion expected = Quaternion::AngleAxis(15.0f, c.axis.sqrMagnitude() > 0 ? c.axis : Vector3::up());
    const float turned = c.axis.sqrMagnitude() > 0 ? 15.0f : 0.0f;
    EXPECT_NEAR(Quaternion::Angle(coin.transform().localRotation(), Quaternion::identity()), turned, 0.2);
    if (turned > 0) {
      EXPECT_NEAR(Quaternion::Angle(coin.transform().localRotation(), expected), 0, 0.2);
    }
    GameObject::Destroy(&coin);
  }
}

}  // namespace
}  // namespace hunt::test
