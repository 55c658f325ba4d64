#pragma once
// A full-screen effect on a camera (night vision, scope blur): a component on the camera's object that
// the front end runs, in component order, over each frame the camera renders (Camera::RenderImageEffects).
#include "platform/core/Component.h"
#include "platform/media/RenderTarget.h"

namespace hunt {

class ImageEffect : public Component {
 public:
  // Draws `source` (the frame so far) into `destination`; an effect that draws nothing must still copy
  // `source` over, or the frame is lost.
  virtual void OnRenderImage(const RenderTarget& source, RenderTarget& destination) = 0;

 protected:
  ImageEffect() = default;
  ImageEffect(const ImageEffect&) = default;
};

}  // namespace hunt
