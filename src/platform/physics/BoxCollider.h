#pragma once
// A box collider: an axis-aligned box in its object's space, centred on `center`.
#include "platform/physics/Collider.h"

namespace hunt {

class BoxCollider : public Collider {
  HUNT_COMPONENT(BoxCollider)

 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;

  // [kind Box; size taken as its absolute value]
  ColliderShape shape() const override;

  Vector3 size = Vector3::one();  // full edge lengths [local units]
};

}  // namespace hunt
