/*
 * Adds one to the shared deer-group count on waking; AnimalKill subtracts that count from its
 * kills.
 */
#include "hunt/DeerOtherLevelHelp.h"

#include "hunt/GameManger.h"
#include "platform/core/Reflection.h"

namespace hunt {

void DeerOtherLevelHelp::Awake() {
  if (GameManger::instance) GameManger::instance->DeerKillInOther += 1;
}

HUNT_REFLECT(DeerOtherLevelHelp) {}

}  // namespace hunt
