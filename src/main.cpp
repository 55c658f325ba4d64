// The game's front door. With no flags it opens the game window (1280x720, resizable); where there is no
// display it says so in one line and plays the headless demo instead. `hunt --headless` plays without a
// window, driven by commands (see the driver's README; `--render` draws its screenshots offscreen), and
// `hunt --script FILE` runs such commands in the window.
#include <CLI/CLI.hpp>

#include <malloc.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <cstdlib>
#include <string>
#include <vector>

#include "ads/ConfigCheck.h"
#include "driver/AnalyticsCheck.h"
#include "driver/Driver.h"
#include "driver/TemporaryFolder.h"
#include "frontend/GameWindow.h"
#include "frontend/OffscreenRenderer.h"
#include "platform/app/Settings.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/SandboxServices.h"

namespace {

constexpr int kBadFlags = 2;
constexpr int kOwnPagesFrom = 256 * 1024;  // [bytes]

int Fail(const std::string& message) {
  std::cerr << "hunt: " << message << "\n";
  return kBadFlags;
}

// Where a player's progress lives between runs: $XDG_DATA_HOME/hunt, else ~/.local/share/hunt [empty when
// neither is known].
std::filesystem::path PlayerDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "hunt";
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    return std::filesystem::path(home) / ".local" / "share" / "hunt";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  // Blocks of 256 kB and more get pages of their own, given back when they are freed. glibc would
  // otherwise raise that bound to the largest block freed so far (the UI atlas's 5 MB at the first
  // frame), and the big passing buffers after it (a clip's float samples, a shader's compile) would
  // leave holes in the heap that stay resident for the whole run: 2 MB of a level's play. No frame
  // allocates that much, so it costs no time.
  mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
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
  // `hunt check config FILE`: the operator's check of an ad configuration document; `hunt check analytics`:
  // which of the game's analytics texts a vendor would drop.
  CLI::App* check = app.add_subcommand("check", "Check a file the game reads, or the game's analytics texts");
  check->require_subcommand(1);
  std::string configFile;
  CLI::App* checkConfig = check->add_subcommand(
      "config", "Check an ad configuration document: errors, unknown keys, ad ids and every placement's route");
  checkConfig->add_option("FILE", configFile, "The configuration document ({\"RemoteJsonValues\": ...})")->required();
  CLI::App* checkAnalytics = check->add_subcommand(
      "analytics", "Play the whole game headless and list every analytics text a vendor would drop, with why");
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

  if (*checkConfig) return hunt::ConfigCheck::Run(configFile, std::cout);
  if (*checkAnalytics) {
    std::string error;
    if (!hunt::Settings::Load({"", settingsFile, overrides}, &error)) return Fail(error);
    return hunt::AnalyticsCheck::Run(std::cout);
  }

  int width = 0, height = 0;
  if (!hunt::ParseWindowSize(windowSize, width, height))
    return Fail("--window must be WxH with sides from 64 to 8192 pixels, not " + windowSize);
  if (render && !headless) return Fail("--render goes with --headless (a window always renders)");

  std::string error;
  if (!hunt::Settings::Load({"", settingsFile, overrides}, &error)) return Fail(error);
  if (!hunt::SandboxServices::CheckSettings(&error)) return Fail(error);

  // The window comes first: without a display the run falls back to the headless demo.
  std::unique_ptr<hunt::GameWindow> window;
  const bool playing = !headless && script.empty();
  if (!headless) {
    window = hunt::GameWindow::Open({width, height, fullscreen}, error);
    if (!window) {
      std::cerr << "hunt: no game window (" << error << "); playing the headless demo instead\n";
      headless = true;
      if (script.empty()) script = HUNT_SOURCE_DIR "/scripts/demo.hunt";
    }
  }
  // A player's progress is kept between runs; scripted runs start afresh unless told otherwise.
  if (dataDir.empty() && window && playing) dataDir = PlayerDataFolder().string();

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
  if (window) {
    // Playing, the driver is only the run's set-up (engine, store, services): it reads and says nothing.
    std::istringstream none;
    std::ostream silent(nullptr);
    int status = 0;
    {
      hunt::Driver driver(playing ? none : (script.empty() ? std::cin : file), playing ? silent : std::cout, {dir, seed, 0});
      // A person's game reads the device's calendar (an app-open ad ages while the app is away); scripts
      // keep the driver's simulated one.
      if (playing) hunt::Time::UseSimulatedWallClock(false);
      status = playing ? window->Play(driver) : window->RunScript(driver);
      // The window's renderer goes before the driver's engine and scenes; the store closes with the driver.
      window.reset();
    }
    hunt::GameWindow::ShutDownSdl();  // after the driver: its engine's sound device closes first
    return status;
  }
  hunt::Driver driver(script.empty() ? std::cin : file, std::cout, {dir, seed, 0});
  std::unique_ptr<hunt::OffscreenRenderer> offscreen;
  if (render) {
    offscreen = hunt::OffscreenRenderer::Create(width, height, error);
    if (!offscreen) return Fail("--render: no offscreen GL ES 3.0 context (" + error + ")");
    driver.SetScreenshotter([&offscreen](const std::filesystem::path& path) { return offscreen->Screenshot(path); });
    offscreen->renderer().SetAdServices(&driver.services());
  }
  const int status = driver.Run();
  // The renderer's meshes and GL objects go before the driver's engine and scenes.
  driver.SetScreenshotter({});
  offscreen.reset();
  return status;
}
