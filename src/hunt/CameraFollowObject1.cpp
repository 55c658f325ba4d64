/*
 * Keeps an object placed behind and above a target, with all the work in Update. It works out a
 * direction, derives the wanted position from it, moves there at once or by a share, and then
 * faces the target from the new place.
 */
#include "hunt/CameraFollowObject1.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace hunt {

void CameraFollowObject1::Update() {
  GameObject* target = TargetObject.get();
  if (!target) return;
  const Vector3 goal = target->transform().position();
  const Vector3 here = transform().position();

  Vector3 look = useFixedLookDirection ? fixedLookDirection : goal - here;
  const float length = look.magnitude();
  // A shorter direction stays undivided, so the offset nearly vanishes and the wanted point is
  // straight above the target. Only x and z are scaled because y is not used below.
  if (length > 1e-6f) {
    look.x /= length;
    look.z /= length;
  }
  const Vector3 wanted(goal.x - look.x * followDistance, goal.y + followHeight, goal.z - look.z * followDistance);
  if (smoothedFollow) {
    transform().SetPosition(Vector3::Lerp(here, wanted, smoothSpeed * Time::deltaTime()));
  } else {
    transform().SetPosition(wanted);
  }
  transform().LookAt(goal);
}

HUNT_REFLECT(CameraFollowObject1) {
  r.Field("TargetObject", &CameraFollowObject1::TargetObject)
      .Field("followDistance", &CameraFollowObject1::followDistance)
      .Field("followHeight", &CameraFollowObject1::followHeight)
      .Field("smoothedFollow", &CameraFollowObject1::smoothedFollow)
      .Field("smoothSpeed", &CameraFollowObject1::smoothSpeed)
      .Field("useFixedLookDirection", &CameraFollowObject1::useFixedLookDirection)
      .Field("fixedLookDirection", &CameraFollowObject1::fixedLookDirection);
}

}  // namespace hunt
