/*
 * Builds a four-legged ragdoll from a description and checks it in its two states: held still as
 * kinematic bodies, and limp under physics. SetUp leaves it built but not activated, 2 m up, so a
 * fall can be seen. One test pushes it, and another copies it from an inactive template and checks
 * that the copy's bones and joints are its own.
 */
#include "platform/gunkit/Ragdoll.h"

#include <gmock/gmock.h>

#include "platform/core/Engine.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

class RagdollTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    GameObject& body = GameObject::Create("DeadDeer");
    body.transform().SetPosition({0, 2, 0});
    ragdoll = &body.AddComponent<Ragdoll>();
    // The number of bones made, kept so that a test can compare it with the length of the list.
    built = ragdoll->Build(RagdollDescription::Quadruped());
  }

  // Looks the bodies up again on each call, in the same order as the bones.
  std::vector<Rigidbody*> Bodies() const {
    std::vector<Rigidbody*> out;
    for (auto& b : ragdoll->bones) out.push_back(b->GetComponent<Rigidbody>());
    return out;
  }

  Ragdoll* ragdoll = nullptr;
  int built = 0;
};

TEST_F(RagdollTest, BuildsJoinedKinematicBodiesThatHoldTheirPose) {
  EXPECT_EQ(built, 8);
  ASSERT_EQ(ragdoll->bones.size(), 8u);
  ASSERT_TRUE(ragdoll->middleSpine);
  EXPECT_EQ(ragdoll->middleSpine->name(), "MiddleSpine");
  for (Rigidbody* b : Bodies()) EXPECT_TRUE(b->isKinematic) << b->gameObject().name();
  const Vector3 before = ragdoll->middleSpine->transform().position();
  // Long enough for a loose body to drop more than a metre, so an unchanged position means it is
  // really held.
  Advance(0.5);
  EXPECT_EQ(ragdoll->middleSpine->transform().position(), before) << "kinematic bones do not fall";
  PhysicsWorld* world = PhysicsWorld::Find(*engine);
  ASSERT_NE(world, nullptr);
  // Eight bones in a tree: each except the root has one joint to its parent, which makes 7.
  EXPECT_EQ(world->connectedJointCount(), 7u) << "every bone but the root hangs from another";
}

TEST_F(RagdollTest, ActivatedBodiesAreDynamicAndTheSpineTakesTheImpulse) {
  Frame();
  const Vector3 start = ragdoll->middleSpine->transform().position();
  // The ragdoll has not been activated before this; the impulse does it, since a kinematic body
  // would not react to a push.
  ASSERT_TRUE(ragdoll->AddImpulseToSpine({0, 0, 300}));
  EXPECT_TRUE(ragdoll->active()) << "a pushed ragdoll goes limp";
  for (Rigidbody* b : Bodies()) EXPECT_FALSE(b->isKinematic) << b->gameObject().name();
  // Read before any frame has run, so the velocity must change within the call.
  EXPECT_GT(ragdoll->impulseBody()->velocity().z, 1) << "the push lands at once, not a step later";
  Advance(0.3);
  const Vector3 now = ragdoll->middleSpine->transform().position();
  EXPECT_GT(now.z - start.z, 0.3f);
  EXPECT_LT(now.y, start.y) << "and it falls";
  // The head is carried along by the joints.
  EXPECT_GT(ragdoll->bones[3]->transform().position().z, 1.4f);
}

TEST_F(RagdollTest, CopyOfATemplateHasItsOwnBonesAndGoesLimpOnWake) {
  GameObject& templ = ragdoll->gameObject();
  // Inactive before the flag is set, so that the template itself is not woken. The copy starts
  // inactive too and goes limp at SetActive(true).
  templ.SetActive(false);
  ragdoll->activateOnAwake = true;
  GameObject& copy = GameObject::Instantiate(templ, {5, 2, 0}, Quaternion::identity());
  copy.SetActive(true);
  Ragdoll* r = copy.GetComponent<Ragdoll>();
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->bones.size(), 8u);
  // References to bones must be redirected to the copied objects; otherwise the copy would move
  // the template's bones.
  EXPECT_TRUE(r->bones[0]->transform().IsChildOf(copy.transform()));
  EXPECT_TRUE(r->middleSpine->transform().IsChildOf(copy.transform()));
  EXPECT_TRUE(r->active());
  auto* joint = r->bones[1]->GetComponent<CharacterJoint>();
  ASSERT_NE(joint, nullptr);
  // The same holds for joints: bone 1 of the copy has to hang from bone 0 of the copy.
  EXPECT_EQ(joint->connectedBody.get(), r->bones[0]->GetComponent<Rigidbody>());
  const float y = r->middleSpine->transform().position().y;
  Advance(0.3);
  // Free fall over 0.3 s is about 0.44 m, so 0.2 leaves room for the joints to slow it.
  EXPECT_LT(r->middleSpine->transform().position().y, y - 0.2f);
  EXPECT_FALSE(ragdoll->active()) << "the template stays as it was";
}

}  // namespace
}  // namespace hunt::test
