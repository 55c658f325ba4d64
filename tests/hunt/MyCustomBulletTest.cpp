#include "hunt/MyCustomBullet.h"

#include <gtest/gtest.h>

#include "hunt/ShotWorld.h"

namespace hunt::test {
namespace {

class BulletFlight : public ShotWorld {
 protected:
  void SetUp() override {
    ShotWorld::SetUp();
    Build();
    GameObject& copy = GameObject::Instantiate(*bulletTemplate, {0, 0, 0}, Quaternion::identity());
    copy.SetActive(true);
    bullet = copy.GetComponent<MyCustomBullet>();
    bullet->target = {0, 0, 10};
    bullet->speed = 60;  // one metre a frame at 60 frames a second
  }

  MyCustomBullet* bullet = nullptr;
};

TEST_F(BulletFlight, EffectsStartAfterTwoHundredthsOfASecond) {
  GameObject* actionCam = bullet->ActionCam.get();
  ASSERT_NE(actionCam, nullptr);
  EXPECT_TRUE(actionCam->transform().IsChildOf(bullet->transform())) << "the copy's own camera";
  auto* sound = bullet->gameObject().GetComponent<AudioSource>();
  Frame();  // Start: the step falls due 0.02 s later
  Frame();  // 1/60 s later: not yet
  EXPECT_TRUE(actionCam->GetComponent<Animator>()->enabled());
  EXPECT_FALSE(actionCam->GetComponent<CameraShake>()->enabled());
  EXPECT_FALSE(bullet->SpeedParticle->activeSelf());
  EXPECT_FALSE(sound->enabled());
  Frame();  // 2/60 s later
  EXPECT_FALSE(actionCam->GetComponent<Animator>()->enabled());
  EXPECT_TRUE(actionCam->GetComponent<CameraShake>()->enabled());
  EXPECT_TRUE(bullet->SpeedParticle->activeSelf());
  EXPECT_TRUE(sound->enabled());
}

TEST_F(BulletFlight, MovesBySpeedTimesFrameTimeAndLandsOnTheTarget) {
  Ref<MyCustomBullet> self = bullet;
  Ref<GameObject> actionCam = bullet->ActionCam;
  for (int frame = 1; frame <= 9; ++frame) {
    Frame();
    ASSERT_TRUE(self);
    EXPECT_NEAR(bullet->transform().position().z, static_cast<float>(frame), 1e-3f);
    EXPECT_FALSE(bullet->arrived());
  }
  Time::SetTimeScale(0.5f);
  Frame();
  EXPECT_NEAR(bullet->transform().position().z, 9.5f, 1e-3f) << "game time: half speed at half scale";
  Time::SetTimeScale(1);
  Frame();  // 0.5 m left, a metre's step: it lands on the target and is gone at the end of the frame
  EXPECT_FALSE(self);
  ASSERT_TRUE(actionCam) << "the action camera stays in the world";
  EXPECT_EQ(actionCam->transform().parent(), nullptr);
  // It rode 0.2 m above and 1 m behind the bullet, which stood exactly on the target.
  EXPECT_LT((actionCam->transform().position() - Vector3{0, 0.2f, 9}).magnitude(), 1e-5f);
}

}  // namespace
}  // namespace hunt::test
