#pragma once
// A button's gentle pulse: while shown (or enabled), its scale goes from full size to 0.98 and back every
// 0.2 s, ease in-out sine, on unscaled time, for ever. Level selection switches it on for the newest
// open level's button. Hidden, the pulse is killed where it stands.
#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

namespace hunt {

class BubbleFastNew : public Component {
  HUNT_COMPONENT(BubbleFastNew)

 public:
  void OnEnable() override;   // full size, then bubbleEffect
  void OnDisable() override;  // kills the pulse uncompleted
  void RemapRefs(const CloneMap& map) override;

  // Starts the pulse, in place of one already running.
  void bubbleEffect();

  // ---- Fields, in the design's order ----
  TweenHandle id;  // the running pulse
};

}  // namespace hunt
