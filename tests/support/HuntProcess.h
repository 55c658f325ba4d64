#pragma once
// Runs the game binary itself, as a player's shell would (but with no shell in between), for the tests
// that check the program from the outside: scenario scripts, flags, the data folder.
#include <filesystem>
#include <string>
#include <vector>

namespace hunt::test {

struct HuntProcess {
  int exit = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs HUNT_BINARY with `args`, feeding `input` on standard input; `extraEnv` entries ("NAME=value")
// come before the inherited environment, so they win.
HuntProcess RunHunt(const std::vector<std::string>& args, const std::string& input = "",
                    const std::vector<std::string>& extraEnv = {});

std::string ReadAll(const std::filesystem::path& file);

}  // namespace hunt::test
