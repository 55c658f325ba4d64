/*
 * Checks the camera that watches a shot animal: where it places itself, how it turns, and when it
 * gives the screen back. FollowPosition() is first tested alone with worked numbers, then through
 * whole frames with the jump, the smoothed follow and the turn-only mode. The last tests cover the
 * hand-back after 3 s, which needs the component to have started.
 */
#include "hunt/CameraFollowObject.h"

#include <gtest/gtest.h>

#include "hunt/ShotWorld.h"

namespace hunt::test {
namespace {

class CameraFollowObjectTest : public ShotWorld {
 protected:
  void SetUp() override {
    ShotWorld::SetUp();
    // Has to come before cam is used below.
    Build();
    body = &GameObject::Create("DeerDead");
    body->transform().SetPosition({10, 0, 10});
    // Start takes its target from here, so it must be set before the first frame.
    cam->ActionCamFollow = body;
    camObject = &GameObject::Create("ActionCam");
    follow = &camObject->AddComponent<CameraFollowObject>();
  }

  GameObject* body = nullptr;
  GameObject* camObject = nullptr;
  CameraFollowObject* follow = nullptr;
};

TEST_F(CameraFollowObjectTest, FollowPositionKnownAnswers) {
  // From (10, 0, 0) to a target at (10, 0, 10): the line runs along +z, length 10.
  EXPECT_LT((follow->FollowPosition({10, 0, 0}, {10, 0, 10}) - Vector3{10, 2, 5}).magnitude(), 1e-5f);
  // Diagonal from above: direction (3, 4, 0) / 5 -> x share 0.6, z share 0.
  EXPECT_LT((follow->FollowPosition({7, -4, 10}, {10, 0, 10}) - Vector3{7, 2, 10}).magnitude(), 1e-5f);
  follow->useFixedLookDirection = true;  // (1, 1, 1) / sqrt(3)
  const float s = 5 / std::sqrt(3.0f);
  // The offset is 5 / sqrt(3) = 2.89, which gives (7.11, 2, 7.11). The height stays 2 above the
  // target although the direction has a y share too.
  EXPECT_LT((follow->FollowPosition({0, 0, 0}, {10, 0, 10}) - Vector3{10 - s, 2, 10 - s}).magnitude(), 1e-4f);
  follow->useFixedLookDirection = false;
  EXPECT_LT((follow->FollowPosition({10, 0, 10}, {10, 0, 10}) - Vector3{10, 0, 10}).magnitude(), 1e-6f)
      << "at the target there is no line to follow: stays";
}

TEST_F(CameraFollowObjectTest, JumpsOrClosesInAndFacesTheTarget) {
  camObject->transform().SetPosition({10, 0, 0});
  Frame();  // Start: the target is the dead body
  ASSERT_EQ(follow->TargetObject.get(), body);
  EXPECT_LT((camObject->transform().position() - Vector3{10, 2, 5}).magnitude(), 1e-4f);
  const Vector3 look = (body->transform().position() - camObject->transform().position()).normalized();
  EXPECT_GT(Vector3::Dot(camObject->transform().forward(), look), 0.9999f);

  follow->smoothedFollow = true;
  // Back to the same starting point, so the distance covered in one frame can be compared with the
  // full jump.
  camObject->transform().SetPosition({10, 0, 0});
  Frame();
  // A fifth of a second's share (5 x 1/60) of the way to (10, 2, 5).
  const float share = 5.0f / 60;
  // The share is 5 / 60 = 0.083, so the camera reaches about (10, 0.17, 0.42).
  EXPECT_LT((camObject->transform().position() - Vector3{10, 2 * share, 5 * share}).magnitude(), 1e-3f);

  follow->onetime = true;
  const Vector3 still = camObject->transform().position();
  // The target moves while the camera is held, so only a fresh turn can make it face the body
  // again.
  body->transform().SetPosition({0, 0, 10});
  Frame();
  EXPECT_LT((camObject->transform().position() - still).magnitude(), 1e-6f) << "onetime only turns";
  const Vector3 look2 = (body->transform().position() - still).normalized();
  EXPECT_GT(Vector3::Dot(camObject->transform().forward(), look2), 0.9999f);
}

TEST_F(CameraFollowObjectTest, HandsTheScreenBackThreeSecondsAfterItStarts) {
  // Puts the screen in its taken-over state, so each part of the hand-back is visible as a change.
  controls->SetAlpha(0);
  controls->interactable = false;
  camera->SetEnabled(false);
  Ref<GameObject> self = camObject;
  Frame();
  // Just short of the 3 s; the next 0.1 s crosses them.
  Advance(2.95);
  EXPECT_FALSE(camera->enabled());
  EXPECT_EQ(controls->alpha(), 0);
  EXPECT_TRUE(self);
  Advance(0.1);
  EXPECT_TRUE(camera->enabled());
  EXPECT_EQ(controls->alpha(), 1);
  EXPECT_TRUE(controls->interactable);
  EXPECT_FALSE(self);
}

TEST_F(CameraFollowObjectTest, SwitchedOffOnATemplateItNeverHandsBack) {
  // Switched off before its first frame, so it never starts and the 3 s never begin to count. The
  // 4 s below would otherwise be enough for the hand-back.
  follow->SetEnabled(false);  // as a bullet template carries it
  camera->SetEnabled(false);
  Ref<GameObject> self = camObject;
  Advance(4);
  EXPECT_TRUE(self);
  EXPECT_FALSE(camera->enabled());
}

}  // namespace
}  // namespace hunt::test
