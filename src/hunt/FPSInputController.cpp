/*
 * Reads the player's input once a frame and passes it on to the motor, the gun hands and the HUD's
 * scope. A shot goes through FireOnce; a shot with the scope raised also starts a chain of two
 * delayed calls that lowers the scope and raises it again. ShootCheck links Update with that
 * chain, and RayCasthit's ActionCamZoomOutAfterShot can cut the chain short.
 */
#include "hunt/FPSInputController.h"

#include "hunt/GameManger.h"
#include "hunt/RayCastForHitSpecialParts.h"
#include "hunt/RayCasthit.h"
#include "hunt/UI_Manager.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/gunkit/FPSController.h"
#include "platform/gunkit/GunHandler.h"
#include "platform/input/Input.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"

namespace hunt {
namespace {

constexpr float kScopeBackDelay = 1;  // [s of game time] scope down after a scoped shot, and up again
constexpr int kTargetFrameRate = 60;

int Level() { return PlayerPrefs::GetInt(keys::kLevelNo); }

}  // namespace

void FPSInputController::Start() {
  if (!FPSmotor) FPSmotor = gameObject().GetComponent<FPSController>();
  if (!gunHandler) gunHandler = gameObject().GetComponentInChildren<GunHandler>(true);
  // This controller feeds both; letting them read the input too would act on every press twice.
  if (FPSmotor) FPSmotor->readInput = false;
  if (gunHandler) gunHandler->readInput = false;
  Application::SetTargetFrameRate(kTargetFrameRate);
  Input::SetCursorLocked(true);  // mouse look on a desktop; a phone has no cursor
}

void FPSInputController::Update() {
  // The inputs are overwritten on every frame, zeros included, so letting go of a key stops the
  // motion it caused.
  if (FPSController* motor = FPSmotor.get()) {
    const bool shift = Input::GetKey(KeyCode::LeftShift);
    motor->lookInput = {Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")};
    motor->moveInput = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    motor->jumpInput = Input::GetButton("Jump");
    motor->boosting = shift;
    motor->boostMultiplier = 1.7f;
    motor->breathTarget = shift ? 0.0f : 1.0f;
  }

  UI_Manager* hud = UI_Manager::instance;
  GameManger* gm = GameManger::instance;

  // The time scale goes back to 1 before FireOnce, so the shot itself already runs at normal
  // speed.
  if (Input::GetButton("Fire1")) {
    if (gm && gm->Attackshoot) {  // the shot ends an attack's slow motion
      Time::SetTimeScale(1);
      gm->Attackshoot = false;
    }
    const bool scoped = hud && hud->zoominout;
    if (!scoped) {
      FireOnce();
    } else if (!ShootCheck) {
      // ShootCheck stays true until waitforZoomOut clears it, so holding the button for that
      // second gives one scoped shot, not one per frame.
      FireOnce();
      ShootCheck = true;
      Invoke("waitforZoomOut", kScopeBackDelay);
    }
    if (gm) gm->PlayerFirstShot = true;
    if (hud && Level() == 0) hud->TutorialFire();
  }

  if (Input::GetButtonDown("Fire2")) {
    // The scope tutorial belongs to levels 0 and 3 and runs on the first press only; the same
    // press still moves the scope below.
    const int level = Level();
    if ((level == 0 || level == 3) && !OneTimeTutroial) {
      OneTimeTutroial = true;
      if (hud) hud->TutorialScope();
    }
    if (hud) {
      if (hud->zoominout) hud->zoomingOut();
      else hud->zoomingIn();
    }
  }

  if (GunHandler* hands = gunHandler.get()) {
    const float scroll = Input::GetAxis("Mouse ScrollWheel");
    if (scroll < 0) hands->ZoomStep(-1);
    else if (scroll > 0) hands->ZoomStep(1);
    if (Input::GetKeyDown(KeyCode::R)) hands->Reload();
    if (Input::GetKeyDown(KeyCode::Q)) hands->Switch();
    if (Input::GetKeyDown(KeyCode::Z)) hands->AimOffset(0, -1);
    if (Input::GetKeyDown(KeyCode::X)) hands->AimOffset(0, 1);
    if (Input::GetKeyDown(KeyCode::C)) hands->AimOffset(-1, 0);
    if (Input::GetKeyDown(KeyCode::V)) hands->AimOffset(1, 0);
  }
}

void FPSInputController::FireOnce() {
  // Each of the three is looked up and skipped by itself, so a scene without one of them still
  // runs the others.
  if (gunHandler) gunHandler->Fire();
  if (RayCastForHitSpecialParts* special = RayCastForHitSpecialParts::instance) special->SpecialShoot();
  if (RayCasthit* shot = RayCasthit::instance) shot->Shoot();
}

void FPSInputController::waitforZoomOut() {
  if (UI_Manager* hud = UI_Manager::instance) hud->zoomingOut();
  // Cleared before the bullet-camera test, so that the next scoped shot is possible on both ways
  // out of this method.
  ShootCheck = false;
  RayCasthit* shot = RayCasthit::instance;
  // The flag is used up here: left set, it would also keep the scope down after the next scoped
  // shot.
  if (shot && shot->ActionCamZoomOutAfterShot) {
    shot->ActionCamZoomOutAfterShot = false;  // a bullet camera took over: the scope stays down
    return;
  }
  Invoke("waitforZoominAgain", kScopeBackDelay);
}

void FPSInputController::waitforZoominAgain() {
  if (UI_Manager* hud = UI_Manager::instance) hud->zoomingIn();
}

HUNT_REFLECT(FPSInputController) {
  // The two Op names equal the strings given to Invoke above; a rename has to change both.
  r.Field("gunHandler", &FPSInputController::gunHandler)
      .Field("FPSmotor", &FPSInputController::FPSmotor)
      .Field("ShootCheck", &FPSInputController::ShootCheck)
      .Field("OneTimeTutroial", &FPSInputController::OneTimeTutroial)
      .Op("waitforZoomOut", &FPSInputController::waitforZoomOut)
      .Op("waitforZoominAgain", &FPSInputController::waitforZoominAgain);
}

}  // namespace hunt
