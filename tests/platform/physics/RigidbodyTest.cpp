/*
 * Checks how bodies move: falling and coming to rest, the effect of pushes, the switch between
 * kinematic and dynamic, moves made through the transform, nested bodies and copies. Crate builds
 * the usual body, and tests of pushes and teleports turn gravity off so that the push or the set
 * velocity is all that moves it. Step runs whole fixed steps of 0.02 s, which the expected values
 * are worked out from, while Advance serves where only the outcome after some time matters.
 */
#include "platform/physics/Rigidbody.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/physics/PhysicsFixture.h"

namespace hunt::test {
namespace {

class RigidbodyTest : public PhysicsFixture {
 protected:
  // Angular drag is zeroed so that it takes nothing from a spin. Callers may push the body
  // straight away, before a step has run, and the mass set here already counts.
  Rigidbody& Crate(Vector3 position, float mass = 1, bool gravity = true) {
    GameObject& g = Box("Crate", position);
    Rigidbody& rb = g.AddComponent<Rigidbody>();
    rb.mass = mass;
    rb.useGravity = gravity;
    rb.angularDrag = 0;
    return rb;
  }
};

TEST_F(RigidbodyTest, FallsUnderGravityOntoATerrainHeightfieldAndRestsOnIt) {
  FlatGround(-10, -10, 20, 2.0f);
  Rigidbody& rb = Crate({0.3f, 8, -0.4f});
  Step(10);
  // Ten steps of 0.02 s make 0.2 s, so the formula gives 8 - 0.196 = 7.804. The tolerance leaves
  // room for the error of integrating in steps.
  EXPECT_NEAR(rb.transform().position().y, 8 - 0.5f * 9.81f * 0.2f * 0.2f, 0.05f) << "free fall for 0.2 s";
  EXPECT_LT(rb.velocity().y, -1.5f);

  Advance(5.0);
  EXPECT_NEAR(rb.transform().position().y, 2.5f, 0.03f) << "a 1 m box on ground at 2 m";
  EXPECT_NEAR(rb.transform().position().x, 0.3f, 0.2f) << "no more than a little slide on landing";
  EXPECT_NEAR(rb.velocity().magnitude(), 0, 0.05f);
  EXPECT_TRUE(rb.IsSleeping());
}

// More bodies in contact than the world's pools of contact manifolds and collision algorithms hold
// (512 each): those past the pools' end land and rest just as the others do.
TEST_F(RigidbodyTest, MoreBodiesInContactThanThePoolsHoldAllLandAndRest) {
  FlatGround(-1, -1, 42, 2.0f);
  std::vector<Rigidbody*> crates;
  // 26 x 26 = 676 crates, more than the 512 of a pool. At 1.6 m spacing the 1 m crates stay 0.6 m
  // apart, and the last one's edge at 40.5 is still on the ground, which ends at 41.
  for (int i = 0; i < 26; ++i)
    for (int j = 0; j < 26; ++j) crates.push_back(&Crate({i * 1.6f, 3, j * 1.6f}));
  Advance(2.0);
  int resting = 0;
  for (const Rigidbody* rb : crates) resting += std::abs(rb->transform().position().y - 2.5f) < 0.03f ? 1 : 0;
  EXPECT_EQ(resting, 26 * 26);
}

TEST_F(RigidbodyTest, ForceModesChangeTheVelocityAsTheyPromise) {
  struct Case {
    ForceMode mode;
    float expectedVx;  // after one step of 0.02 s, for a push of 10 on 2 kg
  };
  // The mass of 2 kg counts for Force and Impulse only, and the step's length for Force and
  // Acceleration only: the velocities are 0.1, 0.2, 5 and 10.
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2 * 0.02f},
      {ForceMode::Acceleration, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2},
      {ForceMode::VelocityChange, 10.0f},
  };
  float z = 0;
  for (const Case& c : cases) {
    Rigidbody& rb = Crate({0, 0, z += 10}, 2, false);
    rb.AddForce({10, 0, 0}, c.mode);
    Step();
    EXPECT_NEAR(rb.velocity().x, c.expectedVx, 1e-3f) << "mode " << static_cast<int>(c.mode);
    Step();
    EXPECT_NEAR(rb.velocity().x, c.expectedVx, 1e-3f) << "a push acts once";
  }
}

TEST_F(RigidbodyTest, AnImpulseMovesABodyAndOffCentreItAlsoTurnsIt) {
  Rigidbody& rb = Crate({0, 0, 0}, 2, false);
  rb.AddImpulse({4, 0, 0});
  EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-4f) << "at once";
  Advance(1.0);
  EXPECT_NEAR(rb.transform().position().x, 2.0f, 0.05f);

  Rigidbody& spun = Crate({0, 0, 10}, 1, false);
  // The push meets the box 0.5 m from its centre in x, so a push along z turns it about y. The
  // sign depends on the axes' handedness, hence the absolute value below.
  spun.AddForceAtPosition({0, 0, 1}, {0.5f, 0, 10}, ForceMode::Impulse);
  EXPECT_GT(spun.velocity().z, 0.9f);
  EXPECT_GT(std::fabs(spun.angularVelocity().y), 0.5f);
}

