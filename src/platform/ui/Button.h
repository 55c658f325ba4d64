#pragma once
// A button, touched as on a phone: a finger lands (PointerDown, onPointerDown), lifts (PointerUp,
// onPointerUp), and a lift on the button completes a tap (onClick). Held buttons drive what runs while
// the finger stays down (the side-step); plain buttons listen to onClick only.
//
// One finger at a time: a second down while the button is held is ignored. A held button stays held
// when it becomes unpressable (hidden by the scope, locked by a panel group, disabled): the finger is
// still on the glass, and its lift still reaches the button as onPointerUp, so whatever the down started
// is always stopped. Such a lift clicks nothing. A copy (Instantiate) starts released.
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace hunt {

class Button : public Selectable {
  HUNT_COMPONENT(Button)

 public:
  Button() = default;
  Button(const Button& other);

  // A finger lands: runs onPointerDown when the button is pressable (interactable, every panel group
  // above lets it, enabled and active) and not already held [returns true when it ran].
  bool PointerDown();
  // The finger lifts, on the button or off it: runs onPointerUp when the button is held, pressable or
  // not [returns true when it ran; false, and nothing runs, with no PointerDown before].
  bool PointerUp();
  // The finger lifts on the button: PointerUp, then onClick when the button is still pressable
  // [returns true when it clicked]. The driver's `click <object> up`.
  bool Release();
  // A tap: down, up, then onClick, when the button is pressable and not held [returns true when it
  // landed, false when it was ignored]. The driver's click.
  bool Press();

  // A finger is down on the button (PointerDown ran and its PointerUp has not).
  bool isHeld() const { return held_; }

  void RemapRefs(const CloneMap& map) override {
    onPointerDown.RemapRefs(map);
    onPointerUp.RemapRefs(map);
    onClick.RemapRefs(map);
  }

  Event<> onPointerDown;
  Event<> onPointerUp;
  Event<> onClick;

 private:
  bool held_ = false;
};

}  // namespace hunt
