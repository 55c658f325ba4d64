// click, toggle, slider: the player's taps and the code that sets the HUD's and menus' controls.
//
// click is a tap (Button::Press): it is refused, with the reason, when a tap would not reach the
// button (the object or an ancestor inactive, the button disabled or not interactable, or a panel
// group above it locked). `click <object> down` holds the button as a resting finger does
// (Button::PointerDown), refused for the same reasons; `click <object> up` lifts that finger on the
// button (Button::Release): the lift always reaches a held button, and it clicks only when a tap
// could still land there, which the answer's "clicked" tells.
// toggle and slider set the control as code does (Toggle::SetIsOn, Slider::SetValue): they work on
// hidden and locked controls too, and fire the change event only when the state really changes; a
// slider value outside its range is kept at the nearer end, as a drag past the end would.
#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "driver/ArgParse.h"
#include "driver/Driver.h"
#include "driver/DriverCommands.h"
#include "driver/ObjectResolver.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace hunt {
namespace {

// Why a tap cannot reach `g` because of its activity [empty when it is active in the hierarchy].
std::string InactiveReason(const GameObject& g) {
  if (!g.activeSelf()) return fmt::format("The object {} is inactive.", g.Path());
  for (const Transform* t = g.transform().parent(); t; t = t->parent())
    if (!t->gameObject().activeSelf())
      return fmt::format("The object {} is inactive: its ancestor {} is switched off.", g.Path(), t->gameObject().Path());
  return {};
}

// The first enabled panel group on `g` or above it that locks its controls, or null.
const CanvasGroup* LockingGroup(const GameObject& g) {
  for (const Transform* t = &g.transform(); t; t = t->parent())
    for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>())
      if (group->enabled() && !group->interactable) return group;
  return nullptr;
}

// The sentence for an object that lacks the control a command wants, pointing at the right command
// when it carries another control.
std::string NoControl(const GameObject& g, const char* control) {
  std::string hint;
  if (g.GetComponent<Toggle>()) hint = " It has a Toggle: use toggle.";
  else if (g.GetComponent<Slider>()) hint = " It has a Slider: use slider.";
  else if (g.GetComponent<Button>()) hint = " It has a Button: use click.";
  return fmt::format("The object {} has no {}.{}", g.Path(), control, hint);
}

// Why a tap cannot land on `button` on `g` [empty when it can].
std::string WhyNotPressable(const GameObject& g, const Button& button) {
  if (std::string why = InactiveReason(g); !why.empty()) return why;
  if (!button.enabled()) return fmt::format("The Button on {} is disabled.", g.Path());
  if (!button.interactable) return fmt::format("The Button on {} is not interactable.", g.Path());
  if (const CanvasGroup* group = LockingGroup(g))
    return fmt::format("The Button on {} is not interactable: the CanvasGroup on {} locks it.", g.Path(),
                       group->gameObject().Path());
  return {};
}

Answer Click(Driver&, const CommandArgs& a) {
  const bool down = a.size() > 1 && a[1] == "down";
  const bool up = a.size() > 1 && a[1] == "up";
  if (a.size() > 1 && !down && !up)
    return Answer::Fail(fmt::format("A click is a tap, or down or up for a held button, not \"{}\".", a[1]));
  const ObjectLookup found = ObjectResolver::FindObject(a[0]);
  if (!found.object) return Answer::Fail(found.error);
  const GameObject& g = *found.object;
  Button* button = g.GetComponent<Button>();
  if (!button) return Answer::Fail(NoControl(g, "Button"));
  // A held button gets its finger's lift whatever happened to it meanwhile.
  if (up && button->isHeld()) return Answer::Ok({{"clicked", button->Release()}});
  if (std::string why = WhyNotPressable(g, *button); !why.empty()) return Answer::Fail(why);
  if (up) return Answer::Fail(fmt::format("The Button on {} is not held down: click it down first.", g.Path()));
  if (button->isHeld())
    return Answer::Fail(fmt::format("The Button on {} is already held down: click it up first.", g.Path()));
  if (!(down ? button->PointerDown() : button->Press()))
    return Answer::Fail(fmt::format("The Button on {} did not take the touch.", g.Path()));
  return Answer::Ok();
}

Answer ToggleCommand(Driver&, const CommandArgs& a) {
  const std::string& state = a[1];
  if (state != "on" && state != "off")
    return Answer::Fail(fmt::format("A toggle is set on or off, not \"{}\".", state));
  const ObjectLookup found = ObjectResolver::FindObject(a[0]);
  if (!found.object) return Answer::Fail(found.error);
  Toggle* toggle = found.object->GetComponent<Toggle>();
  if (!toggle) return Answer::Fail(NoControl(*found.object, "Toggle"));
  toggle->SetIsOn(state == "on");
  return Answer::Ok();
}

Answer SliderCommand(Driver&, const CommandArgs& a) {
  double value = 0;
  if (!ArgParse::Number(a[1], value))
    return Answer::Fail(fmt::format("The slider value must be a finite number, not \"{}\".", a[1]));
  const ObjectLookup found = ObjectResolver::FindObject(a[0]);
  if (!found.object) return Answer::Fail(found.error);
  Slider* slider = found.object->GetComponent<Slider>();
  if (!slider) return Answer::Fail(NoControl(*found.object, "Slider"));
  // Beyond float's range the conversion itself would be undefined; the slider clamps it anyway.
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  slider->SetValue(static_cast<float>(std::clamp(value, -kFloatMax, kFloatMax)));
  return Answer::Ok();
}

}  // namespace

void AddUiCommands(CommandTable& table) {
  table.Add("click", "click <object> [down|up]", 1, 2, Click);
  table.Add("toggle", "toggle <object> on|off", 2, 2, ToggleCommand);
  table.Add("slider", "slider <object> <value>", 2, 2, SliderCommand);
}

}  // namespace hunt
