// boot and app: the app's start as on the phone, and leaving and returning to the foreground.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ads/GoogleAdMobController.h"
#include "ads/MaxMediationController.h"
#include "ads/RemoteValues.h"
#include "driver/Driver.h"
#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/core/Log.h"
#include "platform/services/RemoteConfigSandbox.h"
#include "platform/services/SandboxServices.h"
#include "support/TestWorld.h"

namespace hunt {
namespace {

using AnswerLine = nlohmann::ordered_json;

class AppCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleLevel(LogLevel::Error);
    ASSERT_TRUE(Settings::Load());
    Log::ClearCapture();
    driver = std::make_unique<Driver>(in, out, DriverOptions{dir.path(), 7, 60});
  }
  void TearDown() override {
    driver.reset();
    Settings::Reset();
    Application::Reset();
  }
  AnswerLine Ask(const std::string& line) {
    out.str("");
    driver->Execute(line);
    return AnswerLine::parse(out.str());
  }
  // The error sentence of a failed command ("" when it succeeded).
  std::string Error(const std::string& line) {
    const AnswerLine a = Ask(line);
    return a["ok"] == true ? "" : a.value("error", std::string("(no sentence)"));
  }

  test::TempDir dir;
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<Driver> driver;
};

TEST_F(AppCommandsTest, BootStartsTheStartupSceneWithItsLongLivedObjectsStarted) {
  EXPECT_EQ(Ask("boot"), AnswerLine::parse(R"({"ok":true,"scene":"Startup"})"));
  ASSERT_NE(RemoteValues::Instance, nullptr);
  EXPECT_NE(GoogleAdMobController::Instance, nullptr);
  // The dispatcher's first frame has run (GameAnalytics started) and its fetch waits for its latency.
  EXPECT_TRUE(Log::Contains("Fetched Settings"));
  const AnswerLine ga = Ask("events GameAnalytics");
  ASSERT_FALSE(ga["events"].empty()) << ga.dump();
  EXPECT_EQ(ga["events"][0]["type"], "init");
  EXPECT_EQ(driver->services().remoteConfig()->pendingFetches(), 1u);
}

TEST_F(AppCommandsTest, ASecondBootIsRefusedAndKeepsTheRunningApp) {
  Ask("boot");
  RemoteValues* first = RemoteValues::Instance;
  EXPECT_EQ(Error("boot"), "The app has already booted.");
  EXPECT_EQ(RemoteValues::Instance, first);
  EXPECT_EQ(driver->services().remoteConfig()->pendingFetches(), 1u);  // no second fetch
}

// Every command that runs frames ticks the sandboxes: the fetch completes and both controllers switch on.
TEST_F(AppCommandsTest, EveryFrameCommandTicksTheSandboxes) {
  for (const char* run : {"step 0.6", "frames 37", "until 0.6 key:NoSuchKey=1", "load DriverTest"}) {
    SCOPED_TRACE(run);
    TearDown();
    SetUp();
    Ask("boot");
    const std::string command = run;
    if (command.starts_with("load")) {
      // A load runs two frames; the fetch's latency is 0.5 s.
      ASSERT_EQ(Ask("frames 28")["ok"], true);
    }
    ASSERT_EQ(Ask(command)["ok"], true);
    EXPECT_EQ(driver->services().remoteConfig()->origin(), ConfigOrigin::NewDownload);
    EXPECT_EQ(Ask("field RemoteValues.timerStarted")["value"], true);
  }
}

TEST_F(AppCommandsTest, AppStateChangesReachAdMobOnceEach) {
  Ask("boot");
  Ask("step 2");  // the AdMob controller has started and listens to the app state
  Log::ClearCapture();
  EXPECT_EQ(Error("app foreground"), "The app is already in the foreground.");
  EXPECT_EQ(Error("app background"), "");
  EXPECT_EQ(Error("app background"), "The app is already in the background.");
  EXPECT_EQ(Error("app sideways"), "app takes background, foreground, away, back, opened or files, not \"sideways\".");
  EXPECT_EQ(Error("app"), "app takes 1 to 2 arguments (0 given): app background|foreground|away <seconds>|back|opened|files.");
  EXPECT_EQ(Error("app back 3"), "app back takes no argument.");
  Ask("frames 2");
  EXPECT_TRUE(Log::Contains("Admob App State is Background"));
  EXPECT_FALSE(Log::Contains("Admob App State is Foreground"));
  EXPECT_EQ(Error("app foreground"), "");
  Ask("frames 2");
  EXPECT_TRUE(Log::Contains("Admob App State is Foreground"));
  EXPECT_TRUE(driver->services().foreground());
}

}  // namespace
}  // namespace hunt
