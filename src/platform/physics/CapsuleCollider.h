#pragma once
// A capsule collider: a cylinder with round caps along one local axis, centred on `center`.
// `height` is the whole length, caps included; a height below twice the radius gives a sphere.
#include "platform/physics/Collider.h"

namespace hunt {

class CapsuleCollider : public Collider {
  HUNT_COMPONENT(CapsuleCollider)

 public:
  CapsuleCollider() = default;
  CapsuleCollider(const CapsuleCollider&) = default;

  // [kind Capsule]
  ColliderShape shape() const override;

  float radius = 0.5f;  // [local units, Limit: >= 0]
  float height = 2.0f;  // end to end, caps included [local units, Limit: >= 0]
  int direction = 1;    // axis of the capsule: 0 x, 1 y, 2 z [other values taken as 1]
};

}  // namespace hunt
