/*
 * Fires armed shots at a deer and follows the bullet camera from the frozen world through slow
 * motion to the impact and the follow camera. HeadShot arms through SpecialShoot and then calls
 * Shoot, which reads the armed flags, so the order matters. ActionCamCheck stays set during the
 * flight and RunToImpact waits for it to fall. Time scale is shared by the whole process, and the
 * tests read it to tell the phases apart.
 */
#include "hunt/RayCasthit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "hunt/ShotWorld.h"
#include "platform/core/Scene.h"

namespace hunt::test {
namespace {

class BulletCamera : public ShotWorld {
 protected:
  void SetUp() override {
    ShotWorld::SetUp();
    Build();
    deer = AddAnimal();
    hud->zoominout = true;
  }

  // A scoped head shot at the deer standing at `x`, as the fire input plays it.
  void HeadShot(float x = 0) {
    // Parts sit relative to the animal's centre: for a deer at x = 6 the camera goes to 5.4.
    AimAt(x + kHeadX);
    gun->SetZooming(true);
    FireShotLogic();
  }

  // Not the opposite of HudBack: a half-restored screen fails both. HudBack leaves out the track
  // pad and the aim, which the tests check on their own because the aim depends on the scope.
  bool HudHidden() const {
    return !camera->enabled() && !trackPad->activeSelf() && controls->alpha() == 0 && !controls->interactable &&
           !aim->activeSelf();
  }
  bool HudBack() const { return camera->enabled() && controls->alpha() == 1 && controls->interactable; }

  // Frames whose standstill count kept the world still, before the frame that let it move [frames].
  int StandstillFrames() {
    // Call it straight after the shot, while the scale is still timescaleVar; otherwise the loop
    // never runs and the result is -1. The last frame counted is the one that changed the scale,
    // hence the minus one: 50 frames run give 49. The limit of 500 ends the loop if the world
    // never moves again.
    int frames = 0;
    while (Time::timeScale() == cam->timescaleVar && frames < 500) {
      Frame();
      ++frames;
    }
    return frames - 1;
  }

