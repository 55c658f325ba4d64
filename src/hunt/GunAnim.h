#pragma once
// The gun's firing animation: shown, the gun's animator is switched on; the animation's event
// MuzzleParticle re-shows the muzzle flash, plays its sound and switches the animator off 0.5 s later.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace hunt {

class GunAnim : public Component {
  HUNT_COMPONENT(GunAnim)

 public:
  void OnEnable() override;

  void MuzzleParticle();
  void AnimatorOff();  // 0.5 s after MuzzleParticle

  Ref<GameObject> Muzzle;  // the flash, with a sound source
};

}  // namespace hunt
