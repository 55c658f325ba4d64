/*
 * Follows an object at an offset fixed in that object's own space. Start takes the target from
 * RayCasthit once, so a later change there is not picked up; Update moves first and then turns
 * from the new position.
 */
#include "hunt/CameraFollow.h"

#include <algorithm>

#include "hunt/RayCasthit.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace hunt {

void CameraFollow::Start() {
  if (RayCasthit::instance) target = RayCasthit::instance->HitAnimal;
}

void CameraFollow::Update() {
  GameObject* followed = target.get();
  if (!followed) return;
  const Transform& goal = followed->transform();
  Transform& t = transform();
  // The offset is local to the target, so the camera swings round as the target turns.
  const Vector3 wanted = goal.TransformPoint({0, height, followBehind ? -distance : distance});
  // Damping 5 at 0.02 s covers a tenth of the way; the clamp stops long frames from overshooting.
  t.SetPosition(Vector3::Lerp(t.position(), wanted, std::clamp(damping * Time::deltaTime(), 0.0f, 1.0f)));
  const Vector3 toTarget = goal.position() - t.position();
  if (smoothRotation) {
    // A camera exactly on its target has no direction to look in.
    if (toTarget.sqrMagnitude() == 0) return;
    const Quaternion wantedRotation = Quaternion::LookRotation(toTarget, goal.up());
    t.SetRotation(Quaternion::Slerp(t.rotation(), wantedRotation, rotationDamping * Time::deltaTime()));
  } else {
    t.LookAt(goal.position());
  }
}

HUNT_REFLECT(CameraFollow) {
  r.Field("target", &CameraFollow::target)
      .Field("distance", &CameraFollow::distance)
      .Field("height", &CameraFollow::height)
      .Field("damping", &CameraFollow::damping)
      .Field("smoothRotation", &CameraFollow::smoothRotation)
      .Field("followBehind", &CameraFollow::followBehind)
      .Field("rotationDamping", &CameraFollow::rotationDamping);
}

}  // namespace hunt
