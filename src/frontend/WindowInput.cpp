#include "frontend/WindowInput.h"

#include "frontend/AdCards.h"

#include <algorithm>
#include <cmath>

#include "hunt/UI_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/media/Camera.h"
#include "platform/render/UiDrawList.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "progress/Keys.h"

namespace hunt {
namespace {

constexpr std::int64_t kMouse = -1;
// The FPS controller turns by lookSensitivity x axis degrees a second (its default, 120).
constexpr float kControllerTurnRate = 120;
// A slider dragged across this share of the window's height goes from one end to the other.
constexpr float kSliderTravel = 0.35f;

// The topmost UI object under the point, over the active scene and the one kept across loads.
GameObject* HitAt(int width, int height, Vector2 at) {
  const Scene* scenes[] = {&SceneManager::GetActiveScene(), &SceneManager::dontDestroyOnLoadScene()};
  return UiHitTest(scenes, width, height, at);
}

// The control a press at `hit` works: a Button, Toggle or Slider on the object or above it.
GameObject* ControlAt(GameObject* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    GameObject& g = t->gameObject();
    if (g.GetComponent<Button>() || g.GetComponent<Toggle>() || g.GetComponent<Slider>()) return &g;
  }
  return nullptr;
}

// Keys by the game's names; the others are not the game's.
KeyCode KeyOf(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
  switch (code) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    default: return KeyCode::None;
  }
}

// A held side-step button of the HUD, as a finger on it would hold it.
void HoldSideStep(bool left, bool down) {
  UI_Manager* hud = UI_Manager::instance;
  GameObject* object = hud ? (left ? hud->LeftBTn.get() : hud->RightBtn.get()) : nullptr;
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  if (!button) return;
  if (down && !button->isHeld()) button->PointerDown();
  if (!down && button->isHeld()) button->PointerUp();
}

// The stored look sensitivity as a factor about the middle of its 1..10 range (unset: the middle).
float SensitivityFactor() {
  const int stored = PlayerPrefs::GetInt(keys::kSensitivity);
  return stored >= 1 && stored <= 10 ? static_cast<float>(stored) / 5.5f : 1.0f;
}

}  // namespace

void WindowInput::SetWindowSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

WindowInput::Pointer* WindowInput::Find(std::int64_t id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

bool WindowInput::Handle(const SDL_Event& e) {
  const auto w = static_cast<float>(width_), h = static_cast<float>(height_);
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // A touch screen also sends mouse events for its fingers; the finger events already count.
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      const Vector2 at{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_LEFT) down ? Down(kMouse, at) : Up(kMouse, at);
      else if (e.button.button == SDL_BUTTON_RIGHT && down) Input::PressButton("Fire2");
      else return false;
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      Move(kMouse, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      return true;
    case SDL_MOUSEWHEEL:
      wheel_ += static_cast<float>(e.wheel.y) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
      return true;
    case SDL_FINGERDOWN:
      Down(e.tfinger.fingerId, {e.tfinger.x * w, e.tfinger.y * h});
      return true;
    case SDL_FINGERMOTION:
      Move(e.tfinger.fingerId, {e.tfinger.x * w, e.tfinger.y * h});
      return true;
    case SDL_FINGERUP:
      Up(e.tfinger.fingerId, {e.tfinger.x * w, e.tfinger.y * h});
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(e.key.keysym.scancode, e.type == SDL_KEYDOWN, e.key.repeat != 0);
      return true;
    default:
      return false;
  }
}

void WindowInput::Down(std::int64_t id, Vector2 at) {
  if (Find(id)) Up(id, at);  // a lost lift: end the old press first
  if (cards_ && services_ && cards_->covering()) {
    cards_->Press(*services_, at, Time::unscaledTime());
    return;
  }
  // A banner view lies over the game, as a phone's ad view does: what lands on it never reaches the hunt.
  if (cards_ && services_ && AdCards::OnBanner(*services_, width_, height_, at)) return;
  Pointer p;
  p.id = id;
  p.start = p.last = at;
  GameObject* control = ControlAt(HitAt(width_, height_, at));
  if (control) {
    p.control = control;
    if (control->GetComponent<Slider>()) {
      p.role = Role::Slider;
    } else {
      p.role = Role::Control;
      if (Button* button = control->GetComponent<Button>()) button->PointerDown();
    }
  }
  pointers_.push_back(p);
}

void WindowInput::Move(std::int64_t id, Vector2 at) {
  Pointer* p = Find(id);
  if (!p) return;
  const Vector2 step = at - p->last;
  p->last = at;
  const Vector2 moved = at - p->start;
  if (std::hypot(moved.x, moved.y) > kTapSlop) p->dragged = true;
  if (p->role == Role::Look) {
    look_ = look_ + step;
  } else if (p->role == Role::Slider) {
    Slider* slider = p->control ? p->control->GetComponent<Slider>() : nullptr;
    // Right or up raises the value, whichever way the slider lies.
    if (slider && slider->IsPressable())
      slider->SetNormalizedValue(slider->normalizedValue() + (step.x - step.y) / (kSliderTravel * static_cast<float>(height_)));
  }
}

void WindowInput::Up(std::int64_t id, Vector2 at) {
  Pointer* found = Find(id);
  if (!found) return;
  const Pointer p = *found;
  std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id; });
  if (p.role == Role::Look) {
    // A tap on the view fires; a drag only looked.
    if (!p.dragged) Input::PressButton("Fire1");
    return;
  }
  GameObject* control = p.control.get();
  if (!control || p.role != Role::Control) return;
  // The lift clicks only on the control it started on.
  const bool onIt = ControlAt(HitAt(width_, height_, at)) == control;
  if (Button* button = control->GetComponent<Button>()) {
    if (!button->isHeld()) return;
    onIt ? button->Release() : button->PointerUp();
  } else if (Toggle* toggle = control->GetComponent<Toggle>()) {
    if (onIt) toggle->Press();
  }
}

