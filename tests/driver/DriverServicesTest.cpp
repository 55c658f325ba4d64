// The driver's outside services (SandboxServices): installed from services.mode when a run starts, and
// removed when it ends with every analytics log written out; the same ads script gives the same answers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "driver/Driver.h"
#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/core/Log.h"
#include "platform/services/SandboxServices.h"
#include "platform/services/Services.h"
#include "support/HuntProcess.h"
#include "support/TestWorld.h"

namespace hunt {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

using test::ReadAll;
using test::RunHunt;
using Process = test::HuntProcess;

// The lines of a file, each parsed as JSON.
std::vector<Json> JsonLines(const fs::path& file) {
  std::vector<Json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line, nullptr, false));
  return out;
}

class DriverServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleLevel(LogLevel::Error);
    ASSERT_TRUE(Settings::Load());
    Log::ClearCapture();
  }
  void TearDown() override {
    Settings::Reset();
    Application::Reset();
  }
  test::TempDir dir;
};

TEST_F(DriverServicesTest, EveryServiceIsInstalledForTheRunAndRemovedAfterIt) {
  {
    std::istringstream in;
    std::ostringstream out;
    Driver driver(in, out, {dir.path(), 7, 60});
    EXPECT_EQ(driver.services().mode(), "sandbox");
    EXPECT_NE(Services::remoteConfig(), nullptr);
    EXPECT_NE(Services::gameAnalytics(), nullptr);
    EXPECT_NE(Services::appMetrica(), nullptr);
    EXPECT_NE(Services::firebase(), nullptr);
    EXPECT_NE(Services::appsFlyer(), nullptr);
    EXPECT_NE(Services::adjust(), nullptr);
    EXPECT_NE(Services::admob(), nullptr);
    EXPECT_NE(Services::max(), nullptr);
  }
  EXPECT_EQ(Services::remoteConfig(), nullptr);
  EXPECT_EQ(Services::gameAnalytics(), nullptr);
  EXPECT_EQ(Services::adjust(), nullptr);
  EXPECT_EQ(Services::admob(), nullptr);
  EXPECT_EQ(Services::max(), nullptr);
}

// The logs are buffered during the run; its end writes every event the run recorded to its service's file.
TEST_F(DriverServicesTest, TheEndOfTheRunWritesEveryRecordedEventToItsServicesLog) {
  std::map<std::string, std::vector<Json>> answered;
  {
    std::istringstream in(
        "boot\nstep 2\ncall RemoteValues.LogPlayButton\ncall RemoteValues.Show_Rewarded_Video\nframes 2\n"
        "ad MAX rewarded complete\nframes 3\nevents\n");
    std::ostringstream out;
    Driver driver(in, out, {dir.path(), 7, 60});
    ASSERT_EQ(driver.Run(), 0) << out.str();
    std::istringstream lines(out.str());
    std::string last;
    for (std::string line; std::getline(lines, line);) last = line;
    const Json events = Json::parse(last)["events"];
    for (const Json& e : events) answered[e["service"].get<std::string>()].push_back(e);
    // Still buffered while the run goes on (GameAnalytics writes only when its buffer fills).
    EXPECT_TRUE(JsonLines(dir.path() / "analytics" / "GameAnalytics.jsonl").empty());
  }
  for (const char* service : {"GameAnalytics", "AppMetrica", "Firebase", "AppsFlyer", "Adjust"}) {
    SCOPED_TRACE(service);
    EXPECT_FALSE(answered[service].empty());
    EXPECT_EQ(JsonLines(dir.path() / "analytics" / (std::string(service) + ".jsonl")), answered[service]);
  }
}

TEST_F(DriverServicesTest, AnUnknownModeInstallsNothingAndStopsTheBinaryAtItsStart) {
  ASSERT_TRUE(Settings::Set("services.mode", "live"));
  std::string error;
  EXPECT_FALSE(SandboxServices::CheckSettings(&error));
  EXPECT_EQ(error, "setting services.mode must be \"sandbox\" or \"none\", not \"live\"");
  {
    SandboxServices services;
    EXPECT_EQ(services.mode(), "none");
    EXPECT_EQ(Services::admob(), nullptr);
    EXPECT_TRUE(Log::Contains("Setting services.mode must be \"sandbox\" or \"none\", not \"live\""));
  }
  const Process p = RunHunt({"--headless", "--log-level", "error", "--set", "services.mode=live"});
  EXPECT_EQ(p.exit, 2);
  EXPECT_EQ(p.out, "");
  EXPECT_NE(p.err.find("services.mode"), std::string::npos) << p.err;
}

// Sandbox callbacks come from worker threads, yet land at frame boundaries set by simulated time: two runs
// of each ads scenario print the same bytes.
TEST(DriverServicesDeterminism, EachAdsScenarioAnswersTheSameTwice) {
  int scripts = 0;
  for (const auto& entry : fs::directory_iterator(HUNT_SCENARIO_DIR)) {
    const fs::path script = entry.path();
    if (script.extension() != ".hunt" || !script.stem().string().starts_with("ads_")) continue;
    ++scripts;
    SCOPED_TRACE(script.filename().string());
    const std::vector<std::string> args = {"--headless", "--log-level", "error", "--script", script.string()};
    const Process first = RunHunt(args);
    const Process second = RunHunt(args);
    EXPECT_FALSE(first.out.empty());
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.exit, second.exit);
  }
  EXPECT_GE(scripts, 3);
}

}  // namespace
}  // namespace hunt
