// The level content reader: any levels text (with the game's own guns file) is read or refused with
// one problem, never a crash.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzInput.h"
#include "hunt/LevelFileReader.h"
#include "platform/app/Settings.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string guns = [] {
    hunt::Log::SetConsoleOff(true);
    std::ifstream in(hunt::Settings::DataFolder() + "/guns.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }();
  hunt::LevelContent content;
  const std::string problem = hunt::ReadLevelContent(hunt::fuzz::Text(data, size), guns, "levels.json", "guns.json", content);
  (void)problem;
  hunt::Log::ClearCapture();
  return 0;
}
