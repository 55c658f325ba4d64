#pragma once
// A rigid body: makes its object move under gravity, forces and contacts (dynamic), or lets the
// object's transform move it (kinematic), pushing dynamic bodies out of its way. A body switched
// from kinematic to dynamic starts at rest.
//
// Its shape is the non-trigger box, sphere and capsule colliders on its own object (none: a point
// mass that touches nothing). It is in the physics world while enabled on an active object.
// A dynamic body writes its pose to its transform after every physics step; setting the transform
// of a dynamic body moves (teleports) it at the next step, keeping its velocity. The fields take
// effect at the next physics step; velocity, forces and impulses act at once.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hunt {

class PhysicsWorld;

enum class ForceMode {
  Force,           // [N], spread over the next physics step
  Acceleration,    // [m/s^2], spread over the next physics step, whatever the mass
  Impulse,         // [N s], changes the velocity at once
  VelocityChange,  // [m/s], changes the velocity at once, whatever the mass
};

class Rigidbody : public Component {
  HUNT_COMPONENT(Rigidbody)

 public:
  Rigidbody() = default;
  // A copy starts outside any world, at rest.
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  // Linear velocity [m/s, world].
  Vector3 velocity() const;
  // Sets the linear velocity [m/s, world]; ignored while kinematic.
  void SetVelocity(Vector3 v);
  // Angular velocity [rad/s, world axis].
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 w);

  // Pushes the body at its centre [units by mode]; ignored while kinematic or out of the world.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  // AddForce(impulse, ForceMode::Impulse) [N s].
  void AddImpulse(Vector3 impulse) { AddForce(impulse, ForceMode::Impulse); }
  // Pushes the body at a world point, which also turns it [units by mode; point: world].
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);

  // True when the body has come to rest and the simulation has put it to sleep.
  bool IsSleeping() const;
  // Wakes a sleeping body.
  void WakeUp();
  // True while the body is in a physics world.
  bool inWorld() const { return world_ != nullptr; }

  // Joins the running engine's physics world, taking the colliders of its object as its shape.
  void OnEnable() override;
  // Leaves it; its colliders stay in the world as static colliders of their own.
  void OnDisable() override;

  float mass = 1;             // [kg, Limit: > 0; smaller values are taken as 0.001]
  float drag = 0;             // linear damping [share of velocity lost per second, 0..1]
  float angularDrag = 0.05f;  // angular damping [share of spin lost per second, 0..1]
  bool useGravity = true;
  bool isKinematic = false;   // moved by its transform, not by forces

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // cleared by the world when it goes
  Vector3 velocity_;               // kept while out of the world, and after every step
  Vector3 angularVelocity_;
  Vector3 force_;                  // forces not yet stepped, kept while the body is rebuilt
  Vector3 torque_;
};

}  // namespace hunt
