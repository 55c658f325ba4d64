/*
 * Builds the numbered store keys by joining fixed text and a decimal number, with no separator or
 * range check.
 */
#include "progress/Keys.h"

namespace hunt::keys {
namespace {

std::string Compose(std::string_view head, int number, std::string_view tail = {}) {
  std::string key(head);
  // No padding is added: "Mode", 2 and "CurrentLevel" give "Mode2CurrentLevel".
  key += std::to_string(number);
  key += tail;
  return key;
}

}  // namespace

// Mode 0 gives "UnlockLevel0", a different key from the kUnlockLevel that holds mode-0 progress.
std::string UnlockLevel(int mode) { return Compose(kUnlockLevel, mode); }
std::string Checking(int mode) { return Compose("Checking", mode); }
std::string ModeCurrentLevel(int mode) { return Compose("Mode", mode, "CurrentLevel"); }
std::string GunObj(int gunNumber) { return Compose("GunObj", gunNumber); }
std::string GunVideoUnlock(int gunIndex) { return Compose("Gun", gunIndex, "VideoUnlock"); }
std::string Power(int gunIndex) { return Compose("Power", gunIndex); }
std::string Scope(int gunIndex) { return Compose("Scope", gunIndex); }
std::string Infrared(int gunIndex) { return Compose("Infrared", gunIndex); }
std::string Accuracy(int gunIndex) { return Compose("Accuracy", gunIndex); }

}  // namespace hunt::keys