  // Plain pointers: once a dead animal is removed they dangle, so a test that runs on that long
  // needs a Ref.
  Animal deer;
};

TEST_F(BulletCamera, UnarmedShotChangesNothing) {
  // SetUp leaves hud->zoominout true, so the aim is what matters here: 0.75 lies beyond the edge
  // of the Lungs sphere (0.4 + 0.15 = 0.55), and with a kill target of 3 a plain body hit does not
  // arm.
  AimAt(kBodyOnlyX);
  FireShotLogic();  // hip fire, no special hit: not armed
  EXPECT_FALSE(cam->ActionCamCheck);
  EXPECT_TRUE(HudBack());
  EXPECT_TRUE(aim->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(cam->MyBullet);
}

TEST_F(BulletCamera, ArmedShotFreezesTheAnimalAndSendsTheBullet) {
  aim->SetActive(true);
  HeadShot();
  EXPECT_TRUE(HudHidden());
  EXPECT_TRUE(cam->rigforceCheck);
  EXPECT_TRUE(muzzle->activeSelf());
  EXPECT_FALSE(gun->zooming());
  EXPECT_EQ(cam->HitAnimal.get(), deer.root);
  EXPECT_FALSE(deer.animator->enabled());
  EXPECT_TRUE(deer.body->isKinematic);
  EXPECT_FALSE(deer.steering->enabled());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0001f);
  EXPECT_TRUE(cam->ActionCamCheck);
  EXPECT_TRUE(cam->ActionCamZoomOutAfterShot);

  MyCustomBullet* bullet = cam->MyBullet.get();
  ASSERT_NE(bullet, nullptr);
  EXPECT_TRUE(bullet->gameObject().activeInHierarchy());
  const Vector3 start = bullet->transform().position();
  EXPECT_LT((start - spawn->transform().position()).magnitude(), 1e-4f);
  // The line of sight meets the body's surface, on the shooter's side.
  EXPECT_NEAR(bullet->target.x, kHeadX, 1e-3f);
  // At x = -0.6 the ray meets the capsule's round end, 0.1 m past the end of its straight part.
  // The surface is sqrt(0.25 - 0.01) = 0.49 m before the centre, so z is about 19.51, between the
  // bounds 19.4 and 20.
  EXPECT_LT(bullet->target.z, kAnimalZ);
  EXPECT_GT(bullet->target.z, kAnimalZ - 0.6f);
}

TEST_F(BulletCamera, StandstillThenSlowMotionThenNormalSpeed) {
  HeadShot();
  EXPECT_EQ(StandstillFrames(), 49);
  EXPECT_NEAR(Time::timeScale(), 0.2001f, 1e-6f);

  // The bullet flies from the bullet point straight to the hit point.
  MyCustomBullet* bullet = cam->MyBullet.get();
  ASSERT_NE(bullet, nullptr);
  const Vector3 from = spawn->transform().position();
  const Vector3 to = bullet->target;
  float lastLeft = (to - from).magnitude();
  for (int i = 0; i < 20; ++i) {
    Frame();
    const Vector3 p = bullet->transform().position();
    const float left = (to - p).magnitude();
    EXPECT_LT(left, lastLeft);
    const Vector3 along = (to - from).normalized();
    // Taking away the part along the path leaves the sideways distance, which stays near zero on a
    // straight flight.
    const Vector3 off = (p - from) - along * Vector3::Dot(p - from, along);
    EXPECT_LT(off.magnitude(), 1e-3f);
    lastLeft = left;
  }
  EXPECT_NEAR(Time::timeScale(), 0.2001f, 1e-6f);

  ASSERT_TRUE(RunToImpact());
  EXPECT_EQ(Time::timeScale(), 1);
  // The impact already sets the count for the next standstill, which is why a second bullet camera
  // waits longer than the first.
  EXPECT_EQ(cam->timeLeft, RayCasthit::kLaterStandstill);
  EXPECT_FALSE(cam->ActionCamOnOff);
  EXPECT_FALSE(cam->ActionCamBulletHitCheck);
}

TEST_F(BulletCamera, FireHeldThroughTheBulletCameraSendsOneBullet) {
  HeadShot();
  MyCustomBullet* first = cam->MyBullet.get();
  // Sixty frames outlast the standstill of 49, so the repeated shots fall into both the frozen and
  // the slow phase. A restarted standstill would show as a scale of 0.0001 at the end.
  for (int i = 0; i < 60; ++i) {
    Frame();
    FireShotLogic();  // hip fire repeats every frame the button is held
  }
  EXPECT_EQ(cam->MyBullet.get(), first);
  int flying = 0;
  for (const auto& object : bulletTemplate->scene()->objects())
    if (object && object->activeInHierarchy() && object->GetComponent<MyCustomBullet>()) ++flying;
  EXPECT_EQ(flying, 1);
  EXPECT_NEAR(Time::timeScale(), 0.2001f, 1e-6f) << "the standstill is not started again";
  ASSERT_TRUE(RunToImpact());
  EXPECT_EQ(gm->KillAnimalNo, 1);
}

TEST_F(BulletCamera, LaterBulletCamerasStandStillLonger) {
  // The capsules reach 1 m to each side of their centres, so this deer covers x from 5 to 7 and
  // the first one -1 to 1; neither shot can meet the wrong animal.
  Animal second = AddAnimal(6, "Deer2");
  HeadShot();
  EXPECT_EQ(StandstillFrames(), 49);
  ASSERT_TRUE(RunToImpact());
  Advance(3.5);  // the follow camera hands back

  HeadShot(6);
  ASSERT_EQ(cam->HitAnimal.get(), second.root);
  EXPECT_EQ(StandstillFrames(), 69);
}

TEST_F(BulletCamera, ImpactKillsReportsOnceAndShowsTheBanner) {
  // Taken before the shot because deer.root may not be read after the removal; the Ref tells that
  // it happened.
  Ref<GameObject> animal = deer.root;
  HeadShot();
  ASSERT_EQ(gm->HeadKill, 1);  // counted when fired
  ASSERT_TRUE(RunToImpact());

  EXPECT_FALSE(deer.root->activeSelf());
  EXPECT_TRUE(deer.damage->died());
  GameObject* body = deer.damage->ragdoll.get();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->activeInHierarchy());
  EXPECT_TRUE(body->GetComponent<Ragdoll>()->active());
  EXPECT_EQ(cam->ActionCamFollow.get(), body);
  EXPECT_TRUE(gm->SpecialShotTxt[1]->activeSelf());
  EXPECT_FALSE(gm->SpecialShotTxt[0]->activeSelf());
  EXPECT_FALSE(muzzle->activeSelf());
  EXPECT_TRUE(trackPad->activeSelf());
  EXPECT_EQ(gm->KillAnimalNo, 1);

