#pragma once
// A spawner: at the player's first shot it starts releasing copies of `Animal` at `SpawnPoint`, the first
// 2 s later, then one every n s (n a whole number from 3 to 5, drawn once). Each tick counts in `i`; the
// tick that brings `i` to SpawnQuantity releases nothing and ends the run, so a spawner releases
// SpawnQuantity - 1 animals. The template is usually kept inactive in the scene; its copies start active,
// at the scene's root, named after the template and numbered by the tick that released them.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace hunt {

class SpawnAnimal : public Component {
  HUNT_COMPONENT(SpawnAnimal)

 public:
  // Delay of the first tick after the first shot [s].
  static constexpr float kFirstTick = 2.0f;

  void Update() override;  // the first time the first shot has been fired: start the ticks
  void RemapRefs(const CloneMap& map) override;
  // One tick: count it; release one animal, or stop at SpawnQuantity.
  void waitforanim();

  // ---- Fields, in the design's order ----
  Ref<GameObject> Animal;      // template of the released animal
  int SpawnQuantity = 0;       // releases SpawnQuantity - 1 animals
  Ref<GameObject> SpawnPoint;  // where they appear, and facing which way
  int i = 0;                   // ticks so far
  bool OneTimecheck = false;   // the ticks have been started

 private:
  static bool FirstShotFired();
};

}  // namespace hunt
