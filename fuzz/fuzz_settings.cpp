// The settings merge: every line of the input is one `--set key.path=value` override, applied in order
// over the game's defaults as the command line does. The whole set is taken or refused with a sentence,
// never a crash. Each input starts again from the defaults.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/app/Settings.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (hunt::Log::SetConsoleOff(true), true);
  (void)quiet;
  hunt::SettingsSources sources;
  std::string_view rest = hunt::fuzz::Text(data, size);
  while (!rest.empty()) {
    const auto [line, after] = hunt::fuzz::TwoParts(rest);
    sources.overrides.emplace_back(line);
    rest = after;
  }
  std::string error;
  if (!hunt::Settings::Load(sources, &error) && error.empty()) std::abort();
  hunt::Log::ClearCapture();
  return 0;
}
