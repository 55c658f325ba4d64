#pragma once
// A scroll bar (the level list, the season grid): a handle position between 0 and 1; onValueChanged(value)
// runs only when the kept value changes.
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace hunt {

class Scrollbar : public Selectable {
  HUNT_COMPONENT(Scrollbar)

 public:
  // The handle position [0..1].
  float value() const { return value_; }
  // Sets the position, clamped to [0, 1]; onValueChanged runs when the kept value changes. NaN is
  // refused with a warning. Works whether or not the bar is interactable (code, or the driver).
  void SetValue(float v);
  // As SetValue, telling nobody (a view that moved its content itself).
  void SetValueWithoutNotify(float v);

  void RemapRefs(const CloneMap& map) override { onValueChanged.RemapRefs(map); }

  Event<float> onValueChanged;
  // Length of the handle as a part of the track [0..1]; drawn only.
  float size = 0.2f;

 private:
  void Apply(float v, bool notify);

  float value_ = 0;
};

}  // namespace hunt
