#pragma once
// Keeps the night-vision camera's field of view on the player camera's after every frame's movement,
// so both zoom together.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hunt {

class Camera;

class NightVisionCam : public Component {
  HUNT_COMPONENT(NightVisionCam)

 public:
  void LateUpdate() override;

  Ref<Camera> fpsCam;
  Ref<Camera> nightVision;
};

}  // namespace hunt
