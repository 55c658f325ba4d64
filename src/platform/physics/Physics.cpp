/*
 * Forwards ray casts and gravity to the running engine's world. Reads use Find and never make a
 * world: without one, rays hit nothing and gravity is the default. SetGravity uses Of, which makes
 * the world, so the value is there for bodies enabled later.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace hunt {

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                           QueryTriggers triggers) {
  PhysicsWorld* world = PhysicsWorld::Find(Engine::Current());
  if (!world) return std::nullopt;
  return world->Raycast(origin, direction, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                            QueryTriggers triggers) {
  PhysicsWorld* world = PhysicsWorld::Find(Engine::Current());
  if (!world) return {};
  return world->RaycastAll(origin, direction, maxDistance, mask, triggers);
}

Vector3 Physics::gravity() {
  PhysicsWorld* world = PhysicsWorld::Find(Engine::Current());
  return world ? world->gravity() : PhysicsWorld::kDefaultGravity;
}

void Physics::SetGravity(Vector3 g) { PhysicsWorld::Of(Engine::Current()).SetGravity(g); }

}  // namespace hunt
