/*
 * Exercises the settings store from files to typed reads. A load takes a defaults file, merges an
 * optional override file over it, then applies dotted key=value overrides in order; reads then
 * look fields up by dotted path. Many tests write small JSON files into a folder of their own,
 * load them, and check the values, the returned error sentence and the captured log. A load either
 * succeeds whole or leaves the store as it was, which the failure tests prove by planting a value
 * first or by starting empty. The store and the log capture outlive a single test, so the fixture
 * clears them.
 */
#include "platform/app/Settings.h"
#include "platform/app/SettingsTable.h"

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

// Fills SettingsSources by position: defaults path, override file path, dotted overrides. The
// order here has to match the order of its fields, because the first two are both strings and a
// swap would still compile. Leaving out the later arguments loads the defaults alone.
SettingsSources From(std::string defaults, std::string overrideFile = {}, std::vector<std::string> overrides = {}) {
  return {std::move(defaults), std::move(overrideFile), std::move(overrides)};
}

// Gives each test an empty store, a cleared log and a private folder, which is removed with
// everything in it afterwards.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart, and the test name does
    // the same for tests within one process.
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
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file, so its text is complete before a caller loads the path. Writing the same name again
    // replaces the earlier text.
    std::ofstream(p) << text;
    return p.string();
  }
  // Picks the captured lines of exactly one level, so a test can count errors or warnings without
  // the lines that applied overrides also write to the log.
  static std::vector<LogLine> Lines(LogLevel level) {
    std::vector<LogLine> out;
    for (const LogLine& l : Log::Peek()) {
      if (l.level == level) out.push_back(l);
    }
    return out;
  }
  // Writes the same small defaults file at each call and returns its path, so it can be called
  // repeatedly inside a table of cases. The fields cover each type the reads know, and app.nested
  // holds two keys so that a deep merge can be told from a replacement. Fields such as ads.sdkKey
  // are there because an override is refused for a key that nothing declares.
  std::string Defaults() {
    return Write("defaults.json", R"({"app": {"rate": 60, "scale": 1.5, "name": "hunt", "on": true,
                                          "nested": {"c": 2, "d": 3}, "list": [1, 2]},
                                  "driver": {"fps": 60}, "ads": {"unit": "", "sdkKey": ""},
                                  "analytics": {"ApiToken": ""}, "links": {"password": ""}})");
  }
  fs::path dir_;
};

