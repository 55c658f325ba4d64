#pragma once
// A window's events as the game's input, the way a phone plays it plus desktop habits:
//  - a finger or the left mouse button on a control presses it through the UI's pointer events (down,
//    up, click; held for the side-steps and the fire button); on a slider a drag moves its value;
//  - anywhere else (the track pad, the open view) a drag looks around through the touch kit's axes
//    ("Mouse X", "Mouse Y"), turning by the stored sensitivity and slower as the scope zooms in; a tap
//    there fires (Fire1);
//  - right click: Fire2 (the scope); the wheel: "Mouse ScrollWheel" (zoom); Space held: Fire1;
//    N: night vision on or off; A / D held: the side-steps; Escape: the back key; the other keys the
//    game names (R, Q, Z, X, C, V, LeftShift...) as keys.
// Several fingers are followed at once (look with one, fire with another). Writes Input and presses UI
// controls only; everything the game then does is its own.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hunt {

class AdCards;
class GameObject;
class SandboxServices;

class WindowInput {
 public:
  // The window's size in pixels (pointer positions are measured in it).
  void SetWindowSize(int width, int height);
  // Takes one event [true when it was an input event this class used].
  bool Handle(const SDL_Event& event);
  // Turns the looks and the wheel gathered since the last call into this frame's axes, for a frame of
  // `seconds` [> 0]; call before each engine frame.
  void BeginFrame(double seconds);
  // The ad cards drawn over the game: while a full-screen one is up it takes every press.
  void SetAdCards(AdCards* cards, SandboxServices* services) {
    cards_ = cards;
    services_ = services;
  }
  // Lifts every finger and key (the window lost its focus).
  void ReleaseAll();

  // How far a drag turns the view at the widest field of view and the middle sensitivity [degrees per
  // pixel of a 720-line window].
  static constexpr float kDegreesPerPixel = 0.12f;
  // A press that moves less than this is a tap [px].
  static constexpr float kTapSlop = 8;

 private:
  enum class Role { Control, Slider, Look };
  struct Pointer {
    std::int64_t id = 0;  // the mouse is -1, fingers their SDL ids
    Role role = Role::Look;
    Ref<GameObject> control;
    Vector2 start, last;
    bool dragged = false;
  };
  void Down(std::int64_t id, Vector2 at);
  void Move(std::int64_t id, Vector2 at);
  void Up(std::int64_t id, Vector2 at);
  void Key(SDL_Scancode code, bool down, bool repeat);
  Pointer* Find(std::int64_t id);

  AdCards* cards_ = nullptr;
  SandboxServices* services_ = nullptr;
  int width_ = 1280, height_ = 720;
  std::vector<Pointer> pointers_;
  Vector2 look_;   // pixels dragged since the last frame
  float wheel_ = 0;
  bool lookHeld_ = false, wheelHeld_ = false;
};

}  // namespace hunt
