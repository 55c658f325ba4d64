/*
 * Tests the application layer: which addresses it opens, quitting, the data folder, memory sizes
 * and the frame rate. Values come from an explicit setter first, then from the loaded settings,
 * then from built-in defaults. Refused input is checked through the captured log as well as the
 * result. All of this state is static, so the fixture resets it around each test, and hooks have
 * to be installed after a reset because a reset drops them.
 */
#include "platform/app/Application.h"

#include "platform/app/QualitySettings.h"
#include "platform/app/Settings.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace hunt {
namespace {

namespace fs = std::filesystem;

// Resets before each test as well as after, so a test does not depend on what ran earlier in the
// same process. The log capture is emptied last, so messages from the resets are not counted.
class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::Reset();
    Application::Reset();
    Log::ClearCapture();
  }
  void TearDown() override {
    Application::Reset();
    Settings::Reset();
  }
};

TEST_F(ApplicationTest, OpensOnlyWebAndStoreAddressesWithAHost) {
  // The scheme is matched without regard to case, and something must follow the double slash: a
  // port alone is no host. A port must be numeric and a bracketed IPv6 host must be closed. Spaces
  // and line breaks are refused anywhere, and a leading space is not trimmed away.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"http://example.com", true},
      {"HTTPS://Example.com/store?id=hunt&ref=menu#top", true},
      {"hTtP://user@example.com:8080/path", true},
      {"https://[::1]:8443/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"market://details?id=com.example", true},
      {"MARKET://dev?id=5700313618786177705", true},
      {"market://", false},
      {"market:details?id=com.example", false},
      {"market://details?id=com.example name", false},
      {"marketplace://details?id=com.example", false},
      {"", false},
      {"http:/x", false},
      {"https://", false},
      {"https:///path", false},
      {"https://:443/", false},
      {"http://example.com:80x/", false},
      {"https://exa mple.com", false},
      {"https://example.com/\nforged line", false},
      {" https://example.com", false},
      {"https://[::1", false},
      {"ftp://example.com", false},
  };
  std::vector<std::string> handed;
  Application::SetUrlOpener([&](const std::string& url) { handed.push_back(url); });
  std::vector<std::string> expected;
  for (const auto& [url, opens] : cases) {
    SCOPED_TRACE(url);
    Log::ClearCapture();
    EXPECT_EQ(Application::OpenURL(url), opens);
    const auto lines = Log::Take();
    // Every call logs exactly one line, whether it opens or refuses. The ASSERT also guards the
    // reads of lines[0] below.
    ASSERT_EQ(lines.size(), 1u);
    if (opens) {
      expected.push_back(url);
      EXPECT_EQ(lines[0].level, LogLevel::Info);
    } else {
      EXPECT_EQ(lines[0].level, LogLevel::Warning);
      // Searching backwards from position 0 can only match at the start, so this tests for a
      // prefix.
      EXPECT_EQ(lines[0].text.rfind("Refused to open address: ", 0), 0u) << lines[0].text;
      EXPECT_EQ(lines[0].text.find('\n'), std::string::npos) << "control characters must be escaped";
    }
  }
  EXPECT_EQ(Application::OpenedURLs(), expected);
  // The opener gets the accepted addresses unchanged and in order, the same list that OpenedURLs
  // keeps, and never a refused one.
  EXPECT_EQ(handed, expected);
  Application::ClearOpenedURLs();
  EXPECT_TRUE(Application::OpenedURLs().empty());
}

TEST_F(ApplicationTest, OpenerThatThrowsIsLoggedNotPassedOn) {
  Application::SetUrlOpener([](const std::string&) { throw std::runtime_error("no browser"); });
  // The address counts as opened once it has been accepted, so the result is true and it is
  // recorded even though the opener threw.
  EXPECT_TRUE(Application::OpenURL("https://example.com"));
  EXPECT_TRUE(Log::Contains("no browser"));
  EXPECT_EQ(Application::OpenedURLs().size(), 1u);
}

TEST_F(ApplicationTest, QuitSetsTheFlagAndCallsTheHandler) {
  EXPECT_FALSE(Application::isQuitRequested());
  Application::Quit();  // no handler in a headless run
  EXPECT_TRUE(Application::isQuitRequested());
  // The reset clears the quit flag. The handler is installed after it, since a reset would also
  // forget the handler.
  Application::Reset();
  int calls = 0;
  Application::SetQuitHandler([&] { ++calls; });
  EXPECT_FALSE(Application::isQuitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::isQuitRequested());
  EXPECT_EQ(calls, 1);
}

