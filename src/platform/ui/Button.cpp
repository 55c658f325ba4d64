#include "platform/ui/Button.h"

#include "platform/core/Reflection.h"

namespace hunt {

HUNT_REFLECT(Button) {
  r.Op("Press", &Button::Press);
  Selectable::ReflectFields("Button");
}

bool Button::Press() {
  if (!IsPressable()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace hunt
