// The settings merge: any `key.path=value` override over the game's defaults is taken or refused with a
// sentence, never a crash.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/app/Settings.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool loaded = [] {
    hunt::Log::SetConsoleOff(true);
    return hunt::Settings::Load();
  }();
  if (!loaded) std::abort();
  std::string error;
  // Taken overrides pile up over the inputs, as several `--set` flags do.
  if (!hunt::Settings::ApplyOverride(hunt::fuzz::Text(data, size), &error) && error.empty()) std::abort();
  hunt::Log::ClearCapture();
  return 0;
}
