#pragma once
// The base of every collider: a shape placed on a game object that rays can hit, that bodies rest
// on, or, as a trigger volume, that reports what enters it.
//
// A collider is in the physics world while it is enabled on an active object (it joins in
// OnEnable and leaves in OnDisable, so destroyed and deactivated objects are never hit). It follows
// its object's transform: position, rotation and scale (the scale is baked into the shape).
// Colliders on an object that carries a Rigidbody form that body's shape; colliders on children of
// it stay colliders of their own that follow their transform, never touch their own body, and
// still report their own object in ray hits and trigger entries.
// Changes to the fields (and to the object's layer) take effect at the next physics step or ray cast.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hunt {

class PhysicsWorld;
class Rigidbody;

enum class ColliderKind { Box, Sphere, Capsule, Heightfield, TriangleMesh };

// What the physics world builds for a collider, in the collider's own terms.
struct ColliderShape {
  ColliderKind kind = ColliderKind::Box;
  Vector3 center;              // offset from the object's origin [local units]
  Vector3 size;                // box: full edge lengths [local units]
  float radius = 0;            // sphere and capsule [local units]
  float height = 0;            // capsule: end to end, caps included [local units]
  int direction = 1;           // capsule axis: 0 x, 1 y, 2 z
  std::uint64_t revision = 0;  // terrain: changes whenever its data changes
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  ~Collider() override;

  // The Rigidbody this collider moves with: the one on its object or the nearest ancestor that is
  // in the physics world; null when none.
  Rigidbody* attachedRigidbody() const;
  // True while the collider is in a physics world (enabled, on an active object).
  bool inWorld() const { return world_ != nullptr; }
  // The shape the physics world builds for this collider.
  virtual ColliderShape shape() const = 0;

  // Joins the running engine's physics world (made on first use).
  void OnEnable() override;
  // Leaves it: rays no longer hit the collider and triggers forget it.
  void OnDisable() override;

  Vector3 center;          // offset of the shape from the object's origin [local units]
  bool isTrigger = false;  // a trigger volume: no contacts, reports entries; ray casts skip it by default

 protected:
  Collider() = default;
  // A copy starts outside any world.
  Collider(const Collider& other) : Component(other), center(other.center), isTrigger(other.isTrigger) {}

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // the world this collider is in; the world clears it when it goes
};

}  // namespace hunt
