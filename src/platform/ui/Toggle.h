#pragma once
// An on/off switch (night vision, sound): tells onValueChanged only when its state really changes.
#include "platform/core/Object.h"
#include "platform/ui/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace hunt {

class Toggle : public Selectable {
  HUNT_COMPONENT(Toggle)

 public:
  // The state (on: night vision active, sound on, ...).
  bool isOn() const { return isOn_; }
  // Sets the state; onValueChanged(isOn) runs only when it changes. Works whether or not the toggle is
  // interactable or active: this is code setting it, not a tap (the driver's toggle).
  void SetIsOn(bool on);
  // Sets the state and tells nobody (for restoring a saved setting).
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  // A tap: flips the state when the toggle is pressable (see Selectable) [returns true when it flipped].
  bool Press();

  void RemapRefs(const CloneMap& map) override {
    onValueChanged.RemapRefs(map);
    graphic.Remap(map);
  }

  Event<bool> onValueChanged;
  // The check mark; the front end draws it only while isOn [may be null].
  Ref<Graphic> graphic;

 private:
  bool isOn_ = false;
};

}  // namespace hunt
