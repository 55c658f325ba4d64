#pragma once
// The stat panel on a gun's info panel: four bars (power, scope, infrared, accuracy) showing the gun's
// base stat plus its upgrade bonus (5 x level + 5 points). UpdateBar animates each bar from base plus
// the starting bonus the caller set (PrePower ...) to base plus the current bonus. The gun is the one
// the gun selection shows (Menu_Manager::instance->GunCounter; gun 0 without a menu).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hunt {

class _CarSpecification;

class SpecificationsHandler : public Component {
  HUNT_COMPONENT(SpecificationsHandler)

 public:
  void UpdateBar();

  // Bonus of upgrade level `level` [percentage points]: 5 x level + 5.
  static constexpr int Bonus(int level) { return 5 * level + 5; }
  // Sets the four starting bonuses from gun `gun`'s stored upgrade levels.
  void SetStartFromGun(int gun);

  // ---- Fields, in the design's order ----
  int Power = 0;  // base stats of the gun [percent], scene values
  int Scope = 0;
  int Infrared = 0;
  int Accuracy = 0;
  Ref<_CarSpecification> PowerTxt;  // the four bars
  Ref<_CarSpecification> ScopeTxt;
  Ref<_CarSpecification> InfraredTxt;
  Ref<_CarSpecification> AccuracyTxt;
  int PrePower = 0;  // bonus each bar starts from [percentage points]
  int PreScope = 0;
  int PreInfrared = 0;
  int PreAccuracy = 0;
};

}  // namespace hunt
