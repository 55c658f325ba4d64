#pragma once
// A follow camera for showcases: every frame it keeps `followDistance` behind and `followHeight` above
// `TargetObject` along the line from itself to the target (or along `fixedLookDirection`), jumping there
// or closing `smoothSpeed` x frame time of the way, and faces the target.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hunt {

class CameraFollowObject1 : public Component {
  HUNT_COMPONENT(CameraFollowObject1)

 public:
  void Update() override;

  Ref<GameObject> TargetObject;
  float followDistance = 5;   // [m]
  float followHeight = 2;     // [m]
  bool smoothedFollow = false;
  float smoothSpeed = 5;      // [per second]
  bool useFixedLookDirection = false;
  Vector3 fixedLookDirection{1, 1, 1};
};

}  // namespace hunt
