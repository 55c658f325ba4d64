#pragma once
// The player's first-person motor: look (yaw turns the rig, pitch tilts the head), walk, boost, jump,
// and the breath sway that makes a held rifle wander a little.
//
// Angles: yaw in degrees about the world's up axis, 0 facing +z and 90 facing +x; pitch in degrees
// above the horizon (positive looks up), held between minPitch and maxPitch. The view is the `head`
// object (the camera's pivot, a child of the rig); without one the rig itself tilts.
//
// Each frame, on game time: look += lookInput x lookSensitivity x deltaTime (so a held axis turns at a
// steady rate and a paused game does not turn); the rig walks by moveInput in its yaw frame at
// moveSpeed, times boostMultiplier while boosting; a jump is a hop that comes back to the height it
// left from; breath eases towards breathTarget (1 breathing, 0 held) and the view is offset by
// swayNoise x breath x a smooth, repeatable wander (sines; the same run gives the same sway).
//
// Inputs are the fields lookInput, moveInput, jumpInput, boosting and breathTarget. With `readInput`
// (the default) the controller fills them from the input each frame: "Mouse X" / "Mouse Y",
// "Horizontal" / "Vertical", "Jump", and left Shift for boost and a held breath.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hunt {

class FPSController : public Component {
  HUNT_COMPONENT(FPSController)

 public:
  void Awake() override;
  void Update() override;
  void RemapRefs(const CloneMap& map) override { head.Remap(map); }

  // Turns the view to `yawDeg` and `pitchDeg` at once [degrees; yaw any value, kept in (-180, 180];
  // pitch clamped to minPitch..maxPitch; non-finite values are refused with a warning].
  void SetLook(float yawDeg, float pitchDeg);
  // Sets yaw and pitch so that the view faces `worldPoint` [world; the sway, when breathing, still
  // offsets it] [returns the point's distance from the view, m].
  float LookAt(Vector3 worldPoint);

  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  // The view's current sway offset [degrees; x to the right, y up].
  Vector2 sway() const { return sway_; }
  // True while the rig stands on the height it walks at (not in a jump).
  bool grounded() const { return !airborne_; }
  // The view: the head's transform, else the rig's.
  Transform& view();

  float lookSensitivity = 120;  // turn rate at a full axis [degrees per second of game time]
  float minPitch = -80;         // [degrees, Limit: -90..maxPitch]
  float maxPitch = 80;          // [degrees, Limit: minPitch..90]
  float moveSpeed = 2;          // walking speed [m/s]
  float boostMultiplier = 1.7f; // speed factor while boosting [Limit: >= 0]
  float jumpSpeed = 4;          // take-off speed of a jump [m/s, Limit: >= 0]
  float gravity = 9.81f;        // pull during a jump [m/s^2, Limit: > 0]
  Vector2 swayNoise;            // sway at full breath [degrees; x sideways, y up and down]
  float swaySpeed = 1;          // pace of the wander [Limit: >= 0]
  float breathSpeed = 1.5f;     // how fast breath eases to its target [per second]
  Ref<GameObject> head;         // the camera's pivot; null: the rig tilts
  bool readInput = true;        // fill the inputs from the input each frame

  // Inputs (see the header comment).
  Vector2 lookInput;            // x: yaw (right positive), y: pitch (up positive) [axis units]
  Vector2 moveInput;            // x: sideways, y: forward [axis units; longer than 1 is cut to 1]
  bool jumpInput = false;
  bool boosting = false;
  float breathTarget = 1;       // [0..1]
  float breath = 1;             // current breath [0..1]

 private:
  void ApplyView();

  float yaw_ = 0;
  float pitch_ = 0;
  Vector2 sway_;
  double swayClock_ = 0;
  bool airborne_ = false;
  float jumpHeight_ = 0;        // above the take-off height [m]
  float verticalSpeed_ = 0;     // [m/s]
};

}  // namespace hunt
