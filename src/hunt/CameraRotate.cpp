/*
 * Circles a root object by turning position and rotation together. Input or idle spin sets a goal
 * for the step `x`, which eases towards it and is applied once per Update. The step keeps easing
 * even while there is no root to circle.
 */
#include "hunt/CameraRotate.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace hunt {

CameraRotate* CameraRotate::instance = nullptr;

void CameraRotate::Awake() {
  // An instance already in place is kept; later ones still run but are not reachable through it.
  if (!instance) instance = this;
}

void CameraRotate::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CameraRotate::Update() {
  const float ease = mathf::Clamp01(3 * Time::deltaTime());
  const float drag = Input::GetAxis("Mouse X");
  const bool touched = Input::GetButton("Fire1");
  if (touched && drag != 0) {
    // The drag is limited to 2 either way, so at speed 5 the goal is at most 10 degrees a frame.
    x = mathf::Lerp(x, cameraRotateSpeed * std::clamp(drag, -2.0f, 2.0f), ease);
  } else if (!touched && IsRotate) {  // a resting finger holds the orbit's step where it is
    // A setting of 5 gives a goal of 0.1 degrees a frame.
    x = mathf::Lerp(x, simplerotate * 0.02f, ease);
  }
  GameObject* root = vehicleRoot.get();
  if (!root) return;
  // Orbit about the world's up axis through the root: position and facing turn together.
  const Vector3 pivot = root->transform().position();
  const Quaternion turn = Quaternion::AngleAxis(x, Vector3::up());
  transform().SetPosition(pivot + turn * (transform().position() - pivot));
  transform().SetRotation(turn * transform().rotation());
}

HUNT_REFLECT(CameraRotate) {
  r.Instance(&CameraRotate::instance)
      .Field("gameScore", &CameraRotate::gameScore)
      .Field("cameraRotateSpeed", &CameraRotate::cameraRotateSpeed)
      .Field("simplerotate", &CameraRotate::simplerotate)
      .Field("vehicleRoot", &CameraRotate::vehicleRoot)
      .Field("x", &CameraRotate::x)
      .Field("IsRotate", &CameraRotate::IsRotate);
}

}  // namespace hunt
