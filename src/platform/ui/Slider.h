#pragma once
// A slider (the scope's zoom): a value kept between a minimum and a maximum, optionally whole numbers;
// onValueChanged(value) runs only when the kept value changes.
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace hunt {

class Slider : public Selectable {
  HUNT_COMPONENT(Slider)

 public:
  // The range [finite], the rounding switch and the kept value [min..max].
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  float value() const { return value_; }

  // Sets the value, clamped to [min, max] and rounded to the nearest whole number (halves away from
  // zero) when wholeNumbers, then clamped again; onValueChanged runs when the kept value changes. NaN is
  // refused with a warning (the value stays). Works whether or not the slider is interactable (the
  // driver's slider).
  void SetValue(float v);
  // As SetValue, telling nobody.
  void SetValueWithoutNotify(float v);
  // Bounds [finite; NaN or infinity refused with a warning]. The value is re-kept inside and the event
  // runs when that changes it. While min > max the value sits at min.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool whole);
  // The value as a fraction of the range [0..1; 0 when min == max].
  float normalizedValue() const;
  // Sets the value at fraction `f` of the range [clamped to 0..1].
  void SetNormalizedValue(float f);

  void RemapRefs(const CloneMap& map) override { onValueChanged.RemapRefs(map); }

  Event<float> onValueChanged;

 private:
  float Kept(float v) const;
  void Apply(float v, bool notify);

  float min_ = 0;
  float max_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace hunt
