#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Reflection.h"

namespace hunt {

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderKind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = direction >= 0 && direction <= 2 ? direction : 1;
  return s;
}

HUNT_REFLECT(CapsuleCollider) {
  r.Field<Vector3>("center", &CapsuleCollider::center)
      .Field<float>("radius", &CapsuleCollider::radius)
      .Field<float>("height", &CapsuleCollider::height)
      .Field<int>("direction", &CapsuleCollider::direction)
      .Field<bool>("isTrigger", &CapsuleCollider::isTrigger);
}

}  // namespace hunt
