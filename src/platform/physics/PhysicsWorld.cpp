#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace hunt {
using namespace physics_detail;

PhysicsWorld::Impl::Impl() {
  world.setGravity(ToBt(gravity));
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // A moving body's box in the broad phase is stretched ahead of it by half its size, so a walking animal
  // looks for new neighbours every few dozen steps instead of every other one. Only the broad phase's
  // bookkeeping changes: contacts, triggers and ray casts still test the bodies themselves.
  broadphase.setVelocityPrediction(1);
  world.kinematicPending = &kinematicPending;
  world.kinematic = &lists.kinematic;
  world.dynamic = &lists.dynamic;
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  auto save = [timeStep](Entry& e) {
    if (e.rigid->getActivationState() == ISLAND_SLEEPING) return false;
    e.rigid->saveKinematicState(timeStep);
    return true;
  };
  if (timeStep != lastKinematicStep) {
    // A velocity depends on the length of the step: every kinematic body anew, and once more next step.
    lastKinematicStep = timeStep;
    for (Entry* e : *kinematic) {
      save(*e);
      if (e->kinematicSaves == 0) kinematicPending->push_back(e);
      e->kinematicSaves = 1;
    }
    return;
  }
  std::erase_if(*kinematicPending, [&save](Entry* e) { return save(*e) && --e->kinematicSaves == 0; });
}

void DynamicsWorld::updateAabbs() {
  // In the order of Bullet's own pass, the order of the world's objects.
  moving.assign(dynamic->begin(), dynamic->end());
  std::sort(moving.begin(), moving.end(), [](const Entry* a, const Entry* b) {
    return a->object->getWorldArrayIndex() < b->object->getWorldArrayIndex();
  });
  for (Entry* e : moving)
    if (getForceUpdateAllAabbs() || e->object->isActive()) updateSingleAabb(e->object.get());
}

// ---- The world of each engine ----

PhysicsWorld& PhysicsWorld::Of(Engine& engine) { return engine.Use<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find(Engine& engine) { return engine.Find<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  Impl& w = *impl_;
  for (auto& j : w.joints) {
    if (j->constraint) w.world.removeConstraint(j->constraint.get());
    j->joint->world_ = nullptr;
  }
  for (auto& e : w.entries) {
    if (e->rigid) w.world.removeRigidBody(e->rigid);
    else w.world.removeCollisionObject(e->object.get());
  }
  for (auto& [c, e] : w.colliders) const_cast<Collider*>(c)->world_ = nullptr;
  for (Impl::Owner& o : w.owners)
    if (o.object) o.object->transform().Watch(nullptr, 0);
  for (auto& [rb, e] : w.bodies) const_cast<Rigidbody*>(rb)->world_ = nullptr;
  w.joints.clear();
  w.entries.clear();
}

void PhysicsWorld::Step(float seconds) {
  if (!(seconds > 0)) return;
  Impl& w = *impl_;
  w.SyncShapes();
  w.SyncPoses();
  w.Checks();                          // the lists Bullet's passes read, up to date with the entries
  w.world.stepSimulation(seconds, 0);  // exactly one step of `seconds`
  ++w.steps;
  w.WriteBack();
  w.SyncPoses();  // colliders on children of bodies follow them
  Impl::Fire(w.FindTriggerEntries());
}

void PhysicsWorld::SyncTransforms() {
  impl_->SyncShapes();
  impl_->SyncPoses();
}

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(Vector3 g) {
  Impl& w = *impl_;
  w.gravity = g;
  // Bullet only hands the new gravity to awake bodies: wake them all first.
  for (auto& e : w.entries)
    if (e->dynamic()) e->rigid->activate(true);
  w.world.setGravity(ToBt(g));
  for (auto& e : w.entries)
    if (e->dynamic()) e->rigid->setGravity(e->settings.useGravity ? ToBt(g) : btVector3(0, 0, 0));
}

std::int64_t PhysicsWorld::stepCount() const { return impl_->steps; }

std::size_t PhysicsWorld::objectCount() const {
  return static_cast<std::size_t>(impl_->world.getNumCollisionObjects());
}

}  // namespace hunt
