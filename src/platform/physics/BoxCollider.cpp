/*
 * Describes the box to the shape builder and to reflection; size leaves here with its sign, which
 * BulletShapes drops when it builds.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Reflection.h"

namespace hunt {

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderKind::Box;
  s.center = center;
  s.size = size;
  return s;
}

HUNT_REFLECT(BoxCollider) {
  r.Field<Vector3>("center", &BoxCollider::center)
      .Field<Vector3>("size", &BoxCollider::size)
      .Field<bool>("isTrigger", &BoxCollider::isTrigger);
}

}  // namespace hunt
