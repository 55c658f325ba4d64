#pragma once
// The physics world of one engine: a Bullet dynamics world holding every collider, rigid body and
// joint that is enabled on an active object. Game code talks to it through Physics, Collider,
// Rigidbody and CharacterJoint; no Bullet type shows outside this folder.
//
// The world is made on first use (the first collider, body or joint to be enabled) and belongs to
// its engine (a subsystem: the engine steps it after each round of FixedUpdate and destroys it after the
// scenes). One fixed step (Time::fixedDeltaTime, only while the time scale is above 0):
//  1. shapes and settings that changed are rebuilt; static and kinematic colliders move to their
//     transforms; a dynamic body whose transform was set by the game moves there;
//  2. one Bullet step of exactly that many seconds (no interpolation, no wall clock: the same
//     inputs give the same results);
//  3. dynamic bodies write their pose to their transforms, and colliders that follow them move;
//  4. trigger entries: every collider that starts overlapping a trigger volume (or a trigger that
//     starts overlapping it) sends OnTriggerEnter to the active, enabled components of both
//     objects, and of the object of each side's Rigidbody when that is another object; once per
//     entry, again after the two have been apart for a step. A pair of which neither side is simulated
//     and neither has moved since the last step keeps its overlap without being tested again.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RaycastHit.h"

namespace hunt {

class CharacterJoint;
class Collider;
class Engine;
class Rigidbody;
enum class ForceMode;

// An engine subsystem: each engine owns one world, steps it after each round of FixedUpdate, and destroys
// it after the scenes.
class PhysicsWorld final : public Subsystem {
 public:
  static constexpr Vector3 kDefaultGravity{0, -9.81f, 0};

  // The world of `engine`, made on first use.
  static PhysicsWorld& Of(Engine& engine);
  // The world of `engine`, or null when nothing has needed one yet.
  static PhysicsWorld* Find(Engine& engine);

  // Takes everything out of Bullet and tells the components still in it that they are out.
  ~PhysicsWorld() override;

  // Runs one fixed step of `seconds` [s, Limit: > 0] (the engine's fixed step calls this).
  void Step(float seconds);
  void FixedStep(float seconds) override { Step(seconds); }
  // Brings every collider up to date with its transform and its settings now.
  void SyncTransforms();

  // See Physics::Raycast and Physics::RaycastAll.
  std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                    QueryTriggers triggers);
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                     QueryTriggers triggers);

  // Gravity of this world [m/s^2, world].
  Vector3 gravity() const;
  // Sets it [m/s^2, world] and wakes every dynamic body so that all of them feel it.
  void SetGravity(Vector3 g);

  // Physics steps run so far [>= 0].
  std::int64_t stepCount() const;
  // Collision objects in the Bullet world: one per rigid body, one per other collider [>= 0].
  std::size_t objectCount() const;
  // Joints that hold their bodies together [>= 0].
  std::size_t connectedJointCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterJoint;
  friend class Engine;
  struct Impl;

  PhysicsWorld();

  // Entry and exit of components (their OnEnable / OnDisable), and the safety net of their destructors.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void Forget(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void Forget(Rigidbody& rb);
  void AddJoint(CharacterJoint& j);
  void RemoveJoint(CharacterJoint& j);
  void Forget(CharacterJoint& j);

  // Rigidbody's live state.
  Vector3 Velocity(const Rigidbody& rb, bool angular) const;
  void SetVelocity(Rigidbody& rb, Vector3 v, bool angular);
  void Push(Rigidbody& rb, Vector3 force, const Vector3* worldPoint, ForceMode mode);
  bool IsSleeping(const Rigidbody& rb) const;
  void WakeUp(Rigidbody& rb);
  bool IsConnected(const CharacterJoint& j) const;

  std::unique_ptr<Impl> impl_;
};

}  // namespace hunt
