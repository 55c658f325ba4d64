/*
 * Combines the enabled groups from an object up to its root, walking the parents afresh on each
 * call.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/ui/FieldAccessor.h"

namespace hunt {

HUNT_REFLECT(CanvasGroup) {
  r.Field("interactable", &CanvasGroup::interactable).Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  // Goes through SetAlpha, so a value written by name is clamped too.
  FieldAccessor::Add<CanvasGroup, float>(
      "CanvasGroup", "alpha", [](const CanvasGroup& g) { return g.alpha(); },
      [](CanvasGroup& g, float a) { g.SetAlpha(a); });
}

// NaN is tested first because it compares false with both bounds, so std::clamp would not catch
// it.
void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

// Alphas multiply: 0.5 inside a 0.5 panel gives 0.25.
float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
      if (g->enabled()) alpha *= g->alpha();
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
      if (g->enabled() && !g->interactable) return false;
  return true;
}

}  // namespace hunt
