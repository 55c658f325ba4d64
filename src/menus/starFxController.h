#pragma once
// The results camera's stars: from its start, one more star of `starFX` appears every `delay` seconds of
// game time until `ea` stars show (the results screen sets `ea`: 3 for a won level, 1 for a lost one).
// The first star appears one `delay` after the start. The last controller to start is myStarFxController.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace hunt {

class starFxController : public Component {
  HUNT_COMPONENT(starFxController)

 public:
  static starFxController* myStarFxController;

  void Start() override;   // every star hidden, the count from 0
  void Update() override;  // the next star when its delay is up
  void OnDestroy() override;
  void RemapRefs(const CloneMap& map) override;

  std::vector<Ref<GameObject>> starFX;  // the three stars, in the order they appear
  int ea = 0;                           // stars to show
  int currentEa = 0;                    // stars shown so far
  float delay = 0.3f;                   // [s of game time] between stars, a scene value
  float currentDelay = 0;               // [s] left to the next star
  bool isEnd = false;                   // every star asked for is shown
};

}  // namespace hunt
