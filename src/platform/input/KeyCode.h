#pragma once
// Keyboard keys the game and the driver name. Escape doubles as the device's back key.
#include <string_view>

namespace hunt {

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Escape, Space, Return, Tab, Backspace,
  Count  // number of key codes, not a key
};

// Parses a key by its enumerator name ("LeftShift", "R", "Alpha1", "UpArrow"; ASCII case ignored).
// [false, `out` untouched, for an unknown name or "None"]
bool ParseKeyCode(std::string_view name, KeyCode& out);
// The enumerator name of a key ("LeftShift") [empty for Count or an invalid value].
std::string_view KeyCodeName(KeyCode key);

}  // namespace hunt
