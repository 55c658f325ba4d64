/*
 * Turns look, move, jump and breath inputs into the pose of the rig and its head. Update gathers
 * the inputs, advances yaw, pitch and sway, hands them to ApplyView, and then walks and hops by
 * adding world offsets to the rig. Yaw and pitch are kept as plain angles and the rotations are
 * rebuilt from them, so nothing is read back from the transforms after Awake. SetLook and LookAt
 * write the same two angles, and the next Update carries on from there.
 */
#include "platform/gunkit/FPSController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace hunt {

namespace {

// An angle in degrees brought into (-180, 180].
float Wrap180(float deg) {
  // fmod keeps the sign of its input and leaves a value between -360 and 360, so a single
  // correction is enough: 190 becomes -170, -190 becomes 170, and -180 becomes 180.
  float a = std::fmod(deg, 360.0f);
  if (a <= -180) a += 360;
  else if (a > 180) a -= 360;
  return a;
}

// A smooth wander in [-1, 1]: two sines at unrelated rates.
float Wander(double t, double rateA, double rateB, double phase) {
  // The weights 0.6 and 0.4 add up to 1, which keeps the sum within [-1, 1].
  return static_cast<float>(0.6 * std::sin(t * rateA + phase) + 0.4 * std::sin(t * rateB + 2 * phase));
}

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

HUNT_REFLECT(FPSController) {
  r.Field("lookSensitivity", &FPSController::lookSensitivity)
      .Field("minPitch", &FPSController::minPitch)
      .Field("maxPitch", &FPSController::maxPitch)
      .Field("moveSpeed", &FPSController::moveSpeed)
      .Field("boostMultiplier", &FPSController::boostMultiplier)
      .Field("jumpSpeed", &FPSController::jumpSpeed)
      .Field("gravity", &FPSController::gravity)
      .Field("swayNoise", &FPSController::swayNoise)
      .Field("swaySpeed", &FPSController::swaySpeed)
      .Field("breathSpeed", &FPSController::breathSpeed)
      .Field("head", &FPSController::head)
      .Field("readInput", &FPSController::readInput)
      .Field("lookInput", &FPSController::lookInput)
      .Field("moveInput", &FPSController::moveInput)
      .Field("jumpInput", &FPSController::jumpInput)
      .Field("boosting", &FPSController::boosting)
      .Field("breathTarget", &FPSController::breathTarget)
      .Field("breath", &FPSController::breath)
      .Property("yaw", [](FPSController& c) { return c.yaw(); })
      .Property("pitch", [](FPSController& c) { return c.pitch(); })
      .Property("sway", [](FPSController& c) { return c.sway(); })
      .Property("grounded", [](FPSController& c) { return c.grounded(); })
      .Op("SetLook", &FPSController::SetLook)
      .Op("LookAt", &FPSController::LookAt);
}

Transform& FPSController::view() { return head ? head->transform() : transform(); }

void FPSController::Awake() {
  // Start from the way the rig was placed.
  yaw_ = Wrap180(transform().eulerAngles().y);
  const float tilt = head ? head->transform().localEulerAngles().x : transform().localEulerAngles().x;
  // Pitch counts upwards while the x angle counts downwards, hence the minus sign. A tilt of 350
  // wraps to -10 and gives a pitch of 10. The limits are sorted because std::clamp needs the lower
  // one first, and the two fields can be set in either order.
  pitch_ = std::clamp(-Wrap180(tilt), std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
  ApplyView();
}

void FPSController::Update() {
  const float dt = Time::deltaTime();
  if (readInput) {
    lookInput = {Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")};
    moveInput = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    jumpInput = Input::GetButton("Jump");
    boosting = Input::GetKey(KeyCode::LeftShift);
    breathTarget = boosting ? 0.0f : 1.0f;
  }

  // Look.
  const float turn = Finite(lookSensitivity) * dt;
  // With a sensitivity of 120 and a frame of 1/60 s, a full axis turns the view by 2 degrees.
  yaw_ = Wrap180(yaw_ + Finite(lookInput.x) * turn);
  pitch_ = std::clamp(pitch_ + Finite(lookInput.y) * turn, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));

  // Breath and sway.
  const float target = std::clamp(Finite(breathTarget), 0.0f, 1.0f);
  const float ease = std::max(0.0f, Finite(breathSpeed)) * dt;
  breath = std::clamp(Finite(breath), 0.0f, 1.0f);
  // The min and max stop breath exactly on its target instead of letting it swing around it. At a
  // breathSpeed of 1.5, going from 1 to 0 takes about two thirds of a second.
  breath = breath < target ? std::min(target, breath + ease) : std::max(target, breath - ease);
  swayClock_ += static_cast<double>(dt) * std::max(0.0f, Finite(swaySpeed));
  // The two axes use different rates and phases, so the view wanders over an area and not along a
  // slanted line.
  sway_ = {Finite(swayNoise.x) * breath * Wander(swayClock_, 1.3, 2.9, 0.0),
           Finite(swayNoise.y) * breath * Wander(swayClock_, 1.7, 3.3, 1.0)};
  ApplyView();

  // Walk in the yaw frame.
  Vector2 move{Finite(moveInput.x), Finite(moveInput.y)};
  const float length = std::sqrt(move.x * move.x + move.y * move.y);
  // Full sideways and full forward together have length 1.41; without the cut, walking diagonally
  // would be faster. Shorter inputs keep their length and so walk slower.
  if (length > 1) move = move * (1 / length);
  if (move.x != 0 || move.y != 0) {
    // Built from yaw_ alone and not from the rig's rotation, which also holds pitch and sway when
    // there is no separate head. Looking up or down therefore neither lifts nor slows the walk.
    const Quaternion facing = Quaternion::Euler(0, yaw_, 0);
    const float speed = std::max(0.0f, Finite(moveSpeed)) * (boosting ? std::max(0.0f, Finite(boostMultiplier)) : 1.0f);
    const Vector3 step = (facing * Vector3::right() * move.x + facing * Vector3::forward() * move.y) * (speed * dt);
    transform().Translate(step);
  }

  // Jump: a hop that lands back at the take-off height. Only the change of height is applied, so
  // whatever else moves the rig (a side-step) keeps working during the hop.
  if (!airborne_ && jumpInput && jumpSpeed > 0 && dt > 0) {
    airborne_ = true;
    verticalSpeed_ = jumpSpeed;
    jumpHeight_ = 0;
  }
  if (airborne_ && dt > 0) {
    const float before = jumpHeight_;
    // The fall speed changes before the height does: a take-off at 4 m/s with gravity 9.81 and a
    // frame of 0.02 s gives 3.80 m/s and a height of 0.076 m. The floor of 0.01 makes sure that
    // even a zero or negative gravity brings the rig down again.
    verticalSpeed_ -= std::max(0.01f, Finite(gravity)) * dt;
    jumpHeight_ += verticalSpeed_ * dt;
    if (jumpHeight_ <= 0) {
      // Height is cut to 0 before the difference is applied, so the offsets of one hop add up to
      // zero and a long frame cannot sink the rig below its take-off height.
      jumpHeight_ = 0;
      verticalSpeed_ = 0;
      airborne_ = false;
    }
    transform().Translate({0, jumpHeight_ - before, 0});
  }
}

void FPSController::SetLook(float yawDeg, float pitchDeg) {
  if (!std::isfinite(yawDeg) || !std::isfinite(pitchDeg)) {
    Log::Warning("FPSController on '{}': look ({}, {}) is not finite; refused", gameObject().Path(), yawDeg, pitchDeg);
    return;
  }
  yaw_ = Wrap180(yawDeg);
  pitch_ = std::clamp(pitchDeg, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
  ApplyView();
}

float FPSController::LookAt(Vector3 worldPoint) {
  // The head may sit off the rig's axis, so turning moves it: settle in a few passes.
  for (int pass = 0; pass < 3; ++pass) {
    const Vector3 d = worldPoint - view().position();
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat < 1e-6f && std::fabs(d.y) < 1e-6f) break;
    // Yaw is measured from +z towards +x, so a point straight along +x gives 90. A point 10 m away
    // on the level and 10 m higher gives a pitch of 45, which SetLook may still clamp.
    SetLook(std::atan2(d.x, d.z) * kRad2Deg, std::atan2(d.y, flat) * kRad2Deg);
  }
  return Vector3::Distance(worldPoint, view().position());
}

void FPSController::ApplyView() {
  if (head && &head->transform() != &transform()) {
    transform().SetRotation(Quaternion::Euler(0, yaw_, 0));
    // Sway is added only to the rotation and never to pitch_ or yaw_, so it does not build up from
    // frame to frame and can carry the view slightly past the pitch limits.
    head->transform().SetLocalRotation(Quaternion::Euler(-(pitch_ + sway_.y), sway_.x, 0));
  } else {
    transform().SetRotation(Quaternion::Euler(-(pitch_ + sway_.y), yaw_ + sway_.x, 0));
  }
}

}  // namespace hunt
