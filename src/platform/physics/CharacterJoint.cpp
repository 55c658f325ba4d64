/*
 * Enters and leaves the physics world as the component is enabled, disabled or destroyed. world_
 * is the only sign of membership: nothing here assigns it, as that is left to PhysicsWorld, a
 * friend. While it is null, the removal calls are skipped and connected() is false.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace hunt {

// world_ is left out and stays null, so the copy's own OnEnable can add it to a world. A new field
// must be added to this list by hand, or copies lose its value.
CharacterJoint::CharacterJoint(const CharacterJoint& other)
    : Component(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      axis(other.axis),
      swingAxis(other.swingAxis),
      lowTwistLimit(other.lowTwistLimit),
      highTwistLimit(other.highTwistLimit),
      swing1Limit(other.swing1Limit),
      swing2Limit(other.swing2Limit) {}

CharacterJoint::~CharacterJoint() {
  if (world_) world_->Forget(*this);
}

bool CharacterJoint::connected() const { return world_ && world_->IsConnected(*this); }

void CharacterJoint::OnEnable() {
  // The test keeps a joint that is already in a world from being added twice.
  if (!world_) PhysicsWorld::Of(Engine::Current()).AddJoint(*this);
}

void CharacterJoint::OnDisable() {
  if (world_) world_->RemoveJoint(*this);
}

HUNT_REFLECT(CharacterJoint) {
  r.Field("connectedBody", &CharacterJoint::connectedBody)
      .Field("anchor", &CharacterJoint::anchor)
      .Field("axis", &CharacterJoint::axis)
      .Field("swingAxis", &CharacterJoint::swingAxis)
      .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
      .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
      .Field("swing1Limit", &CharacterJoint::swing1Limit)
      .Field("swing2Limit", &CharacterJoint::swing2Limit)
      .Property("connected", [](CharacterJoint& j) { return j.connected(); });
}

}  // namespace hunt
