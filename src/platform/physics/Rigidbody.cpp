/*
 * Passes a body's calls on to the physics world it has joined, and falls back on its own members
 * when it has joined none. OnEnable joins the current engine's world and OnDisable leaves it;
 * nothing here assigns world_, which the befriended PhysicsWorld maintains. While it is set,
 * velocity reads come from the world instead of the stored copies.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/physics/PhysicsWorld.h"

namespace hunt {

// Lists the copied members by hand so that world_ keeps its null default; a copied pointer would
// have the copy's destructor call Forget on a world that never added it. A new setting must be
// added here too, or copies silently get its default.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic) {}

Rigidbody::~Rigidbody() {
  if (world_) world_->Forget(*this);
}

void Rigidbody::OnEnable() {
  if (!world_) PhysicsWorld::Of(Engine::Current()).AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

Vector3 Rigidbody::velocity() const { return world_ ? world_->Velocity(*this, false) : velocity_; }

Vector3 Rigidbody::angularVelocity() const { return world_ ? world_->Velocity(*this, true) : angularVelocity_; }

void Rigidbody::SetVelocity(Vector3 v) {
  if (isKinematic) return;
  // Stored even outside a world, where velocity() returns this member.
  velocity_ = v;
  if (world_) world_->SetVelocity(*this, v, false);
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (isKinematic) return;
  angularVelocity_ = w;
  if (world_) world_->SetVelocity(*this, w, true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  // The null point means a push at the centre.
  if (world_ && !isKinematic) world_->Push(*this, force, nullptr, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
  if (world_ && !isKinematic) world_->Push(*this, force, &worldPoint, mode);
}

bool Rigidbody::IsSleeping() const { return world_ && world_->IsSleeping(*this); }

void Rigidbody::WakeUp() {
  if (world_) world_->WakeUp(*this);
}

HUNT_REFLECT(Rigidbody) {
  // What Bullet can simulate: a write from the driver beyond these is refused.
  r.Field("mass", &Rigidbody::mass, reflect::Range<float>{0.001f, 100000, " kg"})
      .Field("drag", &Rigidbody::drag, reflect::Range<float>{0, 1000})
      .Field("angularDrag", &Rigidbody::angularDrag, reflect::Range<float>{0, 1000})
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Property("velocity", [](Rigidbody& b) { return b.velocity(); })
      .Property("angularVelocity", [](Rigidbody& b) { return b.angularVelocity(); })
      .Property("sleeping", [](Rigidbody& b) { return b.IsSleeping(); })
      .Op("WakeUp", &Rigidbody::WakeUp);
}

}  // namespace hunt
