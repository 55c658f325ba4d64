#pragma once
// The gun-unlock offer: each of its buttons unlocks every gun ("no thanks" and the return from the video
// included); the video button only marks the gun-unlock reward as pending (the reward router grants it),
// and only with internet reachability.
//
// One live offer: the first to wake is `instance`, a later one removes itself.
#include "platform/core/Component.h"

namespace hunt {

class GunUnlockFunction : public Component {
  HUNT_COMPONENT(GunUnlockFunction)

 public:
  void Awake() override;
  void OnDestroy() override;

  void WatchVideoToUnlock();
  void NoThanksGunUnlock();    // GetGun(0)
  void BackFromVideoReward();  // GetGun(0)
  // "GunObj" + GunNum, then guns 2 to 10.
  void GetGun(int GunNum);

  static GunUnlockFunction* instance;
};

}  // namespace hunt
