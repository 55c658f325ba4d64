/*
 * Steers an animal to the level's exit and switches it to running once. Awake fills in the agent
 * and animator, Start hands the exit object to the Steering, and Update polls GameManger until the
 * first shot. Touching a trigger with the exit tag destroys the animal.
 */
#include "hunt/NonTargetAI_Controller.h"

#include "hunt/GameManger.h"
#include "hunt/Steering.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/media/Animator.h"
#include "platform/navigation/NavMeshAgent.h"

namespace hunt {

void NonTargetAI_Controller::Awake() {
  if (!AIAnimal) AIAnimal = gameObject().GetComponent<NavMeshAgent>();
  if (!AIAnimator) AIAnimator = gameObject().GetComponentInChildren<Animator>(true);
}

void NonTargetAI_Controller::Start() {
  // Overwrites a Target set beforehand, unlike the two references filled in Awake.
  Target = gameObject().GetComponent<Steering>();
  GameObject* exit = GameObject::FindWithTag("RunAwayNonAttack");
  if (!Target) Log::Error("NonTargetAI_Controller '{}': no Steering on the animal", gameObject().Path());
  if (!exit) Log::Error("NonTargetAI_Controller '{}': no object tagged \"RunAwayNonAttack\"", gameObject().Path());
  // With no exit object the error is logged and the steering target becomes null.
  if (Target) Target->target = exit;
}

void NonTargetAI_Controller::Update() {
  // The flag is tested first, so after the switch GameManger is no longer polled and the speed is
  // not written again.
  if (PlayerFirstShotOnetime || !FirstShotFired()) return;
  PlayerFirstShotOnetime = true;
  if (AIAnimator) AIAnimator->SetBool("Run", true);
  if (AIAnimal) AIAnimal->speed = kRunSpeed;
}

void NonTargetAI_Controller::OnTriggerEnter(GameObject& other) {
  if (other.CompareTag("RunAwayNonAttack")) GameObject::Destroy(&gameObject());
}

void NonTargetAI_Controller::RemapRefs(const CloneMap& map) {
  AIAnimal.Remap(map);
  AIAnimator.Remap(map);
  Target.Remap(map);
}

bool NonTargetAI_Controller::FirstShotFired() {
  // False while no GameManger is registered, so the animal does not start running.
  return GameManger::instance && GameManger::instance->PlayerFirstShot;
}

HUNT_REFLECT(NonTargetAI_Controller) {
  r.Field("AIAnimal", &NonTargetAI_Controller::AIAnimal)
      .Field("AIAnimator", &NonTargetAI_Controller::AIAnimator)
      .Field("Target", &NonTargetAI_Controller::Target)
      .Field("PicPointCounter", &NonTargetAI_Controller::PicPointCounter)
      .Field("PlayerFirstShotOnetime", &NonTargetAI_Controller::PlayerFirstShotOnetime);
}

}  // namespace hunt
