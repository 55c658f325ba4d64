#include "platform/physics/PhysicsWorld.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "platform/physics/PhysicsFixture.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PhysicsWorldTest : public PhysicsFixture {
 protected:
  // An escape point: a trigger box of 4 m at x = 10, with a log.
  GameObject& EscapePoint() {
    GameObject& g = Box("RunAway", {10, 0, 0}, {4, 4, 4});
    g.SetTag("RunAway");
    g.GetComponent<BoxCollider>()->isTrigger = true;
    g.AddComponent<TriggerLog>();
    return g;
  }
  // An animal moved by its transform: a kinematic body with its collider on a child, a log on both.
  GameObject& WalkingAnimal() {
    GameObject& root = GameObject::Create("Deer");
    root.AddComponent<Rigidbody>().isKinematic = true;
    root.AddComponent<TriggerLog>();
    GameObject& mesh = GameObject::Create("DeerMesh", &root.transform());
    mesh.AddComponent<CapsuleCollider>();
    mesh.AddComponent<TriggerLog>();
    return root;
  }
};

TEST_F(PhysicsWorldTest, NoWorldUntilSomethingNeedsOne) {
  Advance(0.5);
  EXPECT_EQ(world(), nullptr);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  Box("Box", {0, 0, 5});
  ASSERT_NE(world(), nullptr);
  EXPECT_EQ(world()->objectCount(), 1u);
}

TEST_F(PhysicsWorldTest, OnePhysicsStepPerEngineFixedStepAndNoneWhilePaused) {
  Box("Box", {0, 0, 5});
  Advance(1.0, 60);
  EXPECT_EQ(world()->stepCount(), 50) << "1 s of 0.02 s steps";
  Time::SetTimeScale(0);
  Advance(1.0, 60);
  EXPECT_EQ(world()->stepCount(), 50);
  Time::SetTimeScale(0.5f);
  Advance(1.0, 60);
  EXPECT_EQ(world()->stepCount(), 75);
}

TEST_F(PhysicsWorldTest, TriggerEnterFiresOncePerEntryOnBothSidesForAKinematicBodyMovedByItsTransform) {
  GameObject& exit = EscapePoint();
  GameObject& deer = WalkingAnimal();
  auto& trigger = exit.GetComponent<TriggerLog>()->entered;
  auto& root = deer.GetComponent<TriggerLog>()->entered;
  auto& mesh = deer.transform().GetChild(0)->gameObject().GetComponent<TriggerLog>()->entered;

  Step(3);
  EXPECT_THAT(trigger, IsEmpty());
  for (float x = 0; x <= 10; x += 0.5f) {  // walks in
    deer.transform().SetPosition({x, 0, 0});
    Step();
  }
  Step(5);  // stays inside
  EXPECT_THAT(trigger, ElementsAre("DeerMesh"));
  EXPECT_THAT(mesh, ElementsAre("RunAway"));
  EXPECT_THAT(root, ElementsAre("RunAway")) << "the body's object hears of its child's entry";

  deer.transform().SetPosition({30, 0, 0});  // out ...
  Step(2);
  deer.transform().SetPosition({10, 0, 0});  // ... and in again
  Step(2);
  EXPECT_THAT(trigger, ElementsAre("DeerMesh", "DeerMesh"));
  EXPECT_THAT(root, ElementsAre("RunAway", "RunAway"));
}

TEST_F(PhysicsWorldTest, TriggerEntriesRespectLayersAndSkipDisabledComponents) {
  GameObject& exit = EscapePoint();
  auto& log = exit.GetComponent<TriggerLog>()->entered;
  Sphere("Part", {10, 0, 0}, 0.2f, layers::kSpecialParts);  // rays only: never enters a trigger
  GameObject& player = Sphere("Player", {10, 1, 0}, 0.5f, layers::kPlayer);
  player.AddComponent<TriggerLog>().SetEnabled(false);
  Step(2);
  EXPECT_THAT(log, ElementsAre("Player"));
  EXPECT_THAT(player.GetComponent<TriggerLog>()->entered, IsEmpty());
}

