/*
 * Shakes a camera on a child object and checks that it stays within shakeAmount of its place, runs
 * its duration down at the set rate and ends exactly where it began.
 */
#include "hunt/CameraShake.h"

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using CameraShakeTest = TestWorld;

TEST_F(CameraShakeTest, ShakesAroundTheRememberedPlaceWhileTheDurationLasts) {
  GameObject& rig = GameObject::Create("Bullet");
  GameObject& camObject = GameObject::Create("ActionCam", &rig.transform());
  camObject.transform().SetLocalPosition({0, 0.2f, -1});
  auto& shake = camObject.AddComponent<CameraShake>();
  // Off while the object is still being placed, because the place to return to is the one held
  // when the shake is switched on.
  shake.SetEnabled(false);
  shake.shakeDuration = 0.5f;
  shake.shakeAmount = 0.7f;
  shake.decreaseFactor = 2;
  EXPECT_EQ(shake.camTransform.get(), &camObject) << "its own object when none is set";

  camObject.transform().SetLocalPosition({0, 0.5f, -2});  // where it stands when switched on
  shake.SetEnabled(true);
  const Vector3 home{0, 0.5f, -2};
  Frame();  // Start
  bool moved = false;
  int frames = 0;
  // The cap of 100 frames ends the loop even if the duration never runs out.
  while (shake.shakeDuration > 0 && frames < 100) {
    const float before = shake.shakeDuration;
    Frame();
    ++frames;
    const Vector3 offset = camObject.transform().localPosition() - home;
    EXPECT_LE(offset.magnitude(), 0.7f + 1e-5f);
    moved = moved || offset.magnitude() > 1e-3f;
    EXPECT_NEAR(shake.shakeDuration, before - Time::deltaTime() * 2, 1e-6f);
  }
  EXPECT_TRUE(moved);
  // Each frame takes 2 / 60 = 0.033 off the duration, and 0.5 / 0.033 gives 15 frames.
  EXPECT_NEAR(frames, 15, 1) << "0.5 s at twice the rate, 60 frames a second";
  // One frame after the duration has run out, it must read exactly 0 and the camera must be back
  // in place.
  Frame();
  EXPECT_EQ(shake.shakeDuration, 0);
  EXPECT_LT((camObject.transform().localPosition() - home).magnitude(), 1e-6f);
}

}  // namespace
}  // namespace hunt::test
