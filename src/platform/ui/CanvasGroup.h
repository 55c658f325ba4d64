#pragma once
// A panel group: fades and locks a whole panel and everything under it (pause and instruction panels).
// Only enabled groups count; a group on the object itself counts as one "above" it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hunt {

class CanvasGroup : public Component {
  HUNT_COMPONENT(CanvasGroup)

 public:
  // Opacity of the panel [0..1]; values outside are clamped, NaN gives 0.
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);

  // Product of the alphas of every enabled group on `object` and its ancestors [0..1; 1 with none].
  static float EffectiveAlpha(const GameObject& object);
  // False when an enabled group on `object` or an ancestor is not interactable.
  static bool AllowsInteraction(const GameObject& object);

  // Controls under the group take taps.
  bool interactable = true;
  // Graphics under the group catch taps (front end only).
  bool blocksRaycasts = true;

 private:
  float alpha_ = 1;
};

}  // namespace hunt
