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
  if (GameObject* t = target.get()) a->SetDestination(t->transform().position());
  if (a->remainingDistance() > a->stoppingDistance) {
    if (character) character->Move(a->desiredVelocity());
  } else {
    if (character) character->Move(Vector3::zero());
    RunCheck = true;
  }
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
