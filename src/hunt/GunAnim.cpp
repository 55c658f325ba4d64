/*
 * Drives a gun model's shot effects: enabling the object turns its animator on, and a muzzle event
 * schedules the step that turns it off again.
 */
#include "hunt/GunAnim.h"

#include "platform/core/Reflection.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"

namespace hunt {

void GunAnim::OnEnable() {
  if (Animator* animator = gameObject().GetComponent<Animator>()) animator->SetEnabled(true);
}

void GunAnim::MuzzleParticle() {
  if (GameObject* muzzle = Muzzle.get()) {
    // Deactivating first makes the activation a real change even when the last flash is still
    // showing.
    muzzle->SetActive(false);
    muzzle->SetActive(true);
    if (AudioSource* sound = muzzle->GetComponent<AudioSource>()) sound->Play();
  }
  Invoke("AnimatorOff", 0.5f);
}

void GunAnim::AnimatorOff() {
  if (Animator* animator = gameObject().GetComponent<Animator>()) animator->SetEnabled(false);
}

HUNT_REFLECT(GunAnim) {
  r.Field("Muzzle", &GunAnim::Muzzle).Op("MuzzleParticle", &GunAnim::MuzzleParticle).Op("AnimatorOff", &GunAnim::AnimatorOff);
}

}  // namespace hunt
