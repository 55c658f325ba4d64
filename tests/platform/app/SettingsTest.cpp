#include "platform/app/Settings.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

namespace hunt {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

SettingsSources From(std::string defaults, std::string overrideFile = {}, std::vector<std::string> overrides = {}) {
  return {std::move(defaults), std::move(overrideFile), std::move(overrides)};
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("hunt-settings-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    Settings::Reset();
    Log::ClearCapture();
  }
  void TearDown() override {
    Settings::Reset();
    fs::remove_all(dir_);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p) << text;
    return p.string();
  }
  static std::vector<LogLine> Lines(LogLevel level) {
    std::vector<LogLine> out;
    for (const LogLine& l : Log::Peek()) {
      if (l.level == level) out.push_back(l);
    }
    return out;
  }
  std::string Defaults() {
    return Write("defaults.json", R"({"app": {"rate": 60, "scale": 1.5, "name": "hunt", "on": true,
                                          "nested": {"c": 2, "d": 3}, "list": [1, 2]},
                                  "driver": {"fps": 60}})");
  }
  fs::path dir_;
};

TEST_F(SettingsTest, GameDefaultsLoadFromDataFolder) {
  EXPECT_TRUE(fs::is_regular_file(fs::path(Settings::DataFolder()) / "settings.json"));
  ASSERT_TRUE(Settings::Load());
  EXPECT_EQ(Settings::GetInt("app.targetFrameRate", 0), 60);
  EXPECT_EQ(Settings::GetInt("app.systemMemorySizeMB", 0), 4096);
  EXPECT_EQ(Settings::GetInt("app.graphicsMemorySizeMB", 0), 1024);
  EXPECT_EQ(Settings::GetInt("app.defaultQualityLevel", -1), 2);
  EXPECT_EQ(Settings::GetJson("app.qualityLevels"),
            json({"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}));
  EXPECT_EQ(Settings::GetInt("driver.fps", 0), 60);
}

TEST_F(SettingsTest, TypedReadsAnswerValuesAndDefaultsForMissingFields) {
  ASSERT_TRUE(Settings::Load(From(Defaults())));
  EXPECT_EQ(Settings::GetInt("app.rate", 0), 60);
  EXPECT_DOUBLE_EQ(Settings::GetDouble("app.scale", 0), 1.5);
  EXPECT_DOUBLE_EQ(Settings::GetDouble("app.rate", 0), 60.0);  // an integer is a number
  EXPECT_EQ(Settings::GetString("app.name", ""), "hunt");
  EXPECT_TRUE(Settings::GetBool("app.on", false));
  EXPECT_EQ(Settings::GetJson("app.nested"), json({{"c", 2}, {"d", 3}}));

  Log::ClearCapture();
  EXPECT_EQ(Settings::GetInt("app.missing", 7), 7);
  EXPECT_EQ(Settings::GetInt("nope.deeper.still", 8), 8);
  EXPECT_EQ(Settings::GetInt("app.rate.below", 9), 9);  // through a number
  EXPECT_EQ(Settings::GetString("", "x"), "x");
  EXPECT_EQ(Settings::GetInt("app..rate", 3), 3);
  EXPECT_TRUE(Settings::GetJson("app.missing").is_null());
  EXPECT_FALSE(Settings::Has("app.missing"));
  EXPECT_TRUE(Log::Peek().empty()) << "a missing field is not a fault";
}

TEST_F(SettingsTest, OverrideFileMergesObjectsDeeplyAndReplacesTheRest) {
  const std::string over = Write("over.json", R"({"app": {"nested": {"c": 5}, "list": [9], "scale": 2},
                                                 "ads": {"unit": "ca-app-pub-1"}})");
  ASSERT_TRUE(Settings::Load(From(Defaults(), over)));
  EXPECT_EQ(Settings::GetInt("app.nested.c", 0), 5);
  EXPECT_EQ(Settings::GetInt("app.nested.d", 0), 3);
  EXPECT_EQ(Settings::GetInt("app.rate", 0), 60);
  EXPECT_EQ(Settings::GetJson("app.list"), json({9}));
  EXPECT_DOUBLE_EQ(Settings::GetDouble("app.scale", 0), 2.0);  // a whole number may replace a float
  EXPECT_EQ(Settings::GetString("ads.unit", ""), "ca-app-pub-1");
  EXPECT_EQ(Settings::GetInt("driver.fps", 0), 60);
}

TEST_F(SettingsTest, DottedOverridesParseJsonElseTakeText) {
  ASSERT_TRUE(Settings::Load(From(Defaults(), "",
                              {"app.rate=30", "app.name=deer season", "app.on=false", "ads.unit=\"42\"",
                               "app.nested={\"c\": 7}", "new.flag=true", "app.rate=24", "app.name="})));
  EXPECT_EQ(Settings::GetInt("app.rate", 0), 24);  // later overrides win
  EXPECT_EQ(Settings::GetString("app.name", "x"), "");
  EXPECT_FALSE(Settings::GetBool("app.on", true));
  EXPECT_EQ(Settings::GetString("ads.unit", ""), "42");
  EXPECT_EQ(Settings::GetJson("app.nested"), json({{"c", 7}, {"d", 3}}));
  EXPECT_TRUE(Settings::GetBool("new.flag", false));
  EXPECT_TRUE(Log::Contains("Setting override app.rate = 24"));

  ASSERT_TRUE(Settings::ApplyOverride("app.name=stag"));
  EXPECT_EQ(Settings::GetString("app.name", ""), "stag");
}

TEST_F(SettingsTest, OverrideOfWrongTypeFailsNamingTheFieldAndKeepsSettings) {
  ASSERT_TRUE(Settings::Load(From(Defaults())));
  const std::string badFile = Write("bad.json", R"({"app": {"nested": {"c": "two"}}})");
  struct Case {
    SettingsSources sources;
    std::vector<std::string> mentions;
  };
  const std::vector<Case> cases = {
      {From(Defaults(), "", {"app.rate=fast"}), {"app.rate", "integer", "string"}},
      {From(Defaults(), "", {"app.rate=2.5"}), {"app.rate"}},
      {From(Defaults(), "", {"app.nested=3"}), {"app.nested", "object"}},
      {From(Defaults(), "", {"app.rate.deeper=1"}), {"app.rate", "not an object"}},
      {From(Defaults(), "", {"app.rate"}), {"key.path=value"}},
      {From(Defaults(), "", {"=5"}), {"key.path=value"}},
      {From(Defaults(), badFile), {badFile, "app.nested.c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mentions.front());
    Settings::Reset();
    ASSERT_TRUE(Settings::Set("app.rate", 11));
    Log::ClearCapture();
    std::string error;
    EXPECT_FALSE(Settings::Load(c.sources, &error));
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
    const auto errors = Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, error);
    EXPECT_EQ(Settings::GetInt("app.rate", 0), 11) << "a failed load must leave the settings as they were";
  }
  Settings::Reset();
  ASSERT_TRUE(Settings::Load(From(Defaults())));
  EXPECT_FALSE(Settings::ApplyOverride("app.on=maybe"));
  EXPECT_TRUE(Settings::GetBool("app.on", false));
}

TEST_F(SettingsTest, MissingAndMalformedFilesGiveOneErrorNamingTheFile) {
  const std::string good = Defaults();
  const std::string missing = (dir_ / "absent.json").string();
  const std::string broken = Write("broken.json", "{\n  \"app\": {\"rate\": 60,,}\n}");
  const std::string empty = Write("empty.json", "");
  const std::string array = Write("array.json", "[1, 2]");
  struct Case {
    SettingsSources sources;
    std::string file;
    std::string mention;
  };
  const std::vector<Case> cases = {
      {From(missing), missing, "not found"},
      {From(broken), broken, "line 2"},
      {From(empty), empty, "not valid JSON"},
      {From(array), array, "JSON object"},
      {From(good, missing), missing, "not found"},
      {From(good, broken), broken, "not valid JSON"},
      {From(dir_.string()), dir_.string(), "not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Settings::Reset();
    Log::ClearCapture();
    std::string error;
    EXPECT_FALSE(Settings::Load(c.sources, &error));
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
    const auto errors = Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, error);
    EXPECT_FALSE(Settings::Has("app")) << "nothing of a failed load may be kept";
  }
  ASSERT_TRUE(Settings::Load(From(good)));
  EXPECT_FALSE(Settings::MergeFile(broken));
  EXPECT_EQ(Settings::GetInt("app.rate", 0), 60);
}

TEST_F(SettingsTest, WrongTypeReadWarnsNamingTheFieldAndAnswersDefault) {
  ASSERT_TRUE(Settings::Load(From(Defaults())));
  ASSERT_TRUE(Settings::Set("app.huge", 3000000000LL));
  ASSERT_TRUE(Settings::Set("app.negHuge", -3000000000LL));
  struct Case {
    std::string field;
    std::function<bool()> answersDefault;
  };
  const std::vector<Case> cases = {
      {"app.name", [] { return Settings::GetInt("app.name", -1) == -1; }},
      {"app.scale", [] { return Settings::GetInt("app.scale", -1) == -1; }},
      {"app.huge", [] { return Settings::GetInt("app.huge", -1) == -1; }},
      {"app.negHuge", [] { return Settings::GetInt("app.negHuge", -1) == -1; }},
      {"app.name", [] { return Settings::GetDouble("app.name", -1.0) == -1.0; }},
      {"app.rate", [] { return Settings::GetBool("app.rate", true); }},
      {"app.rate", [] { return Settings::GetString("app.rate", "dflt") == "dflt"; }},
      {"app.nested", [] { return Settings::GetString("app.nested", "dflt") == "dflt"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Log::ClearCapture();
    EXPECT_TRUE(c.answersDefault());
    const auto warnings = Lines(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].text.find("'" + c.field + "'"), std::string::npos) << warnings[0].text;
  }
}

TEST_F(SettingsTest, SecretValuesNeverReachTheLog) {
  const std::string over = Write("over.json", R"({"ads": {"sdkKey": "S3CRET-file"}})");
  const std::string broken = Write("broken.json", "{\"ads\": {\"sdkKey\": \"S3CRET-broken");
  ASSERT_TRUE(Settings::Load(From(Defaults(), over,
                              {"ads.sdkKey=S3CRET-flag", "analytics.ApiToken=S3CRET-token",
                               "links.password=S3CRET-pw"})));
  EXPECT_EQ(Settings::GetString("ads.sdkKey", ""), "S3CRET-flag");  // applied, only hidden in the log
  EXPECT_TRUE(Log::Contains("ads.sdkKey = <hidden>"));
  EXPECT_FALSE(Settings::Load(From(broken)));
  EXPECT_FALSE(Settings::Load(From(Defaults(), "", {"ads.sdkKey:S3CRET-typo"})));
  EXPECT_FALSE(Settings::ApplyOverride("ads.sdkKey=[\"S3CRET-array\"]"));  // wrong type
  EXPECT_FALSE(Settings::ApplyOverride("ads.sdkKey=12"));  // wrong type: names the field only
  EXPECT_EQ(Settings::GetInt("ads.sdkKey", 0), 0);          // wrong-type read warns
  for (const LogLine& l : Log::Peek()) EXPECT_EQ(l.text.find("S3CRET"), std::string::npos) << l.text;
  EXPECT_TRUE(Log::Contains("'ads.sdkKey'"));
}

TEST_F(SettingsTest, SecretFieldsAreKnownByTheirLastSegment) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"ads.sdkKey", true},         {"analytics.GameAnalytics.SecretKey", true}, {"x.PASSWORD", true},
      {"appsflyer.devToken", true}, {"key.unit", false},                         {"ads.unitId", false},
      {"token", true},              {"app.targetFrameRate", false},
  };
  for (const auto& [path, secret] : cases) EXPECT_EQ(Settings::IsSecret(path), secret) << path;
}

TEST_F(SettingsTest, SetCreatesObjectsAndRefusesToRunThroughValues) {
  EXPECT_TRUE(Settings::Set("a.b.c", 5));
  EXPECT_EQ(Settings::GetInt("a.b.c", 0), 5);
  EXPECT_TRUE(Settings::Set("a.b.c", "text"));  // no type check: tests use it to plant wrong types
  EXPECT_EQ(Settings::GetString("a.b.c", ""), "text");
  Log::ClearCapture();
  EXPECT_FALSE(Settings::Set("a.b.c.d", 1));
  EXPECT_FALSE(Settings::Set("", 1));
  EXPECT_FALSE(Settings::Set("a..b", 1));
  EXPECT_EQ(Lines(LogLevel::Warning).size(), 3u);
  EXPECT_EQ(Settings::GetString("a.b.c", ""), "text");
}

}  // namespace
}  // namespace hunt
