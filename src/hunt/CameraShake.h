#pragma once
// Shakes a camera in place: while `shakeDuration` lasts, every frame puts the camera at the position it
// had when the shake was switched on plus a random point inside a sphere of radius `shakeAmount`, and
// the duration runs down by frame time x `decreaseFactor`. Then it rests at that position.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hunt {

class CameraShake : public Component {
  HUNT_COMPONENT(CameraShake)

 public:
  void Awake() override;     // camTransform: its own object when not configured
  void OnEnable() override;  // remembers the local position
  void Update() override;
  void RemapRefs(const CloneMap& map) override { camTransform.Remap(map); }

  // ---- Fields, in the design's order ----
  Ref<GameObject> camTransform;
  float shakeDuration = 0;    // [s of game time]
  float shakeAmount = 0.7f;   // [m]
  float decreaseFactor = 1.0f;
  Vector3 originalPos;        // [local]
};

}  // namespace hunt