TEST_F(RigidbodyTest, TheKinematicSwitch) {
  Rigidbody& rb = Crate({0, 10, 0});
  rb.isKinematic = true;
  rb.AddImpulse({0, 100, 0});
  Step(20);
  EXPECT_EQ(rb.transform().position(), (Vector3{0, 10, 0})) << "neither gravity nor pushes move it";

  rb.transform().SetPosition({5, 10, 0});
  Step();
  EXPECT_TRUE(Physics::Raycast({5, 0, 0}, {0, 1, 0})) << "its transform moves it";

  rb.isKinematic = false;
  // 25 steps are 0.5 s, a fall of about 1.2 m from y = 10. Had the earlier impulse been kept for
  // this moment, the crate would fly up instead.
  Step(25);
  EXPECT_LT(rb.transform().position().y, 9.0f) << "dynamic again: it falls";
  EXPECT_NEAR(rb.transform().position().x, 5, 1e-3f);

  rb.isKinematic = true;
  Step();
  const Vector3 frozen = rb.transform().position();
  Step(20);
  EXPECT_EQ(rb.transform().position(), frozen) << "it stays where the switch caught it";
}

// Bullet gives a kinematic body the velocity of its last step's move: what pushes a dynamic body out of
// its way, and what it must lose once it stands still, however long it has stood.
TEST_F(RigidbodyTest, AKinematicBodysVelocityIsItsMoveOverTheLastStep) {
  Rigidbody& rb = Crate({0, 10, 0});
  rb.isKinematic = true;
  Transform& t = rb.transform();
  struct Case {
    const char* what;
    std::function<void()> act;
    float vx;
  };
  // Each row starts where the one before left the body, so the order matters. A velocity is the
  // net move over the step's length: 0.1 / 0.02 = 5, then 0 to 0.2 gives 10 with the stop at 0.5
  // not counted, then 0.2 to 0.4 in 0.05 s gives 4.
  const std::vector<Case> cases = {
      {"made, standing", [&] { Step(); }, 0},
      {"0.1 m in one step of 0.02 s", [&] { t.SetPosition({0.1f, 10, 0}); Step(); }, 5},
      {"standing again", [&] { Step(); }, 0},
      {"still standing", [&] { Step(5); }, 0},
      {"back, after a long rest", [&] { t.SetPosition({0, 10, 0}); Step(); }, -5},
      {"moved twice before the step", [&] { t.SetPosition({0.5f, 10, 0}); t.SetPosition({0.2f, 10, 0}); Step(); }, 10},
      {"a longer step", [&] { t.SetPosition({0.4f, 10, 0}); world()->Step(0.05f); }, 4},
      {"standing through a step of the usual length", [&] { Step(); }, 0},
      {"and the next", [&] { Step(); }, 0},
  };
  for (const Case& c : cases) {
    c.act();
    EXPECT_NEAR(rb.velocity().x, c.vx, 1e-3f) << c.what;
  }
}

TEST_F(RigidbodyTest, SettingTheTransformOfADynamicBodyTeleportsItAndKeepsItsVelocity) {
  Rigidbody& rb = Crate({0, 0, 0}, 1, false);
  rb.SetVelocity({1, 0, 0});
  Step(5);
  // Also puts x back to 0, so only the 50 steps that follow count: 50 x 0.02 s at 1 m/s is 1 m.
  rb.transform().SetPosition({0, 0, 50});
  Step(50);
  EXPECT_NEAR(rb.transform().position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(rb.transform().position().z, 50.0f, 1e-3f);
}

TEST_F(RigidbodyTest, NestedBodiesLandWhereTheSimulationPutsThem) {
  // Ragdoll bones sit one under another; the inner one is made first so it is written first.
  GameObject& hips = GameObject::Create("Hips");
  GameObject& spine = Box("Spine", {0, 10, 0});
  spine.transform().SetParent(&hips.transform());
  spine.AddComponent<Rigidbody>();
  // Carries the spine along to y = 30, so the two boxes fall 10 m apart and never touch.
  hips.transform().SetPosition({0, 20, 0});
  hips.AddComponent<BoxCollider>();
  hips.AddComponent<Rigidbody>();
  const float start = spine.transform().position().y;
  Advance(1.0);
  const float hipsFell = 20 - hips.transform().position().y;
  EXPECT_NEAR(hipsFell, 0.5f * 9.81f, 0.15f) << "about g t^2 / 2 after 1 s";
  EXPECT_NEAR(start - spine.transform().position().y, hipsFell, 1e-3f) << "not moved twice by its parent";
}

TEST_F(RigidbodyTest, ACopyStartsAtRestWithTheOriginalsSettings) {
  Rigidbody& rb = Crate({0, 0, 0}, 3, false);
  rb.SetVelocity({4, 0, 0});
  GameObject& copy = GameObject::Instantiate(rb.gameObject(), {0, 0, 10}, Quaternion::identity());
  Rigidbody* crb = copy.GetComponent<Rigidbody>();
  ASSERT_NE(crb, nullptr);
  EXPECT_TRUE(crb->inWorld());
  EXPECT_EQ(crb->mass, 3);
  EXPECT_EQ(crb->velocity(), Vector3{});
  EXPECT_EQ(world()->objectCount(), 2u);
}

}  // namespace
}  // namespace hunt::test
