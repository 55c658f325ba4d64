#pragma once
// A plain splash that builds "MainMenu" in the background, starting 3 s after it starts.
#include "platform/core/Component.h"

namespace hunt {

class LoadingSplashPrivacy : public Component {
  HUNT_COMPONENT(LoadingSplashPrivacy)

 public:
  void LoadMainMenu();

  void Start() override;
};

}  // namespace hunt