TEST_F(SettingsTest, GameDefaultsLoadFromDataFolder) {
  EXPECT_TRUE(fs::is_regular_file(fs::path(Settings::DataFolder()) / "settings.json"));
  ASSERT_TRUE(Settings::Load());
  // Each fallback below differs from the value expected, so a field missing from the file cannot
  // pass as loaded.
  EXPECT_EQ(Settings::GetInt("app.targetFrameRate", 0), 60);
  EXPECT_EQ(Settings::GetInt("app.systemMemorySizeMB", 0), 4096);
  EXPECT_EQ(Settings::GetInt("app.graphicsMemorySizeMB", 0), 1024);
  EXPECT_EQ(Settings::GetInt("app.defaultQualityLevel", -1), 2);
  EXPECT_EQ(Settings::GetJson("app.qualityLevels"),
            json({"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}));
  EXPECT_EQ(Settings::GetInt("driver.fps", 0), 60);
}

// Found by the settings fuzzer: a value whose bytes are not UTF-8 ended the game when its override was
// written to the log (nlohmann's dump throws on such a string).
TEST_F(SettingsTest, AValueThatIsNotUtf8IsTakenAndLoggedWithoutEndingTheGame) {
  ASSERT_TRUE(Settings::Load());
  // The literal is split because a hex escape takes all the hex digits that follow it, so an
  // unsplit 8 would become part of the escape. The value starts like a number but is not valid
  // JSON, so it is taken as text.
  EXPECT_TRUE(Settings::ApplyOverride("crossPromotion.account.name=1e3\xcc" "8"));
  EXPECT_EQ(Settings::GetString("crossPromotion.account.name", ""), "1e3\xcc" "8");
  // The store keeps the raw byte, while the log shows the replacement character U+FFFD, bytes EF
  // BF BD, in its place.
  EXPECT_TRUE(Log::Contains("Setting override crossPromotion.account.name = \"1e3\xef\xbf\xbd" "8\""));
}

TEST_F(SettingsTest, TypedReadsAnswerValuesAndDefaultsForMissingFields) {
  ASSERT_TRUE(Settings::Load(From(Defaults())));
  EXPECT_EQ(Settings::GetInt("app.rate", 0), 60);
  EXPECT_DOUBLE_EQ(Settings::GetDouble("app.scale", 0), 1.5);
  EXPECT_DOUBLE_EQ(Settings::GetDouble("app.rate", 0), 60.0);  // an integer is a number
  EXPECT_EQ(Settings::GetString("app.name", ""), "hunt");
  EXPECT_TRUE(Settings::GetBool("app.on", false));
  EXPECT_EQ(Settings::GetJson("app.nested"), json({{"c", 2}, {"d", 3}}));

  // Drops what the load wrote, so the empty-log check at the end covers just the reads below.
  Log::ClearCapture();
  EXPECT_EQ(Settings::GetInt("app.missing", 7), 7);
  EXPECT_EQ(Settings::GetInt("nope.deeper.still", 8), 8);
  EXPECT_EQ(Settings::GetInt("app.rate.below", 9), 9);  // through a number
  // An empty path and a path with an empty segment count as missing fields when read: the default
  // comes back with no warning. Set is stricter and warns about both.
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
  // Objects merge key by key: c becomes 5 while d keeps the 3 of the defaults. An array is
  // replaced whole, so [9] over [1, 2] leaves [9].
  EXPECT_EQ(Settings::GetInt("app.nested.c", 0), 5);
  EXPECT_EQ(Settings::GetInt("app.nested.d", 0), 3);
  EXPECT_EQ(Settings::GetInt("app.rate", 0), 60);
  EXPECT_EQ(Settings::GetJson("app.list"), json({9}));
  EXPECT_DOUBLE_EQ(Settings::GetDouble("app.scale", 0), 2.0);  // a whole number may replace a float
  EXPECT_EQ(Settings::GetString("ads.unit", ""), "ca-app-pub-1");
  EXPECT_EQ(Settings::GetInt("driver.fps", 0), 60);
}

TEST_F(SettingsTest, DottedOverridesParseJsonElseTakeText) {
  // The text after the equals sign is tried as JSON first. So 30 and false become a number and a
  // bool, while deer season does not parse and is kept as text. The quotes around 42 are needed to
  // make it a string, since ads.unit is one. The object for app.nested is merged like one from a
  // file, so d keeps its 3.
  ASSERT_TRUE(Settings::Load(From(Defaults(), "",
                              {"app.rate=30", "app.name=deer season", "app.on=false", "ads.unit=\"42\"",
                               "app.nested={\"c\": 7}", "app.rate=24", "app.name="})));
  EXPECT_EQ(Settings::GetInt("app.rate", 0), 24);  // later overrides win
  // The last override, with nothing after the equals sign, replaces deer season by an empty
  // string. The fallback "x" shows that the field is present and empty, not missing.
  EXPECT_EQ(Settings::GetString("app.name", "x"), "");
  EXPECT_FALSE(Settings::GetBool("app.on", true));
  EXPECT_EQ(Settings::GetString("ads.unit", ""), "42");
  EXPECT_EQ(Settings::GetJson("app.nested"), json({{"c", 7}, {"d", 3}}));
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
  // The type in the defaults decides what is accepted: 2.5 is refused for app.rate, which is an
  // integer there, although the float app.scale may take a whole number. A path cannot continue
  // below app.rate, because 60 has no fields. Text without an equals sign, or with no key before
  // it, gets an error showing the expected form.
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
    // Plants 11 where the defaults have 60, so a load that applied even its first step before
    // failing would show in the last check of the loop.
    ASSERT_TRUE(Settings::Set("app.rate", 11));
    Log::ClearCapture();
    std::string error;
    EXPECT_FALSE(Settings::Load(c.sources, &error));
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
    const auto errors = Lines(LogLevel::Error);
    // One failed load writes one error line, and the caller receives the same sentence.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, error);
    EXPECT_EQ(Settings::GetInt("app.rate", 0), 11) << "a failed load must leave the settings as they were";
  }
  Settings::Reset();
  ASSERT_TRUE(Settings::Load(From(Defaults())));
  // The word maybe is not JSON, so it becomes text, and a bool field refuses text.
  EXPECT_FALSE(Settings::ApplyOverride("app.on=maybe"));
  EXPECT_TRUE(Settings::GetBool("app.on", false));
}

// Keys the defaults and the settings table do not know, and values outside a setting's limits, stop the
// load with one sentence naming the key (with the nearest known key for a slip); nothing is applied.
TEST_F(SettingsTest, UnknownKeysAndOutOfRangeValuesFailNamingTheKey) {
  // The game's own file serves as the defaults where a case needs keys that the small test
  // defaults do not have.
  const std::string game = Settings::DataFolder() + "/settings.json";
  const std::string typoFile = Write("typo.json", R"({"driver": {"fsp": 30}})");
  const std::string webTypo = Write("web.json", R"({"web": {"timeoutSecond": 5}})");
  const std::string extra = Write("extra.json", R"({"unknown": {"key": 1}})");
  const std::string badStatus = Write("status.json", R"({"net": {"expectedStatus": 42}})");
  struct Case {
    SettingsSources sources;
    std::string error;  // the whole sentence, or its start when it names a file
  };
  // Unknown keys, and a plain value given for a section, name the source they came from. Type and
  // limit failures name just the setting, even when the value came from a file, as with
  // net.expectedStatus. Key names are case-sensitive: remoteconfig is refused and remoteConfig
  // suggested. For an unknown branch in a file the error stops at its top key, 'unknown', while a
  // dotted override is named by its full path.
  const std::vector<Case> cases = {
      {From(game, "", {"remoteconfig.timeoutSeconds=3"}),
       "Setting override: 'remoteconfig.timeoutSeconds' is not a known setting (did you mean "
       "'remoteConfig.timeoutSeconds'?)"},
      {From(game, "", {"unknown.key=1"}), "Setting override: 'unknown.key' is not a known setting"},
      {From(Defaults(), "", {"new.flag=true"}), "Setting override: 'new.flag' is not a known setting"},
      {From(game, typoFile),
       "Settings file '" + typoFile + "': 'driver.fsp' is not a known setting (did you mean 'driver.fps'?)"},
      {From(game, webTypo), "Settings file '" + webTypo +
                                "': 'web.timeoutSecond' is not a known setting (did you mean 'web.timeoutSeconds'?)"},
      {From(game, extra), "Settings file '" + extra + "': 'unknown' is not a known setting"},
      {From(game, "", {"web=5"}), "Setting override: field 'web' should be an object, not an integer"},
      {From(game, "", {"driver.fps=0"}), "Setting 'driver.fps' must be from 1 to 1000, not 0"},
      {From(game, "", {"remoteConfig.latencySeconds=3600.5"}),
       "Setting 'remoteConfig.latencySeconds' must be from 0 to 3600, not 3600.5"},
      {From(game, "", {"remoteConfig.timeoutSeconds=-1"}),
       "Setting 'remoteConfig.timeoutSeconds' must be from 0.5 to 120, not -1"},
      {From(game, "", {"services.mode=5"}), "Setting 'services.mode' should be a string, not an integer"},
      {From(game, "", {"services.mode=live"}), "Setting 'services.mode' must be \"sandbox\" or \"none\", not \"live\""},
      {From(game, "", {"web.maxRedirects=2.5"}), "Setting 'web.maxRedirects' should be an integer, not a number"},
      {From(game, badStatus), "Setting 'net.expectedStatus' must be from 100 to 599, not 42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Settings::Reset();
    // Set does not check limits or types, and 24 differs from the 60 of the game's defaults, so a
    // partly applied load would be seen.
    ASSERT_TRUE(Settings::Set("driver.fps", 24));
    Log::ClearCapture();
    std::string error;
    EXPECT_FALSE(Settings::Load(c.sources, &error));
    EXPECT_EQ(error, c.error);
    ASSERT_EQ(Lines(LogLevel::Error).size(), 1u);
    EXPECT_EQ(Settings::GetInt("driver.fps", 0), 24) << "a failed load must leave the settings as they were";
  }

  // Settings the defaults leave out are known all the same, limits included at both ends.
  ASSERT_TRUE(Settings::Load(From(game, "",
                                  {"services.mode=none", "web.timeoutSeconds=5", "driver.fps=1", "driver.fps=1000",
                                   "audio.clipLengths={\"shot\": 0.5}", "crossPromotion.maxImageBytes=1024"})));
  EXPECT_EQ(Settings::GetString("services.mode", ""), "none");
  // The override to 1000 comes after the one to 1, so it is the value that stays.
  EXPECT_DOUBLE_EQ(Settings::GetDouble("driver.fps", 0), 1000);
  EXPECT_DOUBLE_EQ(Settings::GetDouble("audio.clipLengths.shot", 0), 0.5);
  // The merges after the load keep to the same rules.
  EXPECT_FALSE(Settings::ApplyOverride("driver.fps=0"));
  EXPECT_FALSE(Settings::ApplyOverride("driver.fpss=30"));
  EXPECT_FALSE(Settings::MergeFile(typoFile));
  // Three refused merges later the value is still the 1000 of the load, so a refused merge changes
  // nothing.
  EXPECT_DOUBLE_EQ(Settings::GetDouble("driver.fps", 0), 1000);
}

// Every setting of the game's own defaults has its rule, and the defaults keep to them.
TEST_F(SettingsTest, EveryGameDefaultIsInTheTableAndWithinItsLimits) {
  ASSERT_TRUE(Settings::Load());  // the rules are checked at every load
  std::vector<std::string> missing;
  // Collects the paths that have no rule. It is a std::function because the lambda calls itself
  // for nested objects, and a plain lambda held in auto could not name itself.
  std::function<void(const json&, const std::string&)> walk = [&](const json& node, const std::string& prefix) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      // The empty prefix marks the top level and avoids a leading dot: driver stays driver, and
      // fps below it becomes driver.fps.
      const std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
      // A path with its own table entry ends the descent, even if its value is an object, so the
      // keys inside it need no entries.
      if (SettingsTable::Find(path)) continue;
      // An object without an entry is walked only if the table knows it as a section. Otherwise
      // the whole branch is reported once, by its own path.
      if (it->is_object() && SettingsTable::IsSection(path)) walk(*it, path);
      else missing.push_back(path);
    }
  };
  // Reads the file directly instead of through Settings, so the walk sees the keys exactly as the
  // file has them.
  std::ifstream in(Settings::DataFolder() + "/settings.json");
  walk(json::parse(in), "");
  // Comparing the lists, not their sizes, makes a failure print the paths that lack a rule.
  EXPECT_EQ(missing, std::vector<std::string>{});
}

// Deep text overflowed the stack wherever a setting is read: a value given on the command line, a file.
TEST_F(SettingsTest, DeepValuesAndFilesAreRefusedNotCrashed) {
  const std::string deep(50000, '[');
  // The brackets in the file are balanced, so depth is its one fault: about 50,000 levels against
  // the 64 allowed.
  const std::string deepFile = Write("deep.json", "{\"app\": {\"list\": " + deep + std::string(50000, ']') + "}}");
  std::string error;
  // This value has no closing brackets and so is not valid JSON either. The depth error must still
  // come, instead of the usual fallback to plain text.
  EXPECT_FALSE(Settings::Load(From(Defaults(), "", {"app.list=" + deep}), &error));
  EXPECT_EQ(error, "Setting override 'app.list': the value is nested deeper than 64 levels");
  EXPECT_FALSE(Settings::Load(From(Defaults(), deepFile), &error));
  EXPECT_EQ(error, "Settings file '" + deepFile + "' is nested deeper than 64 levels");
  // The same limit holds when the deep file is given as the defaults.
  EXPECT_FALSE(Settings::Load(From(deepFile), &error));
  // The store was empty at the start, and three failed loads have left it empty.
  EXPECT_FALSE(Settings::Has("app"));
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
  // Each case pairs the sources with the one file at fault. With good defaults and a bad override
  // file, the error must name the override file. An array is valid JSON but is refused, because
  // the top level has to be an object, and a folder exists yet is not a file to read.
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
  // Both numbers lie outside a 32-bit int, which ends near 2.147 billion either way. The store
  // holds them, but GetInt must answer the default instead of a wrapped number. Set is used
  // because it plants them without a type check.
  ASSERT_TRUE(Settings::Set("app.huge", 3000000000LL));
  ASSERT_TRUE(Settings::Set("app.negHuge", -3000000000LL));
  struct Case {
    std::string field;
    std::function<bool()> answersDefault;
  };
  // No read converts: 1.5 is not cut to 1 for GetInt, and 60 is not turned into text. For app.rate
  // read as a bool the default is true, so the warning counted below is what tells a refusal from
  // a conversion.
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
  // The text ends inside the secret string, so a parse error that quoted the input near the fault
  // would put the secret in the log.
  const std::string broken = Write("broken.json", "{\"ads\": {\"sdkKey\": \"S3CRET-broken");
  ASSERT_TRUE(Settings::Load(From(Defaults(), over,
                              {"ads.sdkKey=S3CRET-flag", "analytics.ApiToken=S3CRET-token",
                               "links.password=S3CRET-pw"})));
  EXPECT_EQ(Settings::GetString("ads.sdkKey", ""), "S3CRET-flag");  // applied, only hidden in the log
  EXPECT_TRUE(Log::Contains("ads.sdkKey = <hidden>"));
  EXPECT_FALSE(Settings::Load(From(broken)));
  // A colon in place of the equals sign leaves no key to recognise as secret, so the error must
  // not repeat the text it was given.
  EXPECT_FALSE(Settings::Load(From(Defaults(), "", {"ads.sdkKey:S3CRET-typo"})));
  EXPECT_FALSE(Settings::ApplyOverride("ads.sdkKey=[\"S3CRET-array\"]"));  // wrong type
  EXPECT_FALSE(Settings::ApplyOverride("ads.sdkKey=12"));  // wrong type: names the field only
  EXPECT_EQ(Settings::GetInt("ads.sdkKey", 0), 0);          // wrong-type read warns
  // The log was last cleared in SetUp, so this looks through the lines of every load, override and
  // read above.
  for (const LogLine& l : Log::Peek()) EXPECT_EQ(l.text.find("S3CRET"), std::string::npos) << l.text;
  EXPECT_TRUE(Log::Contains("'ads.sdkKey'"));
}

TEST_F(SettingsTest, SecretFieldsAreKnownByTheirLastSegment) {
  // Only the last segment counts: key.unit is not secret although it starts with key. Letter case
  // does not matter, as x.PASSWORD shows, and the word may be the end of a longer name, as in
  // devToken.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"ads.sdkKey", true},         {"analytics.GameAnalytics.SecretKey", true}, {"x.PASSWORD", true},
      {"appsflyer.devToken", true}, {"key.unit", false},                         {"ads.unitId", false},
      {"token", true},              {"app.targetFrameRate", false},
  };
  for (const auto& [path, secret] : cases) EXPECT_EQ(Settings::IsSecret(path), secret) << path;
}

TEST_F(SettingsTest, SetCreatesObjectsAndRefusesToRunThroughValues) {
  // Neither a nor a.b exists yet; Set creates both as objects on the way to c.
  EXPECT_TRUE(Settings::Set("a.b.c", 5));
  EXPECT_EQ(Settings::GetInt("a.b.c", 0), 5);
  EXPECT_TRUE(Settings::Set("a.b.c", "text"));  // no type check: tests use it to plant wrong types
  EXPECT_EQ(Settings::GetString("a.b.c", ""), "text");
  Log::ClearCapture();
  // a.b.c now holds text, so there is no object to put d in, and Set refuses instead of replacing
  // the text.
  EXPECT_FALSE(Settings::Set("a.b.c.d", 1));
  EXPECT_FALSE(Settings::Set("", 1));
  EXPECT_FALSE(Settings::Set("a..b", 1));
  // Each of the three refusals gives one warning.
  EXPECT_EQ(Lines(LogLevel::Warning).size(), 3u);
  EXPECT_EQ(Settings::GetString("a.b.c", ""), "text");
}

}  // namespace
}  // namespace hunt
