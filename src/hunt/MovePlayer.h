#pragma once
// The short side-step: while a side-step button is held the rig moves straight towards that side's
// point (tagged "LeftPos" / "RightPos") by at most `speed` metres a second, each physics step; letting
// go stops it where it is. In level 0 the first press also runs the side-step tutorial step.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace hunt {

class MovePlayer : public Component {
  HUNT_COMPONENT(MovePlayer)

 public:
  void Start() override;  // finds "LeftPos" and "RightPos"
  void FixedUpdate() override;

  void LeftBtn();             // left button pressed
  void RightBtn();            // right button pressed
  void LeftRightPointerUp();  // either released

  float speed = 2;            // [m/s]
  Ref<GameObject> LeftTarget;
  Ref<GameObject> RightTarget;
  Ref<GameObject> target;
  bool MoveCheck = false;     // a side-step button is held
  bool onetime = false;       // the side-step tutorial step has run

 private:
  void Press(const Ref<GameObject>& side);
};

}  // namespace hunt
