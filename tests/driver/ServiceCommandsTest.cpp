// events, ads, ad, config: reading what the game asked of its services, and setting what they answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "driver/Driver.h"
#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/core/Log.h"
#include "platform/services/RemoteConfigSandbox.h"
#include "platform/services/SandboxServices.h"
#include "platform/services/Services.h"
#include "support/TestWorld.h"

namespace hunt {
namespace {

namespace fs = std::filesystem;
using AnswerLine = nlohmann::ordered_json;

// Sends command lines to a Driver and reads back its JSON answers. The driver is built by the
// first Ask or by Start, so a test can still change settings before that.
class ServiceCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleLevel(LogLevel::Error);
    ASSERT_TRUE(Settings::Load());
    // Log checks search the whole capture, so lines from before the test must not be in it.
    Log::ClearCapture();
  }
  void TearDown() override {
    // The driver ends first, while the settings and application state it ran with are still in
    // place.
    driver.reset();
    Settings::Reset();
    Application::Reset();
  }
  void Start() { driver = std::make_unique<Driver>(in, out, DriverOptions{dir.path(), 7, 60}); }
  AnswerLine Ask(const std::string& line) {
    if (!driver) Start();
    // Emptied before each command, because parse accepts exactly one JSON document and would throw
    // on two answers in a row.
    out.str("");
    driver->Execute(line);
    return AnswerLine::parse(out.str());
  }
  // An empty string means the command succeeded; a refusal without a sentence gives a placeholder,
  // so it cannot pass for success.
  std::string Error(const std::string& line) {
    const AnswerLine a = Ask(line);
    return a["ok"] == true ? "" : a.value("error", std::string("(no sentence)"));
  }
  // "service:type:name" of each event of an `events` answer.
  static std::vector<std::string> Summary(const AnswerLine& answer) {
    // An event without a name shows its eventId, and one with neither ends in a bare colon, as in
    // "AppMetrica:flush:".
    std::vector<std::string> out;
    for (const auto& e : answer["events"])
      out.push_back(e.value("service", "") + ":" + e.value("type", "") + ":" + e.value("name", e.value("eventId", "")));
    return out;
  }
  // Counts lines, not occurrences: a line holding the fragment twice adds one.
  static int LoggedTimes(std::string_view fragment) {
    int n = 0;
    for (const LogLine& line : Log::Peek()) n += line.text.find(fragment) != std::string::npos;
    return n;
  }
  // Boots with the shipped document and lets both networks start and load.
  void BootAndSettle() {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(Ask("boot")["ok"], true);
    Ask("step 2");
    // Both commands hand out what has gathered and forget it, so after these two a test sees only
    // what its own calls cause.
    Ask("events");
    Ask("ads");
    Log::ClearCapture();
  }

  test::TempDir dir;
  std::istringstream in;
  std::ostringstream out;
  // Declared last and so destroyed first, while the streams and the folder it was given still
  // exist.
  std::unique_ptr<Driver> driver;
};

TEST_F(ServiceCommandsTest, EventsOfOneServiceLeaveTheOthersForTheNextLookInOrder) {
  BootAndSettle();
  Ask("call RemoteValues.LogPlayButton");
  EXPECT_EQ(Summary(Ask("events AppMetrica")),
            (std::vector<std::string>{"AppMetrica:event:GameEvents", "AppMetrica:flush:"}));
  // The AppMetrica pair was handed out by the filtered look above; the other two services' events
  // stayed queued in their order.
  EXPECT_EQ(Summary(Ask("events")),
            (std::vector<std::string>{"GameAnalytics:design:Play_Button", "Firebase:event:Play_Button"}));
  EXPECT_EQ(Ask("events")["events"], AnswerLine::array());
  EXPECT_EQ(Error("events Crashlytics"),
            "\"Crashlytics\" is not an analytics service: GameAnalytics, AppMetrica, Firebase, AppsFlyer or Adjust.");
}

TEST_F(ServiceCommandsTest, AdsAnswersEachCallOnce) {
  BootAndSettle();
  Ask("call RemoteValues.Show_MainMenuScreen_Banner_Ad");
  const AnswerLine calls = Ask("ads")["calls"];
  // Fatal, because calls is const and reading calls[1] past its end would be undefined.
  ASSERT_EQ(calls.size(), 2u) << calls.dump();
  // AnswerLine keeps the order of its keys and compares it too, so the expected text must list
  // them as the answer does.
  EXPECT_EQ(calls[1], AnswerLine::parse(R"({"adUnitId":"ffbf3e0b6e9aba45","format":"banner","network":"MAX","op":"show"})"));
  EXPECT_EQ(Ask("ads")["calls"], AnswerLine::array());
}

TEST_F(ServiceCommandsTest, AdRefusesUnknownWordsAndScreensWithoutAnAd) {
  // Nothing has booted here: the sandboxes are there as soon as the driver is, so the refusals
  // concern the words or the empty screen.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ad Unity banner fill", "\"Unity\" is not an ad network: AdMob or MAX."},
      {"ad MAX popup fill", "\"popup\" is not an ad format: banner, square, interstitial, rewarded or appopen."},
      {"ad MAX banner explode",
       "Unknown ad action \"explode\": use fill, nofill, fail, auto, complete, close or paid."},
      {"ad AdMob rewarded complete", "No AdMob rewarded ad is on screen."},
      {"ad MAX interstitial close", "No MAX interstitial ad is on screen."},
      {"ad MAX square paid", "No MAX square ad is on screen."},
      {"ad MAX banner", "ad takes 3 arguments (2 given): ad <AdMob|MAX> <banner|square|interstitial|rewarded|appopen> "
                        "<fill|nofill|fail|auto|complete|close|paid>."},
  };
  for (const auto& [line, sentence] : cases) EXPECT_EQ(Error(line), sentence) << line;
  EXPECT_EQ(Error("ad admob banner fill"), "");  // network names in any letter case
}

