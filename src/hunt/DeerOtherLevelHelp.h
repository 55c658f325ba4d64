#pragma once
// Marker of a deer that belongs to a level's deer group. It sits on that deer's dead-body templates, so
// it wakes once for each such deer that dies; each wake raises GameManger::instance->DeerKillInOther by
// one (nothing without a GameManger). Copies made for Instantiate wake again, as a new body should.
#include "platform/core/Component.h"

namespace hunt {

class DeerOtherLevelHelp : public Component {
  HUNT_COMPONENT(DeerOtherLevelHelp)

 public:
  void Awake() override;
};

}  // namespace hunt
