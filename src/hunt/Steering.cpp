#include "hunt/Steering.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/navigation/CharacterLocomotion.h"
#include "platform/navigation/NavMeshAgent.h"

namespace hunt {

void Steering::Awake() {
  if (!agent) agent = gameObject().GetComponent<NavMeshAgent>();
  if (!character) character = gameObject().GetComponent<CharacterLocomotion>();
}

void Steering::Update() {
  NavMeshAgent* a = agent.get();
  if (!a || !a->isActiveAndEnabled()) return;  // switched off (the bullet camera has the animal)
  GameObject* t = target.get();
  if (rt_->stoppedByOthers && rt_->stoppedAt.get() != t) WalkOn();  // somewhere new to go
  if (t) a->SetDestination(t->transform().position());
  const bool standing = rt_->stoppedByOthers || a->remainingDistance() <= a->stoppingDistance ||
                        (t && JoinsOthersAtTarget(*a, *t));
  if (!standing) {
    if (character) character->Move(a->desiredVelocity());
  } else {
    if (character) character->Move(Vector3::zero());
    RunCheck = true;
  }
}

void Steering::OnDisable() { WalkOn(); }

bool Steering::JoinsOthersAtTarget(NavMeshAgent& a, GameObject& at) {
  // Another animal standing at the same target: its agent heads for the same point and is held there
  // now (stopped, or within its stopping distance). The crowd asked no motion of such an agent at its
  // last step, which passes over those walking cheaply; but one just sent on from standing still has
  // no motion asked of it yet either, so its state now decides.
  const Vector3 here = a.transform().position();
  for (const NavMeshAgent* other : a.neighbours()) {
    if (!(other->destination() == a.destination()) || !(other->desiredVelocity() == Vector3::zero())) continue;
    Vector3 apart = other->transform().position() - here;
    apart.y = 0;
    if (apart.magnitude() > a.radius + other->radius + kGroupGap) continue;
    if (!other->isStopped && other->remainingDistance() > other->stoppingDistance) continue;
    rt_->stoppedByOthers = true;
    rt_->stoppedAt = &at;
    a.isStopped = true;
    return true;
  }
  return false;
}

void Steering::WalkOn() {
  if (!rt_->stoppedByOthers) return;
  rt_->stoppedByOthers = false;
  rt_->stoppedAt.Reset();
  if (NavMeshAgent* a = agent.get()) a->isStopped = false;
}

void Steering::RemapRefs(const CloneMap& map) {
  agent.Remap(map);
  character.Remap(map);
  target.Remap(map);
}

HUNT_REFLECT(Steering) {
  r.Field("agent", &Steering::agent)
      .Field("character", &Steering::character)
      .Field("target", &Steering::target)
      .Field("RunCheck", &Steering::RunCheck);
}

}  // namespace hunt
