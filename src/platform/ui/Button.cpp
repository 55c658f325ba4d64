/*
 * Turns finger events into listener calls around one flag: PointerDown sets held_, PointerUp
 * clears it, and Release and Press are built on those two.
 */
#include "platform/ui/Button.h"

#include "platform/core/Reflection.h"
#include "platform/ui/FieldAccessor.h"

namespace hunt {

HUNT_REFLECT(Button) {
  r.Op("PointerDown", &Button::PointerDown)
      .Op("PointerUp", &Button::PointerUp)
      .Op("Release", &Button::Release)
      .Op("Press", &Button::Press);
  FieldAccessor::AddReadOnly<Button, bool>("Button", "isHeld", [](const Button& b) { return b.isHeld(); });
  Selectable::ReflectFields("Button");
}

Button::Button(const Button& other)
    : Selectable(other), onPointerDown(other.onPointerDown), onPointerUp(other.onPointerUp), onClick(other.onClick) {}

bool Button::PointerDown() {
  if (held_ || !IsPressable()) return false;
  // Held before the listeners run, so that one of them may already lift the finger.
  held_ = true;
  onPointerDown.Invoke();
  return true;
}

bool Button::PointerUp() {
  if (!held_) return false;
  // Cleared before the listeners run, so a PointerUp called from one of them returns false instead
  // of running them again.
  held_ = false;
  onPointerUp.Invoke();
  return true;
}

bool Button::Release() {
  // PointerUp is tested first, so the lift is delivered even when the button is no longer
  // pressable.
  if (!PointerUp() || !IsPressable()) return false;
  onClick.Invoke();
  return true;
}

bool Button::Press() {
  if (!PointerDown()) return false;
  Release();
  return true;
}

}  // namespace hunt
