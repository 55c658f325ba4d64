/*
 * Describes the capsule to the shape builder and to reflection; radius and height go out as they
 * are, since BulletShapes scales them and bounds the result.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Reflection.h"

namespace hunt {

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderKind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  // Only the copy is corrected: a direction of 5 stays in the field but gives 1 here.
  s.direction = direction >= 0 && direction <= 2 ? direction : 1;
  return s;
}

HUNT_REFLECT(CapsuleCollider) {
  r.Field<Vector3>("center", &CapsuleCollider::center)
      .Field<float>("radius", &CapsuleCollider::radius, {0.001f, 100, " m"})
      .Field<float>("height", &CapsuleCollider::height, {0, 1000, " m"})
      .Field<int>("direction", &CapsuleCollider::direction, {0, 2})
      .Field<bool>("isTrigger", &CapsuleCollider::isTrigger);
}

}  // namespace hunt
