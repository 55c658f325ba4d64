// input: the buttons, axes and keys the touch-input kit and the keyboard would send.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "driver/ArgParse.h"
#include "driver/Driver.h"
#include "driver/DriverCommands.h"
#include "platform/input/Input.h"

namespace hunt {
namespace {

// The names the game reads. Input itself takes any name, so a misspelt one would be held silently.
constexpr std::array<std::string_view, 3> kButtons = {"Fire1", "Fire2", "Jump"};
constexpr std::array<std::string_view, 5> kAxes = {"Mouse X", "Mouse Y", "Horizontal", "Vertical", "Mouse ScrollWheel"};

// The match is exact, case included, so "fire1" is refused. N is deduced, which lets the button
// and axis lists differ in length.
template <std::size_t N>
bool Known(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

const char* kUsage = "input hold|release|press <button>, input axis <name> <value> or input key <Key> hold|release|press";

Answer Button(const std::string& action, const CommandArgs& a) {
  // The command table lets three words through for the sake of axis and key, so a surplus word
  // after the button name is caught here.
  if (a.size() != 2) return Answer::Fail(fmt::format("input {} takes one button name: {}.", action, kUsage));
  if (!Known(kButtons, a[1]))
    return Answer::Fail(fmt::format("\"{}\" is not a button; buttons are: {}.", a[1], fmt::join(kButtons, ", ")));
  // The last branch can only mean press, since InputCommand passes on just these three actions.
  if (action == "hold") Input::SetButton(a[1], true);
  else if (action == "release") Input::SetButton(a[1], false);
  else Input::PressButton(a[1]);
  return Answer::Ok();
}

Answer Axis(const CommandArgs& a) {
  // Two words satisfy the table, so "input axis Horizontal" gets this far; the check must precede
  // any read of a[2].
  if (a.size() != 3) return Answer::Fail(fmt::format("input axis takes a name and a value: {}.", kUsage));
  if (!Known(kAxes, a[1]))
    return Answer::Fail(fmt::format("\"{}\" is not an axis; axes are: {}.", a[1], fmt::join(kAxes, ", ")));
  double value = 0;
  // The number is parsed before Input is touched, so a bad value leaves the axis as it was.
  if (!ArgParse::Number(a[2], value)) return Answer::Fail(fmt::format("The axis value must be a number, not \"{}\".", a[2]));
  Input::SetAxis(a[1], static_cast<float>(value));
  return Answer::Ok();
}

// Here the action comes last, as in "input key R hold", whereas for buttons it comes first.
Answer Key(const CommandArgs& a) {
  if (a.size() != 3) return Answer::Fail(fmt::format("input key takes a key and an action: {}.", kUsage));
  KeyCode key = KeyCode::None;
  if (!ParseKeyCode(a[1], key)) return Answer::Fail(fmt::format("\"{}\" is not a key name (LeftShift, R, Escape, ...).", a[1]));
  const std::string& action = a[2];
  // Unlike in Button, the action has not been vetted by the caller, so an unknown word needs its
  // own error branch.
  if (action == "hold") Input::SetKey(key, true);
  else if (action == "release") Input::SetKey(key, false);
  else if (action == "press") Input::PressKey(key);
  else return Answer::Fail(fmt::format("A key action is hold, release or press, not \"{}\".", action));
  return Answer::Ok();
}

Answer InputCommand(Driver&, const CommandArgs& a) {
  // Reading the first word needs no check, because the table demands at least two.
  const std::string& what = a[0];
  if (what == "hold" || what == "release" || what == "press") return Button(what, a);
  if (what == "axis") return Axis(a);
  if (what == "key") return Key(a);
  return Answer::Fail(fmt::format("\"{}\" is not an input action: {}.", what, kUsage));
}

}  // namespace

void AddInputCommands(CommandTable& table) {
  // The limits span all forms: two words for "hold Fire1", three for "axis Horizontal 0.5". Each
  // handler then checks its own exact count.
  table.Add("input", "input hold|release|press <button> | axis <name> <value> | key <Key> hold|release|press", 2, 3,
            InputCommand);
}

}  // namespace hunt
