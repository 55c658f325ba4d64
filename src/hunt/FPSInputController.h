#pragma once
// The game's input controller on the player rig: turns the touch-input kit's axes, buttons and keys
// into look and walk for the first-person controller, shots for the gun and the shot logic, and the
// scope's raise and lower on the HUD.
//
// "Fire1" held fires: with the scope lowered on every frame it is held (the gun's fire rate decides
// what leaves the barrel); with the scope raised once, and 1 s later the scope drops ("waitforZoomOut")
// and comes back after another second ("waitforZoominAgain") unless a bullet camera took over.
// "Fire2" pressed raises or lowers the scope. The scroll wheel steps the zoom, R reloads, Q switches
// guns and Z X C V nudge the aim.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hunt {

class FPSController;
class GunHandler;

class FPSInputController : public Component {
  HUNT_COMPONENT(FPSInputController)

 public:
  void Start() override;   // controller and gun handler taken; 60 frames a second; cursor locked
  void Update() override;

  void waitforZoomOut();       // 1 s after a scoped shot
  void waitforZoominAgain();   // 1 s after that, unless a bullet camera started

  Ref<GunHandler> gunHandler;  // the gun kit's hands; null: the first under the rig
  Ref<FPSController> FPSmotor; // the first-person controller; null: the rig's own
  bool ShootCheck = false;     // a scoped shot is in progress
  bool OneTimeTutroial = false;  // the scope tutorial step has run

 private:
  // The gun kit's shot, then the special-part check, then the bullet camera.
  void FireOnce();
};

}  // namespace hunt
