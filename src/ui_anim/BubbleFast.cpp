/*
 * Pulses a button through a repeating invoke: showing starts it, each call chains a shrink tween
 * to a grow tween, and hiding cancels the invoke before finishing the tweens.
 */
#include "ui_anim/BubbleFast.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace hunt {

void BubbleFast::OnEnable() { StartBubbleEffect(); }

void BubbleFast::OnDisable() { StopBubbleEffect(); }

void BubbleFast::StartBubbleEffect() { InvokeRepeating("RepeatMethod", BubbleSpeed, BubbleSpeed); }

void BubbleFast::StopBubbleEffect() {
  CancelInvoke("RepeatMethod");
  Tweens::KillAll(true);
}

void BubbleFast::RepeatMethod() {
  Transform& t = transform();
  // Each pulse ends at 0.95 * 1.05 = 0.9975, so without this reset the button would shrink a
  // little every period.
  t.SetLocalScale(Vector3::one());
  const float half = BubbleSpeed / 2;
  // The grow step starts later, when the button may already be gone.
  Ref<GameObject> button(&gameObject());
  Tweens::Scale(t, t.localScale().x * 0.95f, half).SetUpdate(true).OnComplete([button, half] {
    if (GameObject* b = button.get())
      Tweens::Scale(b->transform(), b->transform().localScale().x * 1.05f, half).SetUpdate(true);
  });
}

HUNT_REFLECT(BubbleFast) {
  r.Field("BubbleSpeed", &BubbleFast::BubbleSpeed)
      .Op("StartBubbleEffect", &BubbleFast::StartBubbleEffect)
      .Op("StopBubbleEffect", &BubbleFast::StopBubbleEffect)
      .Op("RepeatMethod", &BubbleFast::RepeatMethod);
}

}  // namespace hunt
