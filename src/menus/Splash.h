#pragma once
// A plain splash: "MainMenu" replaces it 3 s after it starts, at once, with no progress bar.
#include "platform/core/Component.h"

namespace hunt {

class Splash : public Component {
  HUNT_COMPONENT(Splash)

 public:
  void LoadMainMenu();

  void Start() override;
};

}  // namespace hunt
