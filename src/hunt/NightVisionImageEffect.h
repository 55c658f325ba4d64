#pragma once
// The night-vision look on the player camera: switched on, it asks its camera for a depth texture;
// each rendered frame it draws the camera image through `effectMaterial` onto the screen.
#include <string>

#include "platform/core/Object.h"
#include "platform/media/ImageEffect.h"

namespace hunt {

class Camera;

class NightVisionImageEffect : public ImageEffect {
  HUNT_COMPONENT(NightVisionImageEffect)

 public:
  void OnEnable() override;
  void OnRenderImage(const RenderTarget& source, RenderTarget& destination) override;

  Ref<Camera> camera;          // null: the camera on this object
  std::string effectMaterial;  // the night-vision shader, by name ("" copies the frame unchanged)
};

}  // namespace hunt
