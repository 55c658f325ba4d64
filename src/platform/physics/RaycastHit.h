#pragma once
// What a ray cast found: the collider, its object, the body it moves with, where and how far.
// The handles read null once their targets are destroyed, so a hit may be kept past the frame.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hunt {

class Collider;
class Rigidbody;

struct RaycastHit {
  Ref<Collider> collider;      // the collider hit (a child's collider reports the child)
  Ref<GameObject> gameObject;  // the collider's object
  Ref<Rigidbody> rigidbody;    // the body the collider moves with, or null
  Vector3 point;               // where the ray met the collider [world]
  Vector3 normal;              // surface normal there, facing the ray's origin [world, unit]
  float distance = 0;          // from the ray's origin to `point` [world units, >= 0]

  // The collider's object's transform, or null once the object is gone.
  Transform* transform() const {
    GameObject* g = gameObject.get();
    return g ? &g->transform() : nullptr;
  }
};

}  // namespace hunt
