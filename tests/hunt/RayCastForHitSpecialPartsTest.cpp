#include "hunt/RayCastForHitSpecialParts.h"

#include <gtest/gtest.h>

#include "hunt/ShotWorld.h"
#include "platform/physics/BoxCollider.h"

namespace hunt::test {
namespace {

class SpecialShot : public ShotWorld {
 protected:
  void SetUp() override {
    ShotWorld::SetUp();
    Build();
    deer = AddAnimal();
  }

  bool Armed() const { return cam->ActionCamOnOff && cam->ActionCamBulletHitCheck; }
  // A wall across the whole line of sight at depth z, on `layer`.
  static GameObject& Wall(const char* name, int layer, float z) {
    GameObject& wall = GameObject::Create(name);
    wall.SetLayer(layer);
    wall.transform().SetPosition({0, 1, z});
    wall.AddComponent<BoxCollider>().size = {20, 20, 0.5f};
    return wall;
  }
  int Specials() const { return gm->LungsKill + gm->HeadKill + gm->HearKill; }

  Animal deer;
};

struct PartCase {
  const char* part;
  float x;
  int index;
  bool logsName;
};

TEST_F(SpecialShot, ScopedPartHitCountsAtOnceAndArms) {
  const PartCase cases[] = {{"Lungs", kLungsX, 0, false}, {"Head", kHeadX, 1, true}, {"Heart", kHeartX, 2, true}};
  for (const PartCase& c : cases) {
    SCOPED_TRACE(c.part);
    gm->LungsKill = gm->HeadKill = gm->HearKill = 0;
    cam->ActionCamOnOff = cam->ActionCamBulletHitCheck = false;
    special->SpecialShotIndex = RayCastForHitSpecialParts::kNone;
    Log::ClearCapture();
    hud->zoominout = true;
    AimAt(c.x);

    special->SpecialShoot();

    EXPECT_EQ(gm->LungsKill, c.index == 0 ? 1 : 0);
    EXPECT_EQ(gm->HeadKill, c.index == 1 ? 1 : 0);
    EXPECT_EQ(gm->HearKill, c.index == 2 ? 1 : 0);
    EXPECT_EQ(special->SpecialShotIndex, c.index);
    EXPECT_TRUE(Armed());
    EXPECT_EQ(Logged(std::string("specialRay ") + c.part), c.logsName);
  }
}

TEST_F(SpecialShot, UnscopedPartHitCountsNothing) {
  hud->zoominout = false;
  for (float x : {kLungsX, kHeadX, kHeartX, kBodyOnlyX}) {
    AimAt(x);
    special->SpecialShoot();
  }
  EXPECT_EQ(Specials(), 0);
  EXPECT_EQ(special->SpecialShotIndex, RayCastForHitSpecialParts::kNone);
  EXPECT_FALSE(cam->ActionCamOnOff);
  EXPECT_FALSE(cam->ActionCamBulletHitCheck);
}

// Regression: with the ground behind the animal the first ray, which passes through bodies, met the
// ground and the body under the crosshair was never found, so the last kill never played the bullet camera.
TEST_F(SpecialShot, ScopedBodyHitArmsOnlyWhenOneKillIsMissing) {
  hud->zoominout = true;
  AimAt(kBodyOnlyX);
  GameObject* ground = nullptr;
  for (bool groundBehind : {false, true}) {
    if (groundBehind) ground = &Wall("Ground", layers::kTerrain, kAnimalZ + 20);
    for (bool lastKill : {false, true}) {
      SCOPED_TRACE(testing::Message() << "ground behind " << groundBehind << ", last kill " << lastKill);
      cam->ActionCamOnOff = cam->ActionCamBulletHitCheck = false;
      gm->EndShotSpcieal = lastKill;
      special->SpecialShoot();
      EXPECT_EQ(Armed(), lastKill);
      EXPECT_EQ(Specials(), 0);
      EXPECT_EQ(special->SpecialShotIndex, RayCastForHitSpecialParts::kNone);
    }
  }
  ASSERT_NE(ground, nullptr);
}

// The ground and the scenery in front of an animal hide its parts and its body alike.
TEST_F(SpecialShot, CoverInFrontHidesTheAnimal) {
  hud->zoominout = true;
  gm->EndShotSpcieal = true;
  for (int layer : {layers::kTerrain, layers::kScenery}) {
    SCOPED_TRACE(layer);
    GameObject& cover = Wall("Cover", layer, kAnimalZ / 2);
    for (float x : {kLungsX, kHeadX, kHeartX, kBodyOnlyX}) {
      AimAt(x);
      special->SpecialShoot();
    }
    cover.SetActive(false);
  }
  EXPECT_EQ(Specials(), 0);
  EXPECT_FALSE(cam->ActionCamOnOff);
  EXPECT_EQ(special->SpecialShotIndex, RayCastForHitSpecialParts::kNone);
}

using SpecialShotTargetOfOne = ShotWorld;

TEST_F(SpecialShotTargetOfOne, FirstScopedBodyHitArms) {
  // The level rules set EndShotSpcieal at start when the target is one kill.
  Build(/*killTarget=*/1);
  AddAnimal();
  ASSERT_TRUE(gm->EndShotSpcieal);
  hud->zoominout = true;
  AimAt(kBodyOnlyX);
  special->SpecialShoot();
  EXPECT_TRUE(cam->ActionCamOnOff);
  EXPECT_TRUE(cam->ActionCamBulletHitCheck);
}

TEST_F(SpecialShot, NothingOnTheLineOfSight) {
  hud->zoominout = true;
  AimAt(5);  // beside the deer
  special->SpecialShoot();
  EXPECT_FALSE(cam->ActionCamOnOff);
  EXPECT_EQ(Specials(), 0);
}

TEST_F(SpecialShot, PartOnTheBodyLayerIsNeverFound) {
  // Why the parts have their own layer: on the body's layer the first ray skips them and the second
  // meets the body first.
  for (Transform* child : deer.root->transform().children()) child->gameObject().SetLayer(layers::kAnimalBody);
  hud->zoominout = true;
  AimAt(kHeadX);
  special->SpecialShoot();
  EXPECT_EQ(gm->HeadKill, 0);
  EXPECT_FALSE(cam->ActionCamOnOff);
}

TEST_F(SpecialShot, BannerOfTheLastSpecialHitShowsOnceThenForgets) {
  hud->zoominout = true;
  AimAt(kHeadX);
  special->SpecialShoot();
  special->SpecialShotTxtShow();
  EXPECT_FALSE(gm->SpecialShotTxt[0]->activeSelf());
  EXPECT_TRUE(gm->SpecialShotTxt[1]->activeSelf());
  EXPECT_FALSE(gm->SpecialShotTxt[2]->activeSelf());
  EXPECT_EQ(special->SpecialShotIndex, RayCastForHitSpecialParts::kNone);

  gm->SpecialShotTxt[1]->SetActive(false);
  special->SpecialShotTxtShow();  // nothing pending: no banner
  for (const auto& banner : gm->SpecialShotTxt) EXPECT_FALSE(banner->activeSelf());
}

}  // namespace
}  // namespace hunt::test
