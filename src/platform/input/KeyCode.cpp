/*
 * Converts between key codes and names through one table indexed by enumerator value: ParseKeyCode
 * scans it and KeyCodeName indexes it.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>

namespace hunt {
namespace {

// In enumerator order; checked against KeyCode::Count below.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Escape", "Space", "Return", "Tab", "Backspace",
};
// A table that is too short ends in empty entries and fails here, while one that is too long does
// not compile. Two swapped names still pass, so the order has to be kept by hand.
static_assert(kNames.back() == "Backspace", "key names out of step with KeyCode");

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // std::tolower is undefined for negative values, which a plain char can hold.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

bool ParseKeyCode(std::string_view name, KeyCode& out) {
  // Starts at 1 so that "None" does not parse as a key.
  for (std::size_t i = 1; i < kNames.size(); ++i) {
    if (EqualsIgnoreCase(name, kNames[i])) {
      out = static_cast<KeyCode>(i);
      return true;
    }
  }
  return false;
}

std::string_view KeyCodeName(KeyCode key) {
  const auto i = static_cast<std::size_t>(key);
  // A negative value becomes a huge index, so this one comparison covers both ends.
  return i < kNames.size() ? kNames[i] : std::string_view();
}

}  // namespace hunt
