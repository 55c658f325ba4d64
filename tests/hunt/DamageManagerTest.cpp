/*
 * Drives an animal's damage component with real gun-kit bullets and with direct calls, and checks
 * how hits wear its health down and what its death sets off. The fixture puts one deer in a
 * shooting world, and KitShot flies a bullet at a target whose hit receiver scales the damage.
 * Running out of health and dying are separate steps: ApplyDamage lowers hp at once, while the
 * hidden root, the ragdoll and the kill count in gm follow a frame later. Tests therefore step a
 * frame between the two, or call Dead directly to see its effects alone.
 */
#include "hunt/DamageManager.h"

#include <gtest/gtest.h>

#include "hunt/ShotWorld.h"
#include "platform/core/Reflection.h"
#include "platform/gunkit/Bullet.h"
#include "platform/gunkit/ScoreManager.h"

namespace hunt::test {

// A component that answers the "OnHit" message, as an animal's own behaviour may.
class HitListener : public Component {
  HUNT_COMPONENT(HitListener)
 public:
  void OnHit() { ++calls; }
  int calls = 0;
};

// Binds the string "OnHit" to the method, so a sender needs only the name and not this type.
HUNT_REFLECT(HitListener) { r.Op("OnHit", &HitListener::OnHit); }

namespace {

class Damage : public ShotWorld {
 protected:
  void SetUp() override {
    ShotWorld::SetUp();
    Build();
    deer = AddAnimal();
  }

  // A gun-kit bullet fired along +z at the body of the animal standing at `x`.
  void KitShot(float damage, float x = 0, float hitForce = 10) {
    GameObject& b = GameObject::Create("KitBullet");
    auto& bullet = b.AddComponent<Bullet>();
    bullet.damage = damage;
    bullet.hitForce = hitForce;
    bullet.speed = 600;
    bullet.Launch({x + kBodyOnlyX, 1, 0}, {0, 0, 1});
    Ref<Bullet> flying = &bullet;  // gone at the end of the frame of its hit
    // The Ref reads false once the bullet is destroyed, which ends the loop in the frame of the
    // hit. The cap of ten frames keeps a miss from looping for ever.
    for (int i = 0; i < 10 && flying; ++i) Frame();
  }

