/*
 * Checks what a ray finds among colliders: the nearest hit and its details, the filtering by
 * layer, trigger and active state, and the refusal of unusable rays. Most scenes shoot from the
 * origin along +z, so an expected distance is simply the z of the face that is met. Many tests
 * change a transform or a field and cast again with no step in between, which holds the queries to
 * the current state and not to that of the last step.
 */
#include "platform/physics/Physics.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/physics/PhysicsFixture.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;

class PhysicsTest : public PhysicsFixture {};

// Keeps the order of the hits, so an ElementsAre on the result also checks that they come nearest
// first.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(h.gameObject->name());
  return out;
}

TEST_F(PhysicsTest, RaycastHitsTheNearestColliderAndReportsObjectPointNormalAndDistance) {
  Box("Far", {0, 0, 10});
  Box("Near", {0, 0, 5});

  // The direction has length 2 on purpose: the distance must still come out in metres, 5 - 0.5 =
  // 4.5, and not in multiples of the direction, which would give 2.25.
  auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "Near");
  EXPECT_EQ(hit->collider.get(), hit->gameObject->GetComponent<BoxCollider>());
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f) << "the near face of a 1 m box at z = 5";
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f) << "faces the ray's origin";
  EXPECT_FALSE(hit->rigidbody);

  EXPECT_THAT(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100)), ElementsAre("Near", "Far"));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f)) << "stops at maxDistance";
  EXPECT_FALSE(Physics::Raycast({0, 0, 20}, {0, 0, 1}, 100)) << "nothing behind the origin";
}

TEST_F(PhysicsTest, MasksDecideWhichLayersARaySees) {
  struct Case {
    int layer;
    LayerMask mask;
    bool hit;
  };
  const Case cases[] = {
      {layers::kDefault, layers::kAllButLayers0And3, false},
      {layers::kAnimalBody, layers::kAllButLayers0And3, false},
      {layers::kSpecialParts, layers::kAllButLayers0And3, true},
      {layers::kTerrain, layers::kAllButLayers0And3, true},
      {layers::kIgnoreRaycast, layers::kAllButLayers0And3, true},
      {layers::kIgnoreRaycast, layers::kDefaultRaycastLayers, false},
      {layers::kDefault, layers::kDefaultRaycastLayers, true},
      {layers::kAnimalBody, layers::kDefaultRaycastLayers, true},
      {31, layers::kDefaultRaycastLayers, true},
      {31, layers::Bit(30), false},
  };
  float x = 0;
  for (const Case& c : cases) {
    Box("L" + std::to_string(c.layer), {x, 0, 5}, Vector3::one(), c.layer);
    EXPECT_EQ(Physics::Raycast({x, 0, 0}, {0, 0, 1}, 100, c.mask).has_value(), c.hit)
        << "layer " << c.layer << ", mask " << c.mask;
    // The boxes of earlier cases stay in the world. With 10 m between them and boxes 1 m wide,
    // each ray can meet only the box of its own case.
    x += 10;
  }
}

// An animal as a level lays it out: a kinematic body moved by its navigation, the body collider
// (tag "Enemy") on its root, and a heart collider inside it on a child.
class SpecialPartsTest : public PhysicsTest {
 protected:
  // The capsule's height includes its caps, so along z the body reaches from 20 - 1.2 = 18.8 to
  // 21.2 and encloses the heart at 20.3. Sphere sets the world position after parenting, so 20.3
  // is not added to the animal's 20.
  void Build(int bodyLayer, int partLayer) {
    animal = &GameObject::Create("Deer");
    animal->SetLayer(bodyLayer);
    animal->SetTag("Enemy");
    animal->transform().SetPosition({0, 1, 20});
    animal->AddComponent<Rigidbody>().isKinematic = true;
    auto& body = animal->AddComponent<CapsuleCollider>();
    body.radius = 0.6f;
    body.height = 2.4f;
    body.direction = 2;  // along the animal's length
    heart = &Sphere("Heart", {0, 1, 20.3f}, 0.2f, partLayer, &animal->transform());
    heart->SetTag("Heart");
  }
  GameObject* animal = nullptr;
  GameObject* heart = nullptr;
};

