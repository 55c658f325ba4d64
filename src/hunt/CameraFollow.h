#pragma once
// A chase camera: at start it takes the animal being shot as its target; every frame it moves towards
// the point `height` above and `distance` behind the target (in front when not `followBehind`), by the
// share `damping` x frame time of the way, and turns towards the target (smoothly by
// `rotationDamping` x frame time, with the target's up, or at once).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace hunt {

class CameraFollow : public Component {
  HUNT_COMPONENT(CameraFollow)

 public:
  void Start() override;
  void Update() override;
  void RemapRefs(const CloneMap& map) override { target.Remap(map); }

  // ---- Fields, in the design's order ----
  Ref<GameObject> target;
  float distance = 3;          // [m]
  float height = 3;            // [m]
  float damping = 5;           // [share of the way per second]
  bool smoothRotation = true;
  bool followBehind = true;
  float rotationDamping = 10;  // [share of the turn per second]
};

}  // namespace hunt
