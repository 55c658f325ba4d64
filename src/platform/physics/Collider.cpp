/*
 * Joins the collider to the running engine's physics world while enabled, and looks up the body it
 * moves with.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace hunt {

Collider::~Collider() {
  // Still set only when OnDisable has not taken it out; Forget leaves the game object alone.
  if (world_) world_->Forget(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &gameObject().transform(); t; t = t->parent())
    for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
      if (rb->inWorld()) return rb;
  return nullptr;
}

void Collider::OnEnable() {
  if (!world_) PhysicsWorld::Of(Engine::Current()).AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

}  // namespace hunt
