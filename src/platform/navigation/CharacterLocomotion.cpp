/*
 * Turns a horizontal velocity into one step, a limited turn and two amounts describing the motion.
 * Move stamps the frame it ran in, and LateUpdate steers along the agent's path only when that
 * stamp is not the current frame's. Both reach the agent through Agent(), which caches it and
 * marks it as driven from here.
 */
#include "platform/navigation/CharacterLocomotion.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/navigation/Facing.h"
#include "platform/navigation/NavMeshAgent.h"

namespace hunt {

NavMeshAgent* CharacterLocomotion::Agent() {
  if (NavMeshAgent* a = rt_->agent.get(); a && !a->destroyRequested()) return a;
  rt_->agent.Reset();
  NavMeshAgent* a = gameObject().GetComponent<NavMeshAgent>();
  if (!a) return nullptr;
  rt_->agent.Reset(a);
  *a->drivenByLocomotion_ = true;
  return a;
}

void CharacterLocomotion::OnEnable() { Agent(); }

void CharacterLocomotion::OnDisable() {
  // Reads the cached handle rather than calling Agent(), which could take an agent over again.
  if (NavMeshAgent* a = rt_->agent.get()) *a->drivenByLocomotion_ = false;
  rt_->agent.Reset();
  rt_->forwardAmount = rt_->turnAmount = 0;
}

void CharacterLocomotion::Move(Vector3 velocity) {
  // Stamped before the early returns, so a zero velocity also counts as this frame's move and
  // LateUpdate leaves the animal standing.
  rt_->movedFrame = Time::frameCount();
  rt_->forwardAmount = rt_->turnAmount = 0;
  const Vector3 flat{velocity.x, 0, velocity.z};
  const float dt = Time::deltaTime();
  const float speed = flat.magnitude();
  // The negated comparisons also catch NaN, which fails every ordering test.
  if (!(dt > 0) || !(speed > 1e-4f) || !std::isfinite(speed)) return;

  NavMeshAgent* agent = Agent();
  if (agent && !agent->isActiveAndEnabled()) return;  // a switched-off agent holds its animal
  if (agent) {
    if (!agent->Move(flat * dt)) return;
  } else {
    transform().Translate(flat * dt);
  }

  Transform& t = transform();
  const Quaternion facing = t.rotation();
  const Vector3 local = facing.conjugate() * flat;
  // Measured before the turn: motion straight to the right has local x > 0 and z = 0, giving pi/2.
  rt_->turnAmount = std::atan2(local.x, local.z);
  // At an angularSpeed of 120 and a dt of 0.02 the turn is at most 2.4 degrees.
  const float maxTurn = agent ? std::max(agent->angularSpeed, 0.0f) * dt : 360.0f;
  t.SetRotation(navigation::TurnToward(facing, flat, maxTurn));
  const float reference = agent ? agent->speed : speed;
  // Uses the facing after the turn: moving straight ahead at 1 m/s with an agent speed of 2 gives
  // 0.5.
  rt_->forwardAmount =
      reference > 1e-4f ? std::clamp(Vector3::Dot(t.forward(), flat) / reference, -1.0f, 1.0f) : 0.0f;
}

void CharacterLocomotion::LateUpdate() {
  if (rt_->movedFrame == Time::frameCount()) return;  // a behaviour moved it this frame
  NavMeshAgent* agent = Agent();
  if (!agent || !agent->isActiveAndEnabled() || !agent->hasPath() ||
      agent->remainingDistance() <= agent->stoppingDistance) {
    Move(Vector3{});
    return;
  }
  Move(agent->desiredVelocity());
}

HUNT_REFLECT(CharacterLocomotion) {
  r.Property("forwardAmount", [](CharacterLocomotion& c) { return c.forwardAmount(); })
      .Property("turnAmount", [](CharacterLocomotion& c) { return c.turnAmount(); })
      .Op("Move", &CharacterLocomotion::Move);
}

}  // namespace hunt
