#pragma once
// Starts GameAnalytics on its first frame (where a scene carries one), and a check event for QA.
#include "platform/core/Component.h"

namespace hunt {

class GAEvents : public Component {
  HUNT_COMPONENT(GAEvents)

 public:
  void Start() override;
  // Sends the design event "GA Is Working Properly".
  void EventTest();
};

}  // namespace hunt
