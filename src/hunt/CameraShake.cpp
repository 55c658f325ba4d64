/*
 * Offsets a camera at random around a remembered local position until a countdown ends. OnEnable
 * records that position; setting the duration later restarts the shake around the same place.
 */
#include "hunt/CameraShake.h"

#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace hunt {

void CameraShake::Awake() {
  if (!camTransform) camTransform = &gameObject();
}

void CameraShake::OnEnable() {
  if (GameObject* cam = camTransform.get()) originalPos = cam->transform().localPosition();
}

void CameraShake::Update() {
  GameObject* cam = camTransform.get();
  if (!cam) return;
  if (shakeDuration > 0) {
    // Offsets start from the remembered position, not the current one, so they do not add up to a
    // drift.
    cam->transform().SetLocalPosition(originalPos + Random::insideUnitSphere() * shakeAmount);
    shakeDuration -= Time::deltaTime() * decreaseFactor;
  } else {
    shakeDuration = 0;
    // Written at rest too, which overrides other local moves of the camera.
    cam->transform().SetLocalPosition(originalPos);
  }
}

HUNT_REFLECT(CameraShake) {
  r.Field("camTransform", &CameraShake::camTransform)
      .Field("shakeDuration", &CameraShake::shakeDuration)
      .Field("shakeAmount", &CameraShake::shakeAmount)
      .Field("decreaseFactor", &CameraShake::decreaseFactor)
      .Field("originalPos", &CameraShake::originalPos);
}

}  // namespace hunt
