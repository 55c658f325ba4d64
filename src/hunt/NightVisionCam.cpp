/*
 * Copies one camera's field of view to the other in LateUpdate, and does nothing unless both
 * references are set.
 */
#include "hunt/NightVisionCam.h"

#include "platform/core/Reflection.h"
#include "platform/media/Camera.h"

namespace hunt {

void NightVisionCam::LateUpdate() {
  if (fpsCam && nightVision) nightVision->SetFieldOfView(fpsCam->fieldOfView());
}

HUNT_REFLECT(NightVisionCam) {
  r.Field("fpsCam", &NightVisionCam::fpsCam).Field("nightVision", &NightVisionCam::nightVision);
}

}  // namespace hunt
