// CameraRotate: the orbit about the showcase root, the slow spin when untouched, a drag steering it.
#include "hunt/CameraRotate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

// The camera starts 4 m from the root and level with it, so an orbit must keep the distance at 4
// and the height at 1.
class CameraRotateTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    GameObject& root = GameObject::Create("GunRoot");
    root.transform().SetPosition({0, 1, 0});
    GameObject& cam = GameObject::Create("ShowcaseCamera");
    cam.transform().SetPosition({0, 1, -4});
    orbit = &cam.AddComponent<CameraRotate>();
    orbit->vehicleRoot = &root;
  }
  float Distance() const { return Vector3::Distance(orbit->transform().position(), {0, 1, 0}); }

  CameraRotate* orbit = nullptr;
};

TEST_F(CameraRotateTest, SpinsSlowlyAboutTheRootWhenUntouched) {
  EXPECT_EQ(CameraRotate::instance, orbit);
  Advance(2);
  EXPECT_NEAR(orbit->x, 0.1f, 0.01f) << "eases towards simplerotate x 0.02";
  EXPECT_NEAR(Distance(), 4, 1e-3);
  // The camera began at x = 0, so a clearly negative x shows that it moved along the circle and in
  // which direction.
  EXPECT_LT(orbit->transform().position().x, -0.1f) << "it has turned";

  orbit->IsRotate = false;
  const float held = orbit->x;
  Advance(1);
  EXPECT_EQ(orbit->x, held) << "without the spin and without a drag the step stays";
}

TEST_F(CameraRotateTest, DragSteersTheOrbitWithinItsLimit) {
  Input::SetButton("Fire1", true);
  // Far beyond the limit: -10 is cut to -2, and times 5 that gives the -10 expected below. Without
  // the limit it would be -50.
  Input::SetAxis("Mouse X", -10);
  Advance(3);
  EXPECT_NEAR(orbit->x, -10, 0.05) << "drag clamped to 2, times cameraRotateSpeed 5";
  EXPECT_NEAR(Distance(), 4, 1e-3);
  // The drag only moves the camera sideways, so its height must be exactly what it was.
  EXPECT_EQ(orbit->transform().position().y, 1);

  Input::SetAxis("Mouse X", 0);  // the finger rests: no drag, and no slow spin either
  Advance(1);
  EXPECT_NEAR(orbit->x, -10, 0.05) << "a resting touch holds the step";
  Input::SetButton("Fire1", false);
  // Leaves time to ease from -10 up past 0 towards the small positive value of the slow spin.
  Advance(2);
  EXPECT_GT(orbit->x, 0) << "lifted: back to the slow spin";
}

}  // namespace
}  // namespace hunt::test
