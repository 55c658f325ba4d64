/*
 * Checks how an arm hangs from a kinematic shoulder by a joint: the connection forms on a step,
 * holds the arm's anchor at the shoulder under gravity and when the shoulder is moved, lapses
 * while the shoulder is inactive and is gone once it is destroyed. SetUp builds both bodies before
 * a step has run, so each test must step once before it can expect a connection.
 */
#include "platform/physics/CharacterJoint.h"

#include <gmock/gmock.h>

#include "platform/physics/PhysicsFixture.h"

namespace hunt::test {
namespace {

class CharacterJointTest : public PhysicsFixture {
 protected:
  // A kinematic shoulder at (0, 5, 0) and an arm bone hanging from it sideways, jointed at the shoulder.
  void SetUp() override {
    PhysicsFixture::SetUp();
    shoulder = &Box("Shoulder", {0, 5, 0}, {0.2f, 0.2f, 0.2f});
    shoulder->AddComponent<Rigidbody>().isKinematic = true;
    arm = &Box("Arm", {0.6f, 5, 0}, {1, 0.2f, 0.2f});
    arm->AddComponent<Rigidbody>();
    joint = &arm->AddComponent<CharacterJoint>();
    // Box puts the size on the collider and leaves the scale alone, so this local offset is in
    // metres: 0.6 - 0.6 = 0 in x puts the anchor at the shoulder's centre.
    joint->anchor = {-0.6f, 0, 0};
    joint->connectedBody = shoulder->GetComponent<Rigidbody>();
    joint->swing1Limit = joint->swing2Limit = 120;
  }
  Vector3 ArmAnchor() const { return arm->transform().TransformPoint(joint->anchor); }

  GameObject* shoulder = nullptr;
  GameObject* arm = nullptr;
  CharacterJoint* joint = nullptr;
};

TEST_F(CharacterJointTest, HoldsABodyToItsConnectedBodyAtTheAnchor) {
  EXPECT_FALSE(joint->connected()) << "connects at the next step, once the builder has set it up";
  Step();
  EXPECT_TRUE(joint->connected());
  Advance(3.0);
  EXPECT_LT(arm->transform().position().y, 4.8f) << "the arm swings down";
  EXPECT_LT(Vector3::Distance(ArmAnchor(), {0, 5, 0}), 0.05f) << "but stays at the shoulder";

  shoulder->transform().SetPosition({0, 8, 0});  // the kinematic end carries the arm along
  Advance(3.0);
  EXPECT_LT(Vector3::Distance(ArmAnchor(), {0, 8, 0}), 0.1f);
}

TEST_F(CharacterJointTest, BreaksWhenTheConnectedBodyIsDestroyedAndWaitsWhileItIsSwitchedOff) {
  Step();
  shoulder->SetActive(false);
  EXPECT_FALSE(joint->connected());
  shoulder->SetActive(true);
  Step();
  EXPECT_TRUE(joint->connected());
  EXPECT_EQ(world()->connectedJointCount(), 1u);

  GameObject::Destroy(shoulder);
  Step(2);
  EXPECT_FALSE(joint->connected());
  Advance(1.0);
  EXPECT_LT(arm->transform().position().y, 1.0f) << "falls free";
  EXPECT_TRUE(Logged("broke"));
}

}  // namespace
}  // namespace hunt::test
