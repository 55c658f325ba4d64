#pragma once
// Placed in a scene that stands in for a level: applies the level's gun-restore rule when it starts (a
// non-zero "GunAgainPreCheck" is lowered by one and the tried "WeaponNo" stays; at 0, "WeaponNo" =
// "PreWeaponNo") and logs the gun index that results. Each start uses up one of the two counts a trial
// from the results screen leaves in "GunAgainPreCheck".
#include "platform/core/Component.h"

namespace hunt {

class DummyGamePlay : public Component {
  HUNT_COMPONENT(DummyGamePlay)

 public:
  void Start() override;
};

}  // namespace hunt
