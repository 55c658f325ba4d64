#pragma once
// Turns its object by `speed` degrees every physics step about one of its local axes: x, else y, else z
// (a later flag overrides an earlier one; with none it stands still).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hunt {

class Rotate : public Component {
  HUNT_COMPONENT(Rotate)

 public:
  void Start() override;
  void FixedUpdate() override;

  bool x = false;
  bool y = false;
  bool z = false;
  float speed = 1.5f;  // [degrees per physics step]
  Vector3 vector;      // the chosen axis
};

}  // namespace hunt