// Pairs of which neither side moved since the last step are not tested again: their overlap carries
// over, so they neither enter again nor leave, until one of them moves.
TEST_F(PhysicsWorldTest, RestingOverlapsEnterOnceAndMovingOnesAreSeenAgain) {
  GameObject& exit = EscapePoint();
  auto& log = exit.GetComponent<TriggerLog>()->entered;
  FlatGround(0, -10, 20, -1.5f);  // the escape point rests half in the ground
  GameObject& rock = Sphere("Rock", {10, 0, 0}, 0.5f);  // static: no body
  auto entries = [&log](const char* name) { return std::count(log.begin(), log.end(), name); };
  Step(10);
  EXPECT_EQ(entries("Ground"), 1) << "once, though it rests inside for ten steps";
  EXPECT_EQ(entries("Rock"), 1);
  rock.transform().SetPosition({10.3f, 0, 0});  // moves, but stays inside
  Step(2);
  EXPECT_EQ(entries("Rock"), 1) << "still inside: no second entry";

  rock.transform().SetPosition({30, 0, 0});  // out ...
  Step(2);
  rock.transform().SetPosition({10, 0, 0});  // ... and in again
  Step(2);
  EXPECT_EQ(entries("Rock"), 2);
  EXPECT_EQ(entries("Ground"), 1);

  exit.transform().SetPosition({10, 20, 0});  // the volume itself leaves ...
  Step(2);
  exit.transform().SetPosition({10, 0, 0});  // ... and comes back over both
  Step(2);
  EXPECT_EQ(entries("Ground"), 2);
  EXPECT_EQ(entries("Rock"), 3);
}

// Destroys the whole of what enters it, as an animal does when it reaches its escape point.
class Despawner : public Component {
  HUNT_COMPONENT(Despawner)

 public:
  void OnTriggerEnter(GameObject& other) override {
    ++entries;
    GameObject::Destroy(&other.transform().root()->gameObject());
  }
  int entries = 0;
};

TEST_F(PhysicsWorldTest, DestroyedAndDeactivatedObjectsLeaveTheWorld) {
  GameObject& exit = EscapePoint();
  Despawner& despawner = exit.AddComponent<Despawner>();
  GameObject& ground = FlatGround(-50, -50, 100, -5);  // below the escape point
  GameObject& deer = WalkingAnimal();
  deer.transform().SetPosition({10, 0, 0});
  GameObject& crate = Box("Crate", {0, 3, 0});
  crate.AddComponent<Rigidbody>();
  EXPECT_EQ(world()->objectCount(), 5u);

  Step();
  EXPECT_EQ(despawner.entries, 1);
  Step(2);
  EXPECT_EQ(world()->objectCount(), 3u) << "the deer's body and its child's collider are gone";
  EXPECT_EQ(despawner.entries, 1);

  ground.SetActive(false);
  EXPECT_EQ(world()->objectCount(), 2u);
  Step(100);
  EXPECT_LT(crate.transform().position().y, -10) << "nothing holds the crate up any more";

  GameObject::Destroy(&crate);
  GameObject::Destroy(&exit);
  Step();
  EXPECT_EQ(world()->objectCount(), 0u);
}

TEST_F(PhysicsWorldTest, TheSameInputsGiveTheSameResults) {
  auto run = [] {
    Engine engine;
    FlatGround(-20, -20, 40, 0);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) {
      GameObject& g = Box("Crate" + std::to_string(i), {0.3f * i, 1.0f + 1.1f * i, 0.2f * i});
      bodies.push_back(&g.AddComponent<Rigidbody>());
    }
    bodies[0]->AddImpulse({2, 0, 1});
    engine.Advance(3.0, 60);
    std::vector<float> out;
    for (Rigidbody* b : bodies) {
      Vector3 p = b->transform().position();
      Quaternion q = b->transform().rotation();
      out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
  };
  const auto first = run();
  EXPECT_EQ(first, run());
}

}  // namespace
}  // namespace hunt::test