  Advance(2);  // the animal is removed 1 s after its death, the dead body stays
  EXPECT_EQ(gm->KillAnimalNo, 1);
  EXPECT_FALSE(animal);
  EXPECT_TRUE(cam->ActionCamFollow);
}

TEST_F(BulletCamera, FollowCameraWatchesTheBodyAndHandsBackAfterThreeSeconds) {
  HeadShot();
  MyCustomBullet* bullet = cam->MyBullet.get();
  ASSERT_NE(bullet, nullptr);
  // Copied before the impact, so that the camera can be followed without reading the bullet again.
  Ref<GameObject> actionCam = bullet->ActionCam;
  ASSERT_TRUE(RunToImpact());
  ASSERT_TRUE(actionCam);
  EXPECT_EQ(actionCam->transform().parent(), nullptr);  // stays in the world without the bullet
  auto* follow = actionCam->GetComponent<CameraFollowObject>();
  EXPECT_TRUE(follow->enabled());
  EXPECT_FALSE(actionCam->GetComponent<CameraShake>()->enabled());
  Frame();  // it starts
  // Checked first, since two empty references would also compare equal below.
  EXPECT_NE(follow->TargetObject.get(), nullptr);
  EXPECT_EQ(follow->TargetObject.get(), cam->ActionCamFollow.get());
  EXPECT_FALSE(HudBack());

  // With the frame above this makes about 2.92 s since the impact, just short of three; the next
  // 0.2 s goes past it.
  Advance(2.9);
  EXPECT_FALSE(HudBack());
  EXPECT_TRUE(actionCam);
  Advance(0.2);
  EXPECT_TRUE(HudBack());
  EXPECT_FALSE(actionCam);
}

TEST_F(BulletCamera, DeathByHealthDuringTheFlightWaitsForTheImpact) {
  HeadShot();
  deer.damage->ApplyDamage(200, {0, 0, 1}, deer.root, 20, static_cast<int>(HitSuffix::Heart));
  Frame();
  Frame();
  EXPECT_TRUE(deer.root->activeSelf()) << "the bullet camera delivers the death";
  EXPECT_EQ(cam->DamageSuffix, static_cast<int>(HitSuffix::Heart));
  EXPECT_EQ(gm->KillAnimalNo, 0);
  ASSERT_TRUE(RunToImpact());
  Advance(0.5);
  EXPECT_FALSE(deer.root->activeSelf());
  // Both the health and the bullet brought death to this deer, yet it counts as one kill.
  EXPECT_EQ(gm->KillAnimalNo, 1);
}

// Regression: an armed shot whose line of sight met no animal left the screen without controls and
// the player camera off until the level ended.
TEST_F(BulletCamera, ArmedShotThatMeetsNoAnimalGivesTheScreenBackAtOnce) {
  GameObject& rock = GameObject::Create("Rock");
  rock.SetLayer(layers::kScenery);
  rock.transform().SetPosition({-10, 1, 15});
  rock.AddComponent<SphereCollider>().radius = 1;

  struct Case {
    const char* what;
    float x;
    bool rayHits;
  };
  for (const Case& c : {Case{"open sky", 30, false}, Case{"a rock", -10, true}}) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, because the flag follows whether the ray met anything at all: the
    // rock sets it, the open sky leaves it false.
    cam->ActionCamZoomOutAfterShot = false;
    cam->ActionCamOnOff = cam->ActionCamBulletHitCheck = true;  // e.g. the HUD's bullet-camera toggle
    aim->SetActive(true);
    AimAt(c.x);
    cam->Shoot();
    EXPECT_TRUE(HudBack());
    EXPECT_TRUE(trackPad->activeSelf());
    EXPECT_TRUE(aim->activeSelf()) << "the scope is still raised";
    EXPECT_FALSE(cam->ActionCamOnOff);
    EXPECT_FALSE(cam->ActionCamBulletHitCheck);
    EXPECT_FALSE(cam->ActionCamCheck);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(cam->MyBullet);
    EXPECT_EQ(cam->ActionCamZoomOutAfterShot, c.rayHits);
  }

  // Disarmed, so the health can kill again.
  deer.damage->ApplyDamage(100, {}, deer.root, 20, 0);
  Frame();
  EXPECT_FALSE(deer.root->activeSelf());
  EXPECT_EQ(gm->KillAnimalNo, 1);
}

}  // namespace
}  // namespace hunt::test