void WindowInput::Key(SDL_Scancode code, bool down, bool repeat) {
  if (repeat) return;
  const KeyCode key = KeyOf(code);
  if (key != KeyCode::None) Input::SetKey(key, down);
  switch (key) {
    case KeyCode::Space: Input::SetButton("Fire1", down); break;
    case KeyCode::A: HoldSideStep(true, down); break;
    case KeyCode::D: HoldSideStep(false, down); break;
    case KeyCode::N:
      if (down && UI_Manager::instance)
        if (Toggle* night = UI_Manager::instance->NightVisionBtn.get()) night->Press();
      break;
    default: break;
  }
}

void WindowInput::ReleaseAll() {
  for (const Pointer& p : pointers_) {
    if (p.role != Role::Control || !p.control) continue;
    if (Button* button = p.control->GetComponent<Button>(); button && button->isHeld()) button->PointerUp();
  }
  pointers_.clear();
  HoldSideStep(true, false);
  HoldSideStep(false, false);
  Input::SetButton("Fire1", false);
  for (int k = static_cast<int>(KeyCode::A); k < static_cast<int>(KeyCode::Count); ++k)
    Input::SetKey(static_cast<KeyCode>(k), false);
  look_ = {};
  wheel_ = 0;
}

void WindowInput::BeginFrame(double seconds) {
  // A drag turns the view by its pixels; the controller turns by axis x rate x frame time, so the axis
  // for this frame is the turn divided by what a full axis would turn in it.
  if (look_.x != 0 || look_.y != 0 || lookHeld_) {
    const Camera* camera = Camera::main();
    const float fov = camera ? camera->fieldOfView() : 60.0f;
    const float degreesPerPixel = kDegreesPerPixel * 720.0f / static_cast<float>(height_) * (fov / 60.0f) * SensitivityFactor();
    const float full = kControllerTurnRate * static_cast<float>(std::max(seconds, 1e-4));
    Input::SetAxis("Mouse X", look_.x * degreesPerPixel / full);
    Input::SetAxis("Mouse Y", -look_.y * degreesPerPixel / full);
    lookHeld_ = look_.x != 0 || look_.y != 0;
    look_ = {};
  }
  if (wheel_ != 0 || wheelHeld_) {
    // One notch of the wheel is a tenth of the axis, as desktop mice give it.
    Input::SetAxis("Mouse ScrollWheel", wheel_ * 0.1f);
    wheelHeld_ = wheel_ != 0;
    wheel_ = 0;
  }
}

}  // namespace hunt