TEST_F(ApplicationTest, PersistentDataPathIsCreatedAndKeptOnFailure) {
  // The process id in the name keeps parallel test runs out of each other's folder, and leftovers
  // of an earlier run are removed first.
  const fs::path root = fs::temp_directory_path() / ("hunt-app-" + std::to_string(::getpid()));
  fs::remove_all(root);
  EXPECT_TRUE(Application::persistentDataPath().empty());
  const fs::path nested = root / "save" / "slot";
  ASSERT_TRUE(Application::SetPersistentDataPath(nested.string()));
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_EQ(Application::persistentDataPath(), nested.string());

  // A plain file stands where a folder is wanted, so neither the path itself nor one below it can
  // become a directory.
  std::ofstream(root / "file") << "x";
  Log::ClearCapture();
  EXPECT_FALSE(Application::SetPersistentDataPath((root / "file").string()));
  EXPECT_FALSE(Application::SetPersistentDataPath((root / "file" / "below").string()));
  EXPECT_FALSE(Application::SetPersistentDataPath(""));
  EXPECT_EQ(Application::persistentDataPath(), nested.string());
  int errors = 0;
  for (const LogLine& l : Log::Peek()) errors += l.level == LogLevel::Error;
  // Each of the three refused paths logs one error, and the earlier working path stays in use.
  EXPECT_EQ(errors, 3);
  fs::remove_all(root);
}

TEST_F(ApplicationTest, RelativeDataPathIsMadeAbsolute) {
  const fs::path root = fs::temp_directory_path() / ("hunt-app-rel-" + std::to_string(::getpid()));
  fs::create_directories(root);
  const fs::path before = fs::current_path();
  fs::current_path(root);
  const bool ok = Application::SetPersistentDataPath("rel/dir");
  // The working directory is put back before any ASSERT, because a failed one would return and
  // leave later tests in the temporary folder.
  fs::current_path(before);
  ASSERT_TRUE(ok);
  // The path was fixed against the working directory at the time of the call, so it still points
  // there after the directory has changed back.
  EXPECT_EQ(Application::persistentDataPath(), (root / "rel" / "dir").string());
  fs::remove_all(root);
}

TEST_F(ApplicationTest, MemorySizesComeFromSettingsUntilSet) {
  EXPECT_EQ(Application::systemMemorySize(), 4096);  // built-in defaults with no settings loaded
  EXPECT_EQ(Application::graphicsMemorySize(), 1024);
  Settings::Set("app.systemMemorySizeMB", 2048);
  Settings::Set("app.graphicsMemorySizeMB", 512);
  EXPECT_EQ(Application::systemMemorySize(), 2048);
  EXPECT_EQ(Application::graphicsMemorySize(), 512);
  Application::SetSystemMemorySize(1500);
  // Zero is a valid size and overrides the 512 from the settings. Only the negative size is
  // refused, which leaves 1500 in place.
  Application::SetGraphicsMemorySize(0);
  Application::SetSystemMemorySize(-1);  // refused
  EXPECT_EQ(Application::systemMemorySize(), 1500);
  EXPECT_EQ(Application::graphicsMemorySize(), 0);
  EXPECT_TRUE(Log::Contains("-1"));
  Application::Reset();
  // The reset drops the value set by hand but not the settings, so 2048 from above applies again.
  EXPECT_EQ(Application::systemMemorySize(), 2048);
}

TEST_F(ApplicationTest, TargetFrameRateFromSettingsAndMinusOneForPlatformDefault) {
  Settings::Set("app.targetFrameRate", 30);
  EXPECT_EQ(Application::targetFrameRate(), 30);
  Application::SetTargetFrameRate(-1);
  EXPECT_EQ(Application::targetFrameRate(), -1);
  Application::SetTargetFrameRate(120);
  EXPECT_EQ(Application::targetFrameRate(), 120);
  Log::ClearCapture();
  // Zero is not a usable rate. It is logged and turned into -1, the platform default, instead of
  // keeping the earlier 120.
  Application::SetTargetFrameRate(0);
  EXPECT_EQ(Application::targetFrameRate(), -1);
  EXPECT_TRUE(Log::Contains("Target frame rate 0"));
}

TEST_F(ApplicationTest, ResetForgetsHooksAndState) {
  int opened = 0;
  int quits = 0;
  Application::SetUrlOpener([&](const std::string&) { ++opened; });
  Application::SetQuitHandler([&] { ++quits; });
  Application::OpenURL("https://example.com");
  QualitySettings::SetQualityLevel(5);
  Application::Reset();
  Application::OpenURL("https://example.com");
  Application::Quit();
  // Only the call before the reset reached the opener. The second address is still recorded, and
  // it is the only one because the reset emptied the list.
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(quits, 0);
  EXPECT_EQ(Application::OpenedURLs().size(), 1u);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);  // no settings: level 0 of the built-in list
}

}  // namespace
}  // namespace hunt
