/*
 * Holds a handle position and announces changes to it. Both public setters go through Apply, which
 * refuses NaN, clamps, drops a value equal to the kept one, and only then stores it and, if asked,
 * notifies.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/ui/FieldAccessor.h"

namespace hunt {

HUNT_REFLECT(Scrollbar) {
  r.Field("size", &Scrollbar::size)
      .Op("SetValue", &Scrollbar::SetValue)
      .Op("SetValueWithoutNotify", &Scrollbar::SetValueWithoutNotify);
  FieldAccessor::Add<Scrollbar, float>(
      "Scrollbar", "value", [](const Scrollbar& s) { return s.value(); },
      [](Scrollbar& s, float v) { s.SetValue(v); });
  Selectable::ReflectFields("Scrollbar");
}

void Scrollbar::Apply(float v, bool notify) {
  if (std::isnan(v)) {
    Log::Warning("Scrollbar {}: value NaN refused", gameObject().Path());
    return;
  }
  const float kept = std::clamp(v, 0.0f, 1.0f);
  // Compared after clamping, so a push from 1 to 1.5 notifies nobody.
  if (kept == value_) return;
  // Stored before the event runs, so a listener that reads value() sees the new position.
  value_ = kept;
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetValue(float v) { Apply(v, true); }

void Scrollbar::SetValueWithoutNotify(float v) { Apply(v, false); }

}  // namespace hunt