TEST_F(SpecialPartsTest, TheSpecialRayReachesThePartInsideAndTheDefaultRayMeetsTheBodyFirst) {
  Build(layers::kAnimalBody, layers::kSpecialParts);
  const Vector3 eye{-30, 1, 20.3f}, aim{1, 0, 0};  // a broadside shot through the heart

  auto special = Physics::Raycast(eye, aim, 100, layers::kAllButLayers0And3);
  ASSERT_TRUE(special);
  EXPECT_EQ(special->gameObject.get(), heart) << "a child's collider reports the child";
  EXPECT_TRUE(special->collider->CompareTag("Heart"));
  EXPECT_EQ(special->rigidbody.get(), animal->GetComponent<Rigidbody>()) << "it moves with the animal's body";
  // The eye is 30 m from the heart's centre, and the radius of 0.2 is taken off: 30 - 0.2 = 29.8.
  EXPECT_NEAR(special->distance, 29.8f, 1e-2f);

  auto body = Physics::Raycast(eye, aim, 100, layers::kDefaultRaycastLayers);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->gameObject.get(), animal);
  EXPECT_TRUE(body->collider->CompareTag("Enemy"));
  // At z = 20.3 the ray crosses the straight part of the capsule, which spans 19.4 to 20.6, so it
  // meets the body at about 30 - 0.6 = 29.4, before the heart at 29.8.
  EXPECT_LT(body->distance, special->distance);
}

TEST_F(SpecialPartsTest, WithThePartsOnLayer3TheSpecialRayCouldNeverReachThem) {
  // Regression guard for the layout: layer 3 is skipped by the special-part ray, so parts there
  // are invisible to it and the ray stops at the body instead.
  Build(layers::kSpecialParts, layers::kAnimalBody);
  auto special = Physics::Raycast({-30, 1, 20.3f}, {1, 0, 0}, 100, layers::kAllButLayers0And3);
  ASSERT_TRUE(special);
  EXPECT_EQ(special->gameObject.get(), animal);
}

TEST_F(PhysicsTest, TriggersAreSkippedUnlessAsked) {
  // The trigger stands in front of the wall, so the name of the hit alone tells whether triggers
  // were counted.
  Box("Volume", {0, 0, 5}).GetComponent<BoxCollider>()->isTrigger = true;
  Box("Wall", {0, 0, 10});
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1})->gameObject->name(), "Wall");
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, layers::kEverything, QueryTriggers::Collide)->gameObject->name(),
            "Volume");
}

TEST_F(PhysicsTest, InactiveDisabledAndDestroyedCollidersAreNotHit) {
  GameObject& box = Box("Box", {0, 0, 5});
  auto hits = [] { return Physics::Raycast({0, 0, 0}, {0, 0, 1}).has_value(); };
  ASSERT_TRUE(hits());

  box.SetActive(false);
  EXPECT_FALSE(hits());
  box.SetActive(true);
  EXPECT_TRUE(hits());

  box.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(hits());
  box.GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_TRUE(hits());

  // Taken while the box still exists, so that the hit outlives the object it refers to.
  auto kept = Physics::Raycast({0, 0, 0}, {0, 0, 1});
  GameObject::Destroy(&box);
  EXPECT_FALSE(hits()) << "on its way out already in the frame of the Destroy";
  Step();
  EXPECT_FALSE(hits());
  EXPECT_FALSE(kept->gameObject) << "a kept hit reads null once its object is gone";
  EXPECT_EQ(world()->objectCount(), 0u);
}

TEST_F(PhysicsTest, RaysSeeTransformsLayersAndSizesAsTheyAreNow) {
  GameObject& box = Box("Box", {0, 0, 5});
  box.transform().SetPosition({0, 0, 8});
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 7.5f, 1e-3f) << "moved, no step in between";

  // The box is centred on z = 8, so a depth of 3 brings its near face to 8 - 1.5 = 6.5. The scale
  // of 2 set below doubles that depth to 6, and the face comes to 8 - 3 = 5.
  box.GetComponent<BoxCollider>()->size = {1, 1, 3};
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 6.5f, 1e-3f);

  box.transform().SetLocalScale({1, 1, 2});
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 5.0f, 1e-3f) << "the object's scale counts";

  box.SetLayer(layers::kIgnoreRaycast);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

