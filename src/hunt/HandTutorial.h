#pragma once
// A pointing-hand hint of the tutorial: 3 s of game time after it starts it hides itself and the HUD
// moves the tutorial on to aiming (UI_Manager::TutorialHandShown).
#include "platform/core/Component.h"

namespace hunt {

class HandTutorial : public Component {
  HUNT_COMPONENT(HandTutorial)

 public:
  void Start() override;
  void HandDone();  // 3 s after start
};

}  // namespace hunt
