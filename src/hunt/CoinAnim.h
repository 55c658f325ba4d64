#pragma once
// A coin burst: shown, it scatters its child coins around itself in 0.3 s of real time, 0.5 s of game
// time later flies each to `upperCoinPos` (real time again; a coin that arrives goes back to its
// place and hides), and 1.8 s after that hides itself. The flights ignore the time scale; the two
// waits do not, so a paused game scatters the coins and holds them there.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace hunt {

class CoinAnim : public Component {
  HUNT_COMPONENT(CoinAnim)

 public:
  void OnEnable() override;  // the scatter
  void OnDisable() override;

  // The flight to the counter (0.5 s after the scatter).
  void CallToHide();
  // A coin has arrived: back to local (0, 0, 0), hidden.
  void HideCoin(GameObject* coin);

  Ref<GameObject> upperCoinPos;  // where the coins fly to
  int i = 0;                     // loop index
};

}  // namespace hunt
