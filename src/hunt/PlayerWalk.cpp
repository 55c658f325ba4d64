#include "hunt/PlayerWalk.h"

#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace hunt {

void PlayerWalk::Start() {
  OriginalPos = transform().position();
  OriginalRot = transform().rotation();
  ShakeIntensity = 0.3f;
}

void PlayerWalk::Update() {
  transform().SetPosition(OriginalPos + Random::insideUnitSphere() * ShakeIntensity);
  const float s = ShakeIntensity;
  // The remembered rotation's components nudged as they are (no turn about y); the transform keeps the
  // result as a unit rotation.
  const Quaternion q(OriginalRot.x + Random::Range(-s, s) * 0.2f, OriginalRot.y + Random::Range(-s, s) * 0.0f,
                     OriginalRot.z + Random::Range(-s, s) * 0.2f, OriginalRot.w + Random::Range(-s, s) * 0.2f);
  transform().SetRotation(q);
}

HUNT_REFLECT(PlayerWalk) {
  r.Field("Shaking", &PlayerWalk::Shaking)
      .Field("ShakeDecay", &PlayerWalk::ShakeDecay)
      .Field("ShakeIntensity", &PlayerWalk::ShakeIntensity)
      .Field("OriginalPos", &PlayerWalk::OriginalPos);
}

}  // namespace hunt
