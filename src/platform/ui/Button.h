#pragma once
// A button: a tap (Press) tells the onClick listeners, when the button takes taps.
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace hunt {

class Button : public Selectable {
  HUNT_COMPONENT(Button)

 public:
  // A tap: runs onClick when the button is pressable (interactable, every panel group above lets it,
  // enabled and active) [returns true when it ran, false when the tap was ignored]. The driver's click.
  bool Press();

  void RemapRefs(const CloneMap& map) override { onClick.RemapRefs(map); }

  Event<> onClick;
};

}  // namespace hunt
