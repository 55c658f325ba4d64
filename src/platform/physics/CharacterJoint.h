#pragma once
// A ragdoll joint: ties this object's Rigidbody to `connectedBody` at `anchor`, letting it twist
// about `axis` and swing in a cone about the other two axes within the limits (a Bullet cone-twist
// constraint). Without a connected body the joint holds the body to the world where it stood.
//
// The joint connects at the physics step after both bodies are in the world; the frames and
// limits are taken then, from where the bodies stand, and kept, so switching a body kinematic or
// disabling it for a while does not reset the joint's rest pose. Changing a field frames it anew.
// When the connected body is destroyed the joint breaks and stays broken until another body is
// connected. Connected bodies do not collide with each other.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hunt {

class PhysicsWorld;
class Rigidbody;

class CharacterJoint : public Component {
  HUNT_COMPONENT(CharacterJoint)

 public:
  CharacterJoint() = default;
  // A copy starts unconnected.
  CharacterJoint(const CharacterJoint& other);
  ~CharacterJoint() override;

  // True while the joint holds its bodies together in the physics world.
  bool connected() const;

  // Joins the running engine's physics world; connects at the next physics step.
  void OnEnable() override;
  // Lets go of both bodies.
  void OnDisable() override;
  // A copied ragdoll's joint hangs from the copy of its connected body.
  void RemapRefs(const CloneMap& map) override { connectedBody.Remap(map); }

  Ref<Rigidbody> connectedBody;   // the body this one hangs from; null: the world
  Vector3 anchor;                 // the joint's point [local units of this object]
  Vector3 axis{1, 0, 0};          // twist axis [local direction]
  Vector3 swingAxis{0, 1, 0};     // first swing axis [local direction; made square to `axis`]
  float lowTwistLimit = -20;      // [degrees, Limit: -180..highTwistLimit]
  float highTwistLimit = 70;      // [degrees, Limit: lowTwistLimit..180]
  float swing1Limit = 40;         // swing about swingAxis [degrees, 0..180]
  float swing2Limit = 40;         // swing about axis x swingAxis [degrees, 0..180]

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // cleared by the world when it goes
};

}  // namespace hunt
