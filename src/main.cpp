// The game's front door. `hunt --headless` plays without a window, driven by commands (see the
// driver's README); `--render` lets it draw frames offscreen for its screenshots.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "driver/Driver.h"
#include "driver/TemporaryFolder.h"
#include "frontend/OffscreenRenderer.h"
#include "platform/app/Settings.h"
#include "platform/core/Log.h"
#include "platform/services/SandboxServices.h"

namespace {

constexpr int kBadFlags = 2;

int Fail(const std::string& message) {
  std::cerr << "hunt: " << message << "\n";
  return kBadFlags;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"A first-person hunting game. --headless plays it without a window, one command a line."};
  bool headless = false, render = false, fullscreen = false;
  std::string windowSize = "1280x720";
  std::string dataDir, settingsFile, script, logLevel = "info";
  std::uint32_t seed = 0;
  std::vector<std::string> overrides;
  app.add_flag("--headless", headless, "Run without a window, driven by commands from --script or standard input");
  app.add_flag("--render", render, "With --headless: draw frames offscreen, for the driver's screenshot command");
  app.add_option("--window", windowSize, "Size of the window, and of --render's frames, as WxH (default 1280x720)");
  app.add_flag("--fullscreen", fullscreen, "Open the window full screen (F11 switches)");
  app.add_option("--data-dir", dataDir, "Folder for everything the game keeps (default: a fresh temporary one)");
  app.add_option("--seed", seed, "Seed of the random generator (default 0)");
  app.add_option("--settings", settingsFile, "Settings file merged over data/settings.json")->check(CLI::ExistingFile);
  app.add_option("--script", script, "Commands to run (default: standard input)")->check(CLI::ExistingFile);
  app.add_option("--set", overrides, "A single setting, key.path=value (repeatable)")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  app.add_option("--log-level", logLevel, "Lowest level printed to standard error: debug, info, warning, error");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);  // prints the reason on standard error
    return kBadFlags;
  }

  hunt::LogLevel level;
  if (!hunt::Log::ParseLevel(logLevel, level)) return Fail("--log-level must be debug, info, warning or error, not " + logLevel);
  hunt::Log::SetConsoleLevel(level);

  int width = 0, height = 0;
  if (!hunt::ParseWindowSize(windowSize, width, height))
    return Fail("--window must be WxH with sides from 64 to 8192 pixels, not " + windowSize);
  if (render && !headless) return Fail("--render goes with --headless (a window always renders)");

  if (!headless)
    return Fail("the game window comes with the front end; for now use --headless (`make run` plays the demo script)");

  std::string error;
  if (!hunt::Settings::Load({"", settingsFile, overrides}, &error)) return Fail(error);
  if (!hunt::SandboxServices::CheckSettings(&error)) return Fail(error);

  // The temporary folder must outlive the driver, which closes the store in it.
  std::optional<hunt::TemporaryFolder> scratch;
  std::filesystem::path dir;
  if (dataDir.empty()) {
    scratch.emplace("hunt-data-", &error);
    if (scratch->path().empty()) return Fail("no data folder: " + error);
    dir = scratch->path();
  } else {
    std::error_code ec;
    dir = std::filesystem::absolute(dataDir, ec);
    if (!ec) std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) return Fail("--data-dir " + dataDir + " is not a usable folder");
  }

  std::ifstream file;
  if (!script.empty()) {
    file.open(script);
    if (!file) return Fail("cannot read the script " + script);
  }
  hunt::Driver driver(script.empty() ? std::cin : file, std::cout, {dir, seed, 0});
  std::unique_ptr<hunt::OffscreenRenderer> offscreen;
  if (render) {
    offscreen = hunt::OffscreenRenderer::Create(width, height, error);
    if (!offscreen) return Fail("--render: no offscreen GL ES 3.0 context (" + error + ")");
    driver.SetScreenshotter([&offscreen](const std::filesystem::path& path) { return offscreen->Screenshot(path); });
  }
  const int status = driver.Run();
  // The renderer's meshes and GL objects go before the driver's engine and scenes.
  driver.SetScreenshotter({});
  offscreen.reset();
  return status;
}
