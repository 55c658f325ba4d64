/*
 * Shows a list of objects one at a time on a countdown. Start hides them and arms the countdown;
 * each time it runs out, Update shows the next one and arms it again. Once currentEa reaches ea,
 * isEnd is set and Update does nothing more.
 */
#include "menus/starFxController.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace hunt {

starFxController* starFxController::myStarFxController = nullptr;

void starFxController::Start() {
  myStarFxController = this;
  for (const auto& star : starFX)
    if (GameObject* s = star.get()) s->SetActive(false);
  currentEa = 0;
  isEnd = false;
  currentDelay = delay;
}

void starFxController::Update() {
  if (isEnd) return;
  currentDelay -= Time::deltaTime();
  if (currentDelay > 0) return;
  if (currentEa >= ea) {
    // Done. (At or past `ea`: a count lowered while the stars appear ends the run instead of running on.)
    isEnd = true;
    currentEa = 0;
  } else {
    // An ea above the list size is harmless: with ea 5 and three stars, counts 3 and 4 show
    // nothing but still use up a delay each.
    if (currentEa >= 0 && currentEa < static_cast<int>(starFX.size())) {
      if (GameObject* s = starFX[static_cast<std::size_t>(currentEa)].get()) s->SetActive(true);
    }
    ++currentEa;
  }
  currentDelay = delay;
}

void starFxController::OnDestroy() {
  // A later controller may have taken the pointer in its Start; it must survive this one's end.
  if (myStarFxController == this) myStarFxController = nullptr;
}

void starFxController::RemapRefs(const CloneMap& map) {
  for (auto& star : starFX) star.Remap(map);
}

HUNT_REFLECT(starFxController) {
  r.Instance(&starFxController::myStarFxController)
      .Field("starFX", &starFxController::starFX)
      .Field("ea", &starFxController::ea)
      .Field("currentEa", &starFxController::currentEa)
      .Field("delay", &starFxController::delay)
      .Field("currentDelay", &starFxController::currentDelay)
      .Field("isEnd", &starFxController::isEnd);
}

}  // namespace hunt
