/*
 * Follows the object that RayCasthit names for a fixed time, then gives the view back and removes
 * itself. Start reads the target and sets the timer; Update asks FollowPosition for the goal,
 * moves there and turns last, so the facing fits the new position.
 */
#include "hunt/CameraFollowObject.h"

#include <algorithm>
#include <cmath>

#include "hunt/RayCasthit.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace hunt {

void CameraFollowObject::Start() {
  if (RayCasthit::instance) TargetObject = RayCasthit::instance->ActionCamFollow;
  // The timer runs whether or not there is a target, so the view is handed back even with nothing
  // to follow.
  Invoke("HandBack", kHandBackDelay, [this] { HandBack(); });
}

void CameraFollowObject::HandBack() {
  if (RayCasthit::instance) RayCasthit::instance->PlayerViewBack();
  GameObject::Destroy(&gameObject());
}

Vector3 CameraFollowObject::FollowPosition(Vector3 from, Vector3 target) const {
  const Vector3 direction = useFixedLookDirection ? fixedLookDirection : target - from;
  const float length = direction.magnitude();
  // The negated test also catches NaN. Returning `from` makes the camera hold its place.
  if (!(length > 0) || !std::isfinite(length)) return from;  // no line to follow along
  // The length includes the height difference: for an offset of (0, -4, 3) it is 5, z becomes 0.6,
  // and a follow distance of 5 puts the camera 3 m back.
  const float x = direction.x / length;
  const float z = direction.z / length;
  return {target.x - x * followDistance, target.y + followHeight, target.z - z * followDistance};
}

void CameraFollowObject::Update() {
  GameObject* followed = TargetObject.get();
  if (!followed) return;
  Transform& t = transform();
  const Vector3 target = followed->transform().position();
  if (!onetime) {
    const Vector3 goal = FollowPosition(t.position(), target);
    if (smoothedFollow) {
      // LerpUnclamped would overshoot on a long frame, so the share is limited here.
      const float share = std::clamp(smoothSpeed * Time::deltaTime(), 0.0f, 1.0f);
      t.SetPosition(Vector3::LerpUnclamped(t.position(), goal, share));
    } else {
      t.SetPosition(goal);
    }
  }
  t.LookAt(target);
}

HUNT_REFLECT(CameraFollowObject) {
  r.Field("TargetObject", &CameraFollowObject::TargetObject)
      .Field("followDistance", &CameraFollowObject::followDistance)
      .Field("followHeight", &CameraFollowObject::followHeight)
      .Field("smoothedFollow", &CameraFollowObject::smoothedFollow)
      .Field("smoothSpeed", &CameraFollowObject::smoothSpeed)
      .Field("useFixedLookDirection", &CameraFollowObject::useFixedLookDirection)
      .Field("fixedLookDirection", &CameraFollowObject::fixedLookDirection)
      .Field("onetime", &CameraFollowObject::onetime)
      .Op("HandBack", &CameraFollowObject::HandBack);
}

}  // namespace hunt