// The world looks only at the colliders whose objects reported a change; a collider moved by an
// ancestor, by a new parent or through moves whose pose nobody read must still be found where it is.
TEST_F(PhysicsTest, RaysFindCollidersWhereverTheirAncestorsTookThem) {
  GameObject& herd = GameObject::Create("Herd");
  GameObject& deer = GameObject::Create("Deer", &herd.transform());
  Sphere("Head", {0, 0, 5}, 0.5f, layers::kDefault, &deer.transform());
  // A miss reads as -1, which no hit can return, so a lost collider fails the comparison instead
  // of dereferencing an empty hit.
  auto distance = [] {
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    return hit ? hit->distance : -1.0f;
  };
  Step();
  EXPECT_NEAR(distance(), 4.5f, 1e-3f);

  herd.transform().SetPosition({0, 0, 1});
  deer.transform().SetLocalPosition({0, 0, 1});
  // The positions add up along the chain: herd 1 + deer 1 + head 5, less the radius of 0.5, gives
  // 6.5.
  EXPECT_NEAR(distance(), 6.5f, 1e-3f) << "two ancestors moved, no step in between";
  herd.transform().SetPosition({0, 0, 2});
  Step();
  herd.transform().SetPosition({0, 0, 3});
  Step();
  EXPECT_NEAR(distance(), 8.5f, 1e-3f) << "moved again after a step";

  GameObject& other = GameObject::Create("OtherHerd");
  other.transform().SetPosition({0, 0, 10});
  // False keeps the deer's local z of 1 instead of its world position, so the head moves to 10 + 1
  // + 5 = 16 and the ray meets it at 15.5.
  deer.transform().SetParent(&other.transform(), false);
  Step();
  EXPECT_NEAR(distance(), 15.5f, 1e-3f) << "a new parent, keeping the local pose";
  herd.transform().SetPosition({0, 0, -20});
  Step();
  EXPECT_NEAR(distance(), 15.5f, 1e-3f) << "the old parent no longer moves it";
  other.transform().SetPosition({0, 0, 12});
  other.SetLayer(layers::kIgnoreRaycast);
  EXPECT_NEAR(distance(), 17.5f, 1e-3f) << "only the collider's own layer counts";
}

// Every kind of collider: a field set directly is what the next ray sees.
TEST_F(PhysicsTest, RaysSeeEachKindOfColliderAsItsFieldsAreNow) {
  GameObject& g = GameObject::Create("Shapes");
  g.transform().SetPosition({0, 0, 10});
  BoxCollider& box = g.AddComponent<BoxCollider>();
  auto distance = [] {
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    return hit ? hit->distance : -1.0f;
  };
  Step();
  struct Case {
    const char* what;
    std::function<void()> change;
    float distance;
  };
  // Set by the first sphere row and the first capsule row and used by the rows after them; the
  // lambdas capture by reference, so they see the pointers once those rows have run.
  SphereCollider* sphere = nullptr;
  CapsuleCollider* capsule = nullptr;
  // The rows build on each other and must run in this order. The third box row, for example, still
  // has the depth of 3 from the row before: 10 + 1 - 1.5 = 9.5. Once the box is a trigger and the
  // sphere is disabled, neither is hit again, which leaves the capsule rows to the capsule alone.
  const std::vector<Case> cases = {
      {"box of 1 m", [] {}, 9.5f},
      {"box of 3 m", [&] { box.size = {1, 1, 3}; }, 8.5f},
      {"box moved back on its object", [&] { box.center = {0, 0, 1}; }, 9.5f},
      {"box a trigger", [&] { box.isTrigger = true; }, -1.0f},
      {"sphere of 2 m", [&] { (sphere = &g.AddComponent<SphereCollider>())->radius = 2; }, 8.0f},
      {"sphere of 3 m", [&] { sphere->radius = 3; }, 7.0f},
      {"sphere gone", [&] { sphere->SetEnabled(false); }, -1.0f},
      {"capsule along z, 4 m", [&] {
         capsule = &g.AddComponent<CapsuleCollider>();
         capsule->radius = 0.5f;
         capsule->height = 4;
         capsule->direction = 2;
       }, 8.0f},
      {"capsule 6 m", [&] { capsule->height = 6; }, 7.0f},
      {"capsule across the ray", [&] { capsule->direction = 0; }, 9.5f},
      {"capsule of 1 m radius", [&] { capsule->radius = 1; }, 9.0f},
  };
  for (const Case& c : cases) {
    c.change();
    // The step lets the world take in each change before the next one, so a later change must be
    // noticed on a collider that has already been through a step.
    Step();
    EXPECT_NEAR(distance(), c.distance, 0.02f) << c.what;  // Bullet meets a capsule side within its margin
  }
}

TEST_F(PhysicsTest, UnusableRaysFindNothing) {
  Box("Box", {0, 0, 5});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 0));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, nan));
  EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {0, 0, 1}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, inf, 1}));
  // Infinity is accepted only as a distance; the same value in the direction, just above, makes
  // the ray unusable.
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, inf)) << "an endless ray is cut to the longest ray";
  EXPECT_FALSE(Physics::Raycast({0, 0, 5}, {0, 0, 1})) << "a ray that starts inside a collider skips it";
}

}  // namespace
}  // namespace hunt::test
