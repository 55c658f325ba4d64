#pragma once
// Camera jitter: every frame the object sits at the pose it had at start, offset by a random point in a
// sphere of ShakeIntensity and a random nudge of its rotation (none about y).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hunt {

class PlayerWalk : public Component {
  HUNT_COMPONENT(PlayerWalk)

 public:
  void Start() override;
  void Update() override;

  bool Shaking = false;
  float ShakeDecay = 0.02f;     // not applied
  float ShakeIntensity = 0.3f;  // [m]; set to 0.3 at start
  Vector3 OriginalPos;
  Quaternion OriginalRot;
};

}  // namespace hunt
