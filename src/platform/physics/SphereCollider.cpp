/*
 * Builds a sphere's ColliderShape afresh on each call from the current centre and radius, without
 * applying the object's scale, and registers its fields for reflection.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Reflection.h"

namespace hunt {

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderKind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

HUNT_REFLECT(SphereCollider) {
  r.Field<Vector3>("center", &SphereCollider::center)
      .Field<float>("radius", &SphereCollider::radius, {0.001f, 100, " m"})
      .Field<bool>("isTrigger", &SphereCollider::isTrigger);
}

}  // namespace hunt
