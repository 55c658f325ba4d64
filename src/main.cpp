// The game's front door. `hunt --headless` plays without a window, driven by commands (see the
// driver's README); the window itself comes with the front end.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "ads/ConfigCheck.h"
#include "driver/AnalyticsCheck.h"
#include "driver/Driver.h"
#include "driver/TemporaryFolder.h"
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
  bool headless = false;
  std::string dataDir, settingsFile, script, logLevel = "info";
  std::uint32_t seed = 0;
  std::vector<std::string> overrides;
  app.add_flag("--headless", headless, "Run without a window, driven by commands from --script or standard input");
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
  return driver.Run();
}
