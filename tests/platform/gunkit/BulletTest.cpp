/*
 * Fires bullets at a capsule 20 m away and checks what the receiver reports, when the hit comes
 * and what is left behind. Shoot sets up and launches a bullet, FramesToHit runs frames until the
 * fixture's listener has recorded a hit, and the test then looks at that record. The remaining
 * tests cover range, slow and nearly stopped time, and listeners whose owner has been destroyed.
 */
#include "platform/gunkit/Bullet.h"

#include <gmock/gmock.h>

#include <vector>

#include "platform/core/Time.h"
#include "platform/gunkit/HitReceiver.h"
#include "platform/physics/CapsuleCollider.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

// Records every hit its receiver hears.
class HitLog : public Component {
  HUNT_COMPONENT(HitLog)
 public:
  std::vector<HitInfo> hits;
};

// An animal 20 m ahead: a receiver on the animal, its capsule collider on a child.
class BulletTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    GameObject& animal = GameObject::Create("Deer");
    animal.transform().SetPosition({0, 0, 20});
    // The receiver sits on the parent and the collider on a child, so a hit has to find its way up
    // from the struck collider.
    receiver = &animal.AddComponent<HitReceiver>();
    receiver->multiplier = 1.5f;
    receiver->suffix = HitSuffix::Head;
    listener = &animal.AddComponent<HitLog>();
    // The component passed first is the listener's owner: once it is destroyed the callback is no
    // longer called.
    receiver->AddListener(*listener, [this](const HitInfo& h) { listener->hits.push_back(h); });
    GameObject& body = GameObject::Create("Body", &animal.transform());
    auto& capsule = body.AddComponent<CapsuleCollider>();
    // With its centre at z = 20, a radius of 0.5 puts the near surface at 19.5, the distance the
    // hit test expects.
    capsule.radius = 0.5f;
    capsule.height = 2;
  }

  // A bullet at the origin heading along `direction`.
  Bullet& Shoot(Vector3 direction, float speed = 100, float range = 300) {
    GameObject& g = GameObject::Create("Bullet");
    Bullet& b = g.AddComponent<Bullet>();
    b.speed = speed;
    b.range = range;
    b.damage = 51;
    b.hitForce = 8;
    // Comes last, so the bullet starts its flight with the values set above.
    b.Launch({0, 0, 0}, direction);
    return b;
  }

  // Frames until the listener hears a hit [-1 when it does not within `limit` frames].
  int FramesToHit(int limit) {
    // Each frame runs before the check, so a result of 1 means a hit during the first frame. Hits
    // left from an earlier shot would also give 1.
    for (int frame = 1; frame <= limit; ++frame) {
      Frame();
      if (!listener->hits.empty()) return frame;
    }
    return -1;
  }

  HitReceiver* receiver = nullptr;
  HitLog* listener = nullptr;
};

TEST_F(BulletTest, HitDeliversScaledDamageForceSuffixAndDistance) {
  // A Ref turns false when its object is destroyed, where a raw pointer would be left dangling.
  Ref<Bullet> bullet(&Shoot({0, 0, 1}));
  ASSERT_GT(FramesToHit(60), 0);
  ASSERT_EQ(listener->hits.size(), 1u);
  const HitInfo& hit = listener->hits[0];
  EXPECT_EQ(hit.damage, 76) << "51 x 1.5 = 76.5, truncated";
  EXPECT_EQ(hit.suffix, HitSuffix::Head);
  EXPECT_NEAR(hit.distance, 19.5f, 1e-3f) << "from the launch point to the capsule's surface";
  EXPECT_NEAR(hit.point.z, 19.5f, 1e-3f);
  EXPECT_NEAR(hit.force.z, 8, 1e-4f);
  // `receiver` is the object that holds the HitReceiver, `collider` the part that was struck; here
  // they are parent and child.
  EXPECT_EQ(hit.receiver.get(), &receiver->gameObject());
  EXPECT_EQ(hit.collider->name(), "Body");
  EXPECT_EQ(receiver->hitCount, 1);

  Frame();
  EXPECT_FALSE(bullet) << "a bullet that hit is gone";
  GameObject* impact = GameObject::Find("BulletImpact");
  ASSERT_NE(impact, nullptr) << "an impact effect is left where it struck";
  EXPECT_NEAR(impact->transform().position().z, 19.5f, 1e-3f);
  Ref<GameObject> impactRef(impact);
  Advance(Bullet::kDefaultImpactLifetime + 0.1);
  EXPECT_FALSE(impactRef) << "the impact effect lives briefly";
}

TEST_F(BulletTest, MissesWhenAimedAwayAndIsGoneAfterItsRange) {
  Ref<Bullet> bullet(&Shoot({0, 0, -1}, 100, 30));
  // At 100 m/s this is 25 m of the 30 m range; the 0.1 s below takes it to 35, past the end.
  Advance(0.25);
  ASSERT_TRUE(bullet) << "25 of its 30 m flown";
  EXPECT_NEAR(bullet->travelled(), 25, 0.1f);
  Advance(0.1);
  EXPECT_FALSE(bullet);
  EXPECT_TRUE(listener->hits.empty());
  EXPECT_EQ(GameObject::Find("BulletImpact"), nullptr) << "nothing was struck";
}

TEST_F(BulletTest, SlowMotionDelaysTheHitInProportion) {
  Shoot({0, 0, 1});
  const int normal = FramesToHit(600);
  ASSERT_GT(normal, 0);
  // Without this FramesToHit would return at once on the first shot's hit.
  listener->hits.clear();

  Time::SetTimeScale(0.2f);
  Shoot({0, 0, 1});
  const int slow = FramesToHit(600);
  ASSERT_GT(slow, 0) << "a bullet still arrives at time scale 0.2";
  // At 0.2 a flight takes five times as many frames. The count is rounded up to whole frames, and
  // one frame at normal speed is worth five slow ones, hence the tolerance of 5.
  EXPECT_NEAR(slow, 5 * normal, 5);
  EXPECT_EQ(listener->hits.back().damage, 76);
}

TEST_F(BulletTest, AlmostStoppedTimeHoldsTheBulletInFlight) {
  Time::SetTimeScale(0.0001f);
  Ref<Bullet> bullet(&Shoot({0, 0, 1}));
  // 2 s at 0.0001 is 0.0002 s of game time, or about 0.02 m at 100 m/s: more than nothing and well
  // below the 0.1 limit.
  Advance(2);
  ASSERT_TRUE(bullet) << "no flight-time limit kills it while the world stands still";
  EXPECT_GT(bullet->travelled(), 0.0f);
  EXPECT_LT(bullet->travelled(), 0.1f);
  Time::SetTimeScale(1);
  EXPECT_GT(FramesToHit(60), 0) << "and it flies on when time runs again";
}

TEST_F(BulletTest, ListenerOfADestroyedOwnerIsNotCalled) {
  GameObject& watcher = GameObject::Create("Watcher");
  int calls = 0;
  receiver->AddListener(watcher.AddComponent<HitLog>(), [&calls](const HitInfo&) { ++calls; });
  // The fixture's own listener and the one just added.
  EXPECT_EQ(receiver->listenerCount(), 2);
  GameObject::Destroy(&watcher);
  Frame();
  Shoot({0, 0, 1});
  ASSERT_GT(FramesToHit(60), 0);
  EXPECT_EQ(calls, 0);
  // The dead owner's entry is also removed from the list, not merely passed over.
  EXPECT_EQ(receiver->listenerCount(), 1);
}

}  // namespace
}  // namespace hunt::test
