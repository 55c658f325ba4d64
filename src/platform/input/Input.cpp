#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <string>

namespace hunt {
namespace {

// One button or key: this frame's state and the changes still to be applied, one per frame.
struct Control {
  bool held = false;
  bool down = false;  // went down this frame
  bool up = false;    // went up this frame
  std::deque<bool> pending;
  void Write(bool target);
  void Advance();
};

struct Axis {
  float value = 0;    // this frame's value
  float pending = 0;  // the last write, seen from the next frame
};

struct Controls {
  std::map<std::string, Axis, std::less<>> axes;
  std::map<std::string, Control, std::less<>> buttons;
  std::array<Control, static_cast<std::size_t>(KeyCode::Count)> keys{};
  bool cursorLocked = false;
};

// The input of one engine: its frame's edges are taken in the engine's input phase.
struct State final : Subsystem, Controls {
  void InputEdges() override { Input::BeginFrame(); }
};

State& S() { return Engine::Current().Use<State>(); }

void Control::Write(bool target) {
  // Only real changes are queued, so the queue alternates and each entry is one edge.
  const bool last = pending.empty() ? held : pending.back();
  if (target != last) pending.push_back(target);
}

void Control::Advance() {
  down = up = false;
  if (pending.empty()) return;
  held = pending.front();
  pending.pop_front();
  down = held;
  up = !held;
}

const Control* FindButton(std::string_view name) {
  auto& buttons = S().buttons;
  auto it = buttons.find(name);
  return it == buttons.end() ? nullptr : &it->second;
}

Control* KeyControl(KeyCode key) {
  auto& keys = S().keys;
  const auto i = static_cast<std::size_t>(key);
  if (key == KeyCode::None || i >= keys.size()) return nullptr;
  return &keys[i];
}

}  // namespace

float Input::GetAxis(std::string_view name) {
  const auto& axes = S().axes;
  auto it = axes.find(name);
  return it == axes.end() ? 0.0f : it->second.value;
}

bool Input::GetButton(std::string_view name) {
  const Control* c = FindButton(name);
  return c && c->held;
}

bool Input::GetButtonDown(std::string_view name) {
  const Control* c = FindButton(name);
  return c && c->down;
}

bool Input::GetButtonUp(std::string_view name) {
  const Control* c = FindButton(name);
  return c && c->up;
}

bool Input::GetKey(KeyCode key) {
  const Control* c = KeyControl(key);
  return c && c->held;
}

bool Input::GetKeyDown(KeyCode key) {
  const Control* c = KeyControl(key);
  return c && c->down;
}

bool Input::GetKeyUp(KeyCode key) {
  const Control* c = KeyControl(key);
  return c && c->up;
}

void Input::SetAxis(std::string_view name, float value) {
  // A NaN look or move would spread into the player's transform and never leave it.
  if (!std::isfinite(value)) {
    Log::Warning("Input axis '{}' refused a value that is not a finite number", name);
    return;
  }
  auto& axes = S().axes;
  auto it = axes.find(name);
  if (it == axes.end()) it = axes.emplace(std::string(name), Axis{}).first;
  it->second.pending = value;
}

void Input::SetButton(std::string_view name, bool down) {
  auto& buttons = S().buttons;
  auto it = buttons.find(name);
  if (it == buttons.end()) it = buttons.emplace(std::string(name), Control{}).first;
  it->second.Write(down);
}

void Input::PressButton(std::string_view name) {
  SetButton(name, true);
  SetButton(name, false);
}

void Input::SetKey(KeyCode key, bool down) {
  if (Control* c = KeyControl(key)) {
    c->Write(down);
  } else {
    Log::Warning("Input key {} is not a key", static_cast<int>(key));
  }
}

void Input::PressKey(KeyCode key) {
  SetKey(key, true);
  SetKey(key, false);
}

void Input::SetCursorLocked(bool locked) { S().cursorLocked = locked; }

bool Input::cursorLocked() { return S().cursorLocked; }

void Input::BeginFrame() {
  State& s = S();
  for (auto& [name, axis] : s.axes) axis.value = axis.pending;
  for (auto& [name, control] : s.buttons) control.Advance();
  for (Control& control : s.keys) control.Advance();
}

void Input::Reset() {
  static_cast<Controls&>(S()) = Controls{};
}

}  // namespace hunt
