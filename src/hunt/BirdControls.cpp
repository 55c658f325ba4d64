/*
 * Moves an object in straight lines between randomly picked points. Start and the timer in Update
 * both go through Pick, the one place that sets the clip and the target; Update then reads that
 * target each frame to move and turn.
 */
#include "hunt/BirdControls.h"

#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/media/Animation.h"

namespace hunt {

void BirdControls::Start() {
  if (!Bird) Bird = gameObject().GetComponentInChildren<Animation>(true);
  Pick();
}

void BirdControls::Pick() {
  const bool glide = Random::RangeInclusive(0, 1) == 1;
  if (Bird) Bird->Play(glide ? "glide" : "fly");
  if (movePoints.empty()) return;
  // The upper bound is excluded, so three points give 0, 1 or 2. The same point can come up twice
  // running.
  amount = Random::RangeExclusive(0, static_cast<int>(movePoints.size()));
  currentTarget = movePoints[static_cast<std::size_t>(amount)];
}

void BirdControls::Update() {
  if (GameObject* point = currentTarget.get()) {
    const Vector3 at = transform().position();
    const Vector3 goal = point->transform().position();
    const Vector3 way = goal - at;
    const float left = way.magnitude();
    const float step = speed * Time::deltaTime();
    if (left > 0) {
      // At speed 5 and a 0.02 s frame the step is 0.1 m; with 0.05 m left the bird lands on the
      // goal instead of passing it.
      transform().SetPosition(left <= step ? goal : at + way * (step / left));
      transform().LookAt(goal);
    }
  }
  timer += Time::deltaTime();
  if (timer > kRetargetTime) {
    Pick();
    timer = 0;
  }
}

void BirdControls::RemapRefs(const CloneMap& map) {
  for (auto& p : movePoints) p.Remap(map);
  currentTarget.Remap(map);
  Bird.Remap(map);
}

HUNT_REFLECT(BirdControls) {
  r.Field("movePoints", &BirdControls::movePoints)
      .Field("speed", &BirdControls::speed)
      .Field("amount", &BirdControls::amount)
      .Field("currentTarget", &BirdControls::currentTarget)
      .Field("timer", &BirdControls::timer)
      .Field("Bird", &BirdControls::Bird)
      .Op("Pick", &BirdControls::Pick);
}

}  // namespace hunt
