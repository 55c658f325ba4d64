/*
 * Requests depth from a camera on enable, then sends each frame through one shader pass.
 */
#include "hunt/NightVisionImageEffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/media/Camera.h"

namespace hunt {

void NightVisionImageEffect::OnEnable() {
  if (!camera) camera = gameObject().GetComponent<Camera>();
  // The flag is OR-ed in, so depth modes already requested on the same camera are kept.
  if (Camera* cam = camera.get()) cam->depthTextureMode = cam->depthTextureMode | DepthTextureMode::Depth;
}

void NightVisionImageEffect::OnRenderImage(const RenderTarget& source, RenderTarget& destination) {
  BlitPass pass;
  pass.shader = effectMaterial;
  destination.Blit(source, pass);
}

HUNT_REFLECT(NightVisionImageEffect) {
  r.Field("camera", &NightVisionImageEffect::camera).Field("effectMaterial", &NightVisionImageEffect::effectMaterial);
}

}  // namespace hunt
