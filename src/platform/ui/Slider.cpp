/*
 * Keeps a value inside an adjustable range and notifies when it changes. The setters for the
 * value, the bounds and the rounding switch all lead to Apply, which passes the candidate through
 * Kept and stops if the result equals the current value. NaN is turned away before Apply, since
 * the comparisons in Kept would let it through.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/ui/FieldAccessor.h"

namespace hunt {

HUNT_REFLECT(Slider) {
  r.Op("SetValue", &Slider::SetValue).Op("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
  FieldAccessor::Add<Slider, float>(
      "Slider", "value", [](const Slider& s) { return s.value(); }, [](Slider& s, float v) { s.SetValue(v); });
  FieldAccessor::Add<Slider, float>(
      "Slider", "minValue", [](const Slider& s) { return s.minValue(); },
      [](Slider& s, float v) { s.SetMinValue(v); });
  FieldAccessor::Add<Slider, float>(
      "Slider", "maxValue", [](const Slider& s) { return s.maxValue(); },
      [](Slider& s, float v) { s.SetMaxValue(v); });
  FieldAccessor::Add<Slider, bool>(
      "Slider", "wholeNumbers", [](const Slider& s) { return s.wholeNumbers(); },
      [](Slider& s, bool b) { s.SetWholeNumbers(b); });
  FieldAccessor::AddReadOnly<Slider, float>("Slider", "normalizedValue",
                                            [](const Slider& s) { return s.normalizedValue(); });
  Selectable::ReflectFields("Slider");
}

float Slider::Kept(float v) const {
  // Written out rather than std::clamp, which may not be given min > max.
  auto inside = [this](float x) { return x < min_ ? min_ : (x > max_ ? max_ : x); };
  v = inside(v);
  // Rounding can step outside the range, hence the second pass: with a maximum of 2.6, the value
  // 2.6 rounds to 3 and is brought back to 2.6.
  if (wholeNumbers_) v = inside(std::round(v));
  return v;
}

void Slider::Apply(float v, bool notify) {
  const float kept = Kept(v);
  if (kept == value_) return;
  value_ = kept;
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
  if (std::isnan(v)) {
    Log::Warning("Slider {}: value NaN refused", gameObject().Path());
    return;
  }
  Apply(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
  if (std::isnan(v)) {
    Log::Warning("Slider {}: value NaN refused", gameObject().Path());
    return;
  }
  Apply(v, false);
}

void Slider::SetMinValue(float v) {
  if (!std::isfinite(v)) {
    Log::Warning("Slider {}: minimum {} refused", gameObject().Path(), v);
    return;
  }
  min_ = v;
  // Re-applies the current value against the new bound: in a range of 0 to 10, raising the minimum
  // to 5 moves a value of 2 to 5 and notifies.
  Apply(value_, true);
}

void Slider::SetMaxValue(float v) {
  if (!std::isfinite(v)) {
    Log::Warning("Slider {}: maximum {} refused", gameObject().Path(), v);
    return;
  }
  max_ = v;
  Apply(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  // In a range of 0 to 10, switching rounding on turns 2.4 into 2; switching it off again leaves
  // 2, as the fraction is not remembered.
  Apply(value_, true);
}

float Slider::normalizedValue() const {
  // Also keeps the division below from a zero divisor.
  if (max_ <= min_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float f) {
  // NaN counts as fraction 0 here, so it never reaches the refusal in SetValue.
  if (std::isnan(f)) f = 0;
  f = std::clamp(f, 0.0f, 1.0f);
  SetValue(min_ + (max_ - min_) * f);
}

}  // namespace hunt
