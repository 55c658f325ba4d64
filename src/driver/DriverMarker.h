#pragma once
// A marker of the "DriverTest" scene: a class with no single instance, reached by path:Class.member.
#include "platform/core/Component.h"

namespace hunt {

class DriverMarker : public Component {
  HUNT_COMPONENT(DriverMarker)

 public:
  int index = 0;
};

}  // namespace hunt
