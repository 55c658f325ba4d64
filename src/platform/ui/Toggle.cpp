/*
 * Exposes the toggle to reflection and sends taps and writes to "isOn" through SetIsOn, so they
 * share its change check.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Reflection.h"
#include "platform/ui/FieldAccessor.h"

namespace hunt {

HUNT_REFLECT(Toggle) {
  r.Field("graphic", &Toggle::graphic)
      .Op("SetIsOn", &Toggle::SetIsOn)
      .Op("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify)
      .Op("Press", &Toggle::Press);
  FieldAccessor::Add<Toggle, bool>(
      "Toggle", "isOn", [](const Toggle& t) { return t.isOn(); }, [](Toggle& t, bool on) { t.SetIsOn(on); });
  Selectable::ReflectFields("Toggle");
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  // Stored before the event, so a listener calling isOn() already sees the new state.
  isOn_ = on;
  onValueChanged.Invoke(on);
}

bool Toggle::Press() {
  if (!IsPressable()) return false;
  SetIsOn(!isOn_);
  return true;
}

}  // namespace hunt
