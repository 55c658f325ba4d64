#pragma once
// What the touch-input kit and the keyboard present to the game: named axes, named buttons and keys.
// Writers (the front end, the driver) change the state at any time; the engine calls BeginFrame once a
// frame, in its input-edges phase, and the game's reads then see that frame's state and edges until the
// next BeginFrame. Each BeginFrame takes at most one change of each button or key, so a press and a
// release written between two frames still give one frame with Down then one frame with Up.
// Main thread only.
#include "platform/input/KeyCode.h"

#include <string_view>

namespace hunt {

class Input {
 public:
  // Readers (the game). Names are matched exactly; a name never written reads 0 / false.
  // Axis value this frame ("Mouse X", "Mouse Y", "Horizontal", "Vertical", "Mouse ScrollWheel").
  static float GetAxis(std::string_view name);
  // Button held this frame ("Fire1", "Fire2", "Jump").
  static bool GetButton(std::string_view name);
  // Button went down / up at the start of this frame.
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // Writers (the front end and the driver); seen from the next BeginFrame.
  // Holds an axis at a value until changed [Limit: finite; NaN and infinities are refused with a warning].
  static void SetAxis(std::string_view name, float value);
  // Holds (true) or releases (false) a button.
  static void SetButton(std::string_view name, bool down);
  // A tap: down for one frame, up the next. On a held button it ends the hold.
  static void PressButton(std::string_view name);
  static void SetKey(KeyCode key, bool down);
  static void PressKey(KeyCode key);

  // The mouse cursor held and hidden in the window, for mouse look (the front end applies it; a phone has
  // no cursor). Off until set; seen at once, not from the next frame.
  static void SetCursorLocked(bool locked);
  static bool cursorLocked();

  // Turns the writes since the last call into this frame's state and edges [once a frame, by the engine].
  static void BeginFrame();
  // Releases everything, forgets every name and unlocks the cursor, with no edges [for tests].
  static void Reset();

};

}  // namespace hunt