  Animal deer;
};

TEST_F(Damage, KitHitsWearHealthDownAndKillAtZero) {
  struct Case {
    float damage;
    float multiplier;
    int perHit;  // trunc(damage x multiplier)
    int hitsToKill;
  };
  float x = 0;
  // The third row shows the truncation: 33 x 0.5 = 16.5 takes 16, so six hits leave 100 - 96 = 4
  // and the seventh ends at -12.
  for (const Case& c : {Case{50, 1, 50, 2}, Case{30, 1.5f, 45, 3}, Case{33, 0.5f, 16, 7}}) {
    SCOPED_TRACE(c.damage * c.multiplier);
    // The rows share one gm, so the count restarts for the check of a single kill below.
    gm->KillAnimalNo = 0;
    x += 5;  // each in its own line of fire
    Animal a = AddAnimal(x, "Target");
    a.body->isKinematic = true;  // walked by its agent: the bullets' push does not move it
    a.receiver->multiplier = c.multiplier;
    a.receiver->suffix = HitSuffix::Lungs;
    for (int hit = 1; hit <= c.hitsToKill; ++hit) {
      KitShot(c.damage, x);
      EXPECT_EQ(a.damage->hp, 100 - c.perHit * hit);
    }
    // Health is not clamped at zero: three hits of 45 end at -35.
    EXPECT_LE(a.damage->hp, 0);
    EXPECT_EQ(a.damage->deadsuffix, static_cast<int>(HitSuffix::Lungs));
    // Measured from the launch at z = 0 to the point of impact, which lies about 0.43 in front of
    // the animal's own position.
    EXPECT_NEAR(a.damage->distancedamage, kAnimalZ - 0.43f, 0.05f);
    // The recorded velocity carries the bullet's hitForce of 10, not its speed of 600.
    EXPECT_NEAR(a.damage->hitvelocity.z, 10, 1e-4f);
    EXPECT_EQ(a.damage->hitobject.get(), a.root);
    Frame();
    EXPECT_FALSE(a.root->activeSelf());
    EXPECT_EQ(gm->KillAnimalNo, 1);
  }
}

TEST_F(Damage, ReceiversAddedAfterTheDamageComponentAreHeard) {
  GameObject& root = GameObject::Create("Boar");
  root.SetLayer(layers::kAnimalBody);
  root.transform().SetPosition({-5 + kBodyOnlyX, 1, kAnimalZ});
  // The damage component exists before the receiver does, so looking for receivers only at its
  // creation would miss the one added below.
  auto& damage = root.AddComponent<DamageManager>();
  root.AddComponent<SphereCollider>().radius = 0.5f;
  auto& receiver = root.AddComponent<HitReceiver>();
  receiver.multiplier = 2;
  KitShot(20, -5);
  // 100 - 20 x 2: the late receiver's multiplier counts too.
  EXPECT_EQ(damage.hp, 60);
}

TEST_F(Damage, DeathComesOnTheFrameAfterTheHealthRunsOut) {
  EXPECT_TRUE(deer.damage->ApplyDamage(100, {0, 0, 5}, deer.root, 20, 0));
  EXPECT_TRUE(deer.root->activeSelf());
  EXPECT_EQ(gm->KillAnimalNo, 0);
  Frame();
  EXPECT_FALSE(deer.root->activeSelf());
  EXPECT_EQ(gm->KillAnimalNo, 1);
  Advance(1);
  EXPECT_EQ(gm->KillAnimalNo, 1) << "reported once";
}

TEST_F(Damage, RecordingAHit) {
  auto& listener = deer.root->AddComponent<HitListener>();
  deer.damage->GethitAnim = true;

  // A return of false means the animal is still alive, here with 70 of 100 left.
  EXPECT_FALSE(deer.damage->ApplyDamage(30, {1, 2, 3}, deer.root, 12.5f));
  EXPECT_TRUE(Logged("applyDamage"));
  EXPECT_EQ(deer.damage->hp, 70);
  EXPECT_EQ(listener.calls, 1);
  EXPECT_TRUE(deer.animator->IsTriggerSet("GetHit"));
  EXPECT_FLOAT_EQ(deer.damage->distancedamage, 12.5f);
  EXPECT_EQ(deer.damage->deadsuffix, 0) << "only the form with a suffix keeps one";

  // Drops the first call's log line, so the next check sees only what the form with a suffix
  // writes.
  Log::ClearCapture();
  // Takes exactly the 70 that are left: a health of 0 already counts as dead.
  EXPECT_TRUE(deer.damage->ApplyDamage(70, {}, deer.root, 3, 2));
  EXPECT_FALSE(Logged("applyDamage"));
  EXPECT_EQ(deer.damage->deadsuffix, 2);
  EXPECT_EQ(listener.calls, 2);

  // A dead animal takes no more hits.
  EXPECT_TRUE(deer.damage->ApplyDamage(10, {9, 9, 9}, nullptr, 1, 1));
  // The call on a dead animal still returns true but leaves health, suffix and listener as the
  // killing hit left them.
  EXPECT_EQ(deer.damage->hp, 0);
  EXPECT_EQ(deer.damage->deadsuffix, 2);
  EXPECT_EQ(listener.calls, 2);
}

TEST_F(Damage, RagdollTakesThePoseAndThePush) {
  // A turned root makes the rotation check below mean something, since an untouched ragdoll could
  // match an unturned one.
  deer.root->transform().SetRotation(Quaternion::Euler(0, 30, 0));
  deer.damage->ApplyDamage(100, {0, 0, 50}, deer.root, 20, 0);
  Frame();

  GameObject* body = deer.damage->ragdoll.get();
  ASSERT_NE(body, nullptr);
  EXPECT_LT((body->transform().position() - deer.root->transform().position()).magnitude(), 1e-4f);
  EXPECT_LT(Quaternion::Angle(body->transform().rotation(), deer.root->transform().rotation()), 0.01f);
  auto* limp = body->GetComponent<Ragdoll>();
  ASSERT_NE(limp, nullptr);
  ASSERT_NE(limp->middleSpine.get(), nullptr);
  EXPECT_EQ(limp->middleSpine->name(), "MiddleSpine");
  EXPECT_TRUE(limp->middleSpine->transform().IsChildOf(body->transform())) << "the copy's own bone";
  EXPECT_TRUE(Logged("force"));
  EXPECT_GT(limp->impulseBody()->velocity().z, 0);
  EXPECT_EQ(cam->ActionCamFollow.get(), body);

  Ref<GameObject> kept = body;
  // The body lasts about 60 s: still there after 59, gone by 60.5.
  Advance(59);
  EXPECT_TRUE(kept);
  Advance(1.5);
  EXPECT_FALSE(kept);
}

TEST_F(Damage, NoDeadBodyOrNoTargetMeansNoKillReport) {
  Animal bare = AddAnimal(3, "Bare");
  bare.damage->deadbody.clear();
  Animal stray = AddAnimal(6, "Stray");
  stray.damage->TargetAnimal = false;
  // Tells at the end whether the root was really destroyed, not just switched off.
  Ref<GameObject> bareRef = bare.root;

  bare.damage->Dead(0);
  stray.damage->Dead(0);
  EXPECT_FALSE(bare.root->activeSelf());
  EXPECT_FALSE(stray.root->activeSelf());
  EXPECT_EQ(bare.damage->ragdoll.get(), nullptr);
  EXPECT_NE(stray.damage->ragdoll.get(), nullptr);
  // Neither death counts, for different reasons: one left no ragdoll, the other left one but was
  // no target.
  EXPECT_EQ(gm->KillAnimalNo, 0);
  EXPECT_TRUE(Logged("no dead body or ragdoll spawn point"));
  Advance(1.1);
  EXPECT_FALSE(bareRef);
}

TEST_F(Damage, ScoreHookUnlessPlayer) {
  GameObject& scoreObject = GameObject::Create("Score");
  auto& score = scoreObject.AddComponent<ScoreManager>();
  score.headBonus = 20;
  // Keeps distance out of the sum, so the score is GiveScore 10 + headBonus 20 = 30.
  score.distanceBonus = 0;
  deer.damage->GiveScore = 10;
  deer.damage->Dead(static_cast<int>(HitSuffix::Head));
  EXPECT_EQ(score.score, 30);
  EXPECT_EQ(score.kills, 1);

  Animal player = AddAnimal(3, "PlayerBody");
  player.damage->IsPlayer = true;
  player.damage->Dead(0);
  EXPECT_EQ(score.kills, 1);
}

TEST_F(Damage, CopyTransformsMatchesChildrenByNameAndKeepsEffects) {
  GameObject& source = GameObject::Create("Src");
  source.transform().SetPosition({1, 2, 3});
  GameObject& leg = GameObject::Create("Leg", &source.transform());
  leg.transform().SetLocalPosition({0, -1, 0});
  GameObject& fx = GameObject::Create("FX", &source.transform());
  GameObject& copy = GameObject::Create("Dst");
  GameObject& copyLeg = GameObject::Create("Leg", &copy.transform());
  GameObject& copyTail = GameObject::Create("Tail", &copy.transform());
  copyTail.transform().SetLocalPosition({0, 0, -2});

  deer.damage->CopyTransformsRecurse(source.transform(), copy.transform());
  EXPECT_LT((copy.transform().position() - Vector3{1, 2, 3}).magnitude(), 1e-5f);
  // The leg's local offset is copied as well: (1, 2, 3) + (0, -1, 0) = (1, 1, 3).
  EXPECT_LT((copyLeg.transform().position() - Vector3{1, 1, 3}).magnitude(), 1e-5f);
  EXPECT_LT((copyTail.transform().position() - Vector3{1, 2, 1}).magnitude(), 1e-5f) << "no namesake: keeps its place";
  // The effect is moved, not duplicated: it leaves the source and hangs under the copy.
  EXPECT_EQ(fx.transform().parent(), &copy.transform());
}

}  // namespace
}  // namespace hunt::test