TEST_F(ServiceCommandsTest, AdFillControlsTheNextLoadsOfTheInstalledSandbox) {
  // Given before the boot, whose loads then meet them. Each order holds for one network and one
  // format: MAX rewarded and AdMob interstitial still load.
  EXPECT_EQ(Error("ad MAX interstitial nofill"), "");
  EXPECT_EQ(Error("ad AdMob rewarded fail"), "");
  Ask("boot");
  Ask("step 2");
  EXPECT_TRUE(Log::Contains("MAX Interstitial failed to load with error code: NO_FILL"));
  EXPECT_TRUE(Log::Contains("MAX Rewarded ad loaded"));
  EXPECT_TRUE(Log::Contains("Admob Reward ad failed to load."));
  EXPECT_TRUE(Log::Contains("Admob Interstitial ad1 loaded."));
}

TEST_F(ServiceCommandsTest, AdCompletePaysTheShownRewardedVideoOnce) {
  BootAndSettle();
  Ask("call RemoteValues.Show_Rewarded_Video");
  Ask("frames 2");
  EXPECT_EQ(Error("ad MAX rewarded complete"), "");
  Ask("frames 2");
  EXPECT_EQ(LoggedTimes("Reward callback of Show_Rewarded_Video ran"), 1);
  // Completing also took the video off the screen, so a second complete has nothing to pay.
  EXPECT_EQ(Error("ad MAX rewarded complete"), "No MAX rewarded ad is on screen.");
}

// What the configuration service answers at the boot's fetch, by the origin it reports.
TEST_F(ServiceCommandsTest, ConfigChoosesTheNextFetchsAnswer) {
  struct Case {
    std::string command;
    ConfigOrigin origin;
    const char* appliedLine;
  };
  // "none" still counts as an answered fetch and reports NewDownload; "unreachable" with nothing
  // cached falls back to the defaults.
  const std::vector<Case> cases = {
      {"config none", ConfigOrigin::NewDownload, "Downloading New Remote Values"},
      {"config unreachable", ConfigOrigin::Default, "Using Default Remote Values"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    test::TempDir fresh;  // nothing cached
    // Built by hand because Start would use the fixture's folder, where the first case could leave
    // a cached configuration for the second.
    driver = std::make_unique<Driver>(in, out, DriverOptions{fresh.path(), 7, 60});
    Log::ClearCapture();
    ASSERT_EQ(Error(c.command), "");
    Ask("boot");
    Ask("step 1");
    EXPECT_EQ(driver->services().remoteConfig()->origin(), c.origin);
    EXPECT_TRUE(Log::Contains(c.appliedLine));
    // fresh goes out of scope at the end of this pass, so the driver working in its folder is
    // ended before it.
    driver.reset();
  }
}

TEST_F(ServiceCommandsTest, ConfigFileIsTakenFromTheCurrentFolder) {
  // The shipped document with another MAX rewarded unit.
  std::ifstream shipped(Settings::DataFolder() + "/remote_config.json");
  nlohmann::json source = nlohmann::json::parse(shipped);
  source["RemoteJsonValues"]["AdIds"]["MaxIds"]["MaxRewardedId"] = "0123456789abcdef";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the command looks for it.
  std::ofstream(dir.path() / "other.json") << source.dump();

  // The working folder belongs to the whole process, so the answers are only collected while it is
  // changed and are checked once it is restored.
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  const std::string relative = Error("config other.json");
  const std::string missing = Error("config absent.json");
  fs::current_path(before);
  EXPECT_EQ(relative, "");
  EXPECT_EQ(missing, "No configuration file absent.json: give a JSON file, none or unreachable.");
  EXPECT_EQ(Error("config \"\""), "No configuration file : give a JSON file, none or unreachable.");
  EXPECT_EQ(Error("config " + dir.path().string()),
            "No configuration file " + dir.path().string() + ": give a JSON file, none or unreachable.");

  // The boot runs from the restored folder and after three refused config commands. That the new
  // id still arrives shows that the relative path was dealt with when the command was given, and
  // that a refusal leaves the accepted choice alone.
  Ask("boot");
  Ask("step 1");
  EXPECT_EQ(driver->services().remoteConfig()->origin(), ConfigOrigin::NewDownload);
  EXPECT_EQ(Ask("field MaxMediationController.RewardedAdUnitId")["value"], "0123456789abcdef");
}

TEST_F(ServiceCommandsTest, WithoutServicesTheControlsSaySoAndTheGameGoesOn) {
  ASSERT_TRUE(Settings::Set("services.mode", "none"));
  // Started by hand, after the setting is changed, because the two checks below look at the
  // services before any command would have built the driver.
  Start();
  EXPECT_EQ(Services::admob(), nullptr);
  EXPECT_EQ(Services::remoteConfig(), nullptr);
  EXPECT_EQ(Error("ad AdMob banner fill"), "No ad-network sandbox is installed (services.mode \"none\").");
  EXPECT_EQ(Error("config none"), "No remote-configuration sandbox is installed (services.mode \"none\").");
  EXPECT_EQ(Ask("boot")["ok"], true);
  Ask("step 1");
  EXPECT_TRUE(Log::Contains("RemoteValues: no remote-configuration service"));
  // Without sandboxes the reading commands answer empty lists; only the commands that would
  // control a sandbox are refused.
  EXPECT_EQ(Ask("ads")["calls"], AnswerLine::array());
  EXPECT_EQ(Ask("events")["events"], AnswerLine::array());
  EXPECT_EQ(Error("app background"), "");
}

}  // namespace
}  // namespace hunt
