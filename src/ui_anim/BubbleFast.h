#pragma once
// A button that breathes: while shown, every BubbleSpeed seconds of game time (the first after one
// period) it drops to full size, shrinks to 0.95 in half a period and grows by 1.05 in the other half, both
// on unscaled time. Hidden, it stops and finishes off every running tween in the game at once, other
// panels' slides and fades included, which puts each at its end value.
#include "platform/core/Component.h"

namespace hunt {

class BubbleFast : public Component {
  HUNT_COMPONENT(BubbleFast)

 public:
  void OnEnable() override;   // StartBubbleEffect
  void OnDisable() override;  // StopBubbleEffect

  void StartBubbleEffect();  // RepeatMethod every BubbleSpeed s of game time, the first one period from now
  void StopBubbleEffect();   // cancels it, then completes and kills every tween in the game
  void RepeatMethod();       // one pulse

  // ---- Fields, in the design's order ----
  float BubbleSpeed = 1.2f;  // period of the pulse [s]
};

}  // namespace hunt
