#include "ui_anim/BubbleFastNew.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenReflect.h"
#include "platform/tween/Tweens.h"

namespace hunt {
namespace {

constexpr float kPulseScale = 0.98f;
constexpr float kPulseTime = 0.2f;  // one way [s, unscaled]

}  // namespace

void BubbleFastNew::OnEnable() {
  transform().SetLocalScale(Vector3::one());
  bubbleEffect();
}

void BubbleFastNew::OnDisable() { Tweens::Kill(id); }

void BubbleFastNew::RemapRefs(const CloneMap&) { id = {}; }  // a copy owns none of the original's tweens

void BubbleFastNew::bubbleEffect() {
  // An endless pulse this component no longer held would run on after the button is hidden.
  Tweens::Kill(id);
  id = Tweens::Scale(transform(), kPulseScale, kPulseTime)
           .SetEase(Ease::InOutSine)
           .SetLoops(-1, LoopType::Yoyo)
           .SetUpdate(true);
}

HUNT_REFLECT(BubbleFastNew) {
  TweenHandleField(r, "id", &BubbleFastNew::id);
  r.Op("bubbleEffect", &BubbleFastNew::bubbleEffect);
}

}  // namespace hunt
