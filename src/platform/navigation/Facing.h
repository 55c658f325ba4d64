#pragma once
// Turning an animal to face where it walks: about the vertical only, at a limited rate.
#include "platform/core/Math.h"

namespace hunt::navigation {

// `current` turned toward the horizontal part of `direction` by at most `maxDegrees` [degrees, >= 0];
// unchanged when `direction` has no horizontal part.
inline Quaternion TurnToward(Quaternion current, Vector3 direction, float maxDegrees) {
  const Vector3 flat{direction.x, 0, direction.z};
  if (flat.sqrMagnitude() < 1e-8f) return current;
  const Quaternion target = Quaternion::LookRotation(flat);
  const float angle = Quaternion::Angle(current, target);
  if (angle <= maxDegrees) return target;
  return Quaternion::Slerp(current, target, maxDegrees / angle);
}

}  // namespace hunt::navigation
