/*
 * Ends a tutorial hint after a fixed delay: it hides its own object, then informs the HUD if one
 * is registered.
 */
#include "hunt/HandTutorial.h"

#include "hunt/UI_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace hunt {

void HandTutorial::Start() { Invoke("HandDone", 3); }

void HandTutorial::HandDone() {
  gameObject().SetActive(false);
  if (UI_Manager::instance) UI_Manager::instance->TutorialHandShown();
}

HUNT_REFLECT(HandTutorial) { r.Op("HandDone", &HandTutorial::HandDone); }

}  // namespace hunt
