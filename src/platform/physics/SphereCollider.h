#pragma once
// A sphere collider centred on `center`. A scaled object scales the radius by its largest axis.
#include "platform/physics/Collider.h"

namespace hunt {

class SphereCollider : public Collider {
  HUNT_COMPONENT(SphereCollider)

 public:
  SphereCollider() = default;
  SphereCollider(const SphereCollider&) = default;

  // [kind Sphere]
  ColliderShape shape() const override;

  float radius = 0.5f;  // [local units, Limit: >= 0]
};

}  // namespace hunt
