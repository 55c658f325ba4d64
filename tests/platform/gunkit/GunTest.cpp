/*
 * Tests a gun under a camera: how often it may fire, where its bullets go, how its zoom changes
 * the field of view, how it reloads, and how a handler swaps two guns. The fixture's gun has an
 * audio source whose history shows the shots, and HoldFire imitates a trigger held down over many
 * frames. Tests that need a magazine or a second gun set these up themselves.
 */
#include "platform/gunkit/Gun.h"

#include <gmock/gmock.h>

#include "platform/core/Time.h"
#include "platform/gunkit/Bullet.h"
#include "platform/gunkit/GunHandler.h"
#include "platform/gunkit/HitReceiver.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/physics/CapsuleCollider.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

// A player camera at the origin looking along +z, with a gun held below and right of it.
class GunTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    GameObject& view = GameObject::Create("FPSCamera");
    // The tag matters for the handler test, whose guns are not children of this camera and still
    // change its field of view.
    view.SetTag("MainCamera");
    camera = &view.AddComponent<Camera>();
    GameObject& g = GameObject::Create("Rifle", &view.transform());
    g.transform().SetLocalPosition({0.2f, -0.2f, 0.3f});
    audio = &g.AddComponent<AudioSource>();
    audio->playOnAwake = false;
    gun = &g.AddComponent<Gun>();
    // Keeps reloading out of the tests that do not ask for it; the magazine test sets its own size
    // and ammo.
    gun->magazineSize = 0;
    gun->shotSound = "shot";
  }

  // Calls Fire on each of `frames` frames [returns the shots that left].
  int HoldFire(int frames) {
    int shots = 0;
    for (int i = 0; i < frames; ++i) {
      // The frame runs first, so that every attempt sees a later time than the one before.
      Frame();
      if (gun->Fire()) ++shots;
    }
    return shots;
  }

  Camera* camera = nullptr;
  AudioSource* audio = nullptr;
  Gun* gun = nullptr;
};

TEST_F(GunTest, FireRateLimitsShotsOnGameTime) {
  gun->fireRate = 2;
  // At 2 shots a second they are 0.5 s apart: the first try fires, the 31st fires, and the next
  // would come at the 61st.
  EXPECT_EQ(HoldFire(60), 2) << "one second held at 2 shots a second";
  EXPECT_EQ(gun->shotsFired, 2);
  EXPECT_EQ(audio->history().size(), 2u);
  EXPECT_EQ(audio->history().back().clip, "shot");

  Time::SetTimeScale(0.5f);
  // The last shot was 29 frames before the slowdown, so one is due almost at once. The next needs
  // 0.5 s of game time, which is now 60 frames, and falls just outside.
  EXPECT_EQ(HoldFire(60), 1) << "half speed: half a second of game time, one shot";
}

TEST_F(GunTest, ShotFliesFromTheMuzzleToWhatTheCameraLooksAt) {
  GameObject& target = GameObject::Create("Target");
  target.transform().SetPosition({0, 0, 15});
  auto& receiver = target.AddComponent<HitReceiver>();
  auto& capsule = target.AddComponent<CapsuleCollider>();
  capsule.radius = 0.1f;  // thinner than the muzzle's offset: a bullet flying parallel would miss
  ASSERT_TRUE(gun->Fire());
  Bullet* bullet = gun->currentBullet();
  ASSERT_NE(bullet, nullptr);
  EXPECT_NEAR(bullet->startPosition().x, 0.2f, 1e-4f);
  Advance(0.5);
  EXPECT_EQ(receiver.hitCount, 1);
  // The gun lets go of its bullet once that has hit.
  EXPECT_EQ(gun->currentBullet(), nullptr);
}

TEST_F(GunTest, ZoomIndexClampsToTheListAndSetsTheCameraFieldOfView) {
  gun->zoomFovs = {40, 30, 20, 10};
  gun->defaultFov = 60;
  gun->SetZooming(true);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 40);
  struct Case {
    int asked, used;
  };
  // With four entries the valid indexes are 0 to 3: 9 becomes 3 and -4 becomes 0. The last case
  // shows that a valid index still works after a clamped one.
  for (Case c : {Case{2, 2}, Case{3, 3}, Case{9, 3}, Case{-4, 0}, Case{1, 1}}) {
    gun->SetZoomIndex(c.asked);
    EXPECT_EQ(gun->zoomIndex(), c.used) << "asked " << c.asked;
    EXPECT_FLOAT_EQ(camera->fieldOfView(), gun->zoomFovs[static_cast<std::size_t>(c.used)]) << "asked " << c.asked;
  }
  EXPECT_TRUE(Logged("outside its 4 fields of view"));
  // Steps from index 1 to 0, whose field of view is 40.
  gun->ZoomStep(-1);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 40);
  gun->SetZooming(false);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60);
  gun->SetZoomIndex(2);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60) << "a new index waits for the zoom to be raised";
  // Raises the zoom again, now with the index 2 that was set while it was lowered.
  gun->ToggleZoom();
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 20);
}

TEST_F(GunTest, EmptyMagazineReloadsBeforeTheNextShot) {
  gun->magazineSize = 2;
  gun->ammo = 2;
  gun->fireRate = 10;
  gun->reloadTime = 1;
  // Rounds leave on the 1st and 7th frame; the reload starts by itself with the second, since
  // nothing here asks for it.
  EXPECT_EQ(HoldFire(30), 2) << "two rounds, then the reload holds the trigger back";
  EXPECT_TRUE(gun->reloading());
  EXPECT_EQ(gun->ammo, 0);
  Advance(0.5);
  EXPECT_TRUE(gun->reloading()) << "started at the second shot, 0.12 s in: not done at 1.0 s";
  // Now 1.2 s in, past the end of the reload at about 1.12 s.
  Advance(0.2);
  EXPECT_FALSE(gun->reloading());
  EXPECT_EQ(gun->ammo, 2);
  EXPECT_TRUE(gun->Fire());
}

TEST_F(GunTest, HandlerSwitchesGunsAndLowersTheZoom) {
  GameObject& rig = GameObject::Create("Rig");
  GameObject& a = GameObject::Create("GunA", &rig.transform());
  GameObject& b = GameObject::Create("GunB", &rig.transform());
  Gun& gunA = a.AddComponent<Gun>();
  Gun& gunB = b.AddComponent<Gun>();
  gunA.zoomFovs = {30};
  // Added after the guns, because it collects them from its children at once. The fixture's own
  // gun is not under this rig and is not counted.
  auto& hands = rig.AddComponent<GunHandler>();
  ASSERT_EQ(hands.guns.size(), 2u);
  EXPECT_TRUE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  hands.SetZooming(true);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 30);
  // Switching while zoomed has to lower the old gun's zoom as well, or the camera would keep the
  // field of view of 30.
  hands.Switch();
  EXPECT_EQ(hands.currentGun(), &gunB);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(gunA.zooming());
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60);
  // With two guns, stepping on from the last one comes back to the first.
  hands.Switch();
  EXPECT_EQ(hands.currentGun(), &gunA);
}

}  // namespace
}  // namespace hunt::test
