// Runs the driver scripts tests/scenarios/*.hunt through the real `hunt` binary, one test a script,
// and checks the binary's own command line (bad flags, the data folder).
//
// Expectations are written in the script: `#> {json}` after a command means its answer must contain
// those fields with those values (objects compared as subsets, arrays element by element, numbers with
// a small tolerance); `#! exit N` gives the expected exit status (default 0).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "driver/WordSplitter.h"
#include "support/HuntProcess.h"
#include "support/TestWorld.h"

namespace hunt {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

using test::ReadAll;
using test::RunHunt;
using Process = test::HuntProcess;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

// ---- Scripts and their expectations ----

struct Expectation {
  int line = 0;     // in the script, 1-based
  int command = 0;  // index of the command it follows
  Json fields;
};

struct Script {
  fs::path path;
  int commands = 0;  // commands that get an answer: up to and including a quit
  std::vector<Expectation> expectations;
  int exit = 0;
  std::string problem;  // a malformed expectation
};

Script ReadScript(const fs::path& path) {
  Script s;
  s.path = path;
  std::ifstream in(path);
  int number = 0;
  bool quit = false;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::size_t start = line.find_first_not_of(" \t");
    const std::string_view text = start == std::string::npos ? std::string_view() : std::string_view(line).substr(start);
    if (text.starts_with("#>")) {
      Json fields = Json::parse(text.substr(2), nullptr, false);
      if (fields.is_discarded() || !fields.is_object() || s.commands == 0)
        s.problem += "line " + std::to_string(number) + ": expectation is not a JSON object after a command\n";
      else
        s.expectations.push_back({number, s.commands - 1, std::move(fields)});
    } else if (text.starts_with("#! exit ")) {
      s.exit = std::stoi(std::string(text.substr(8)));
    } else if (!WordSplitter::IsSkipped(line) && !quit) {
      ++s.commands;
      std::vector<std::string> words;
      std::string error;
      quit = WordSplitter::Split(line, words, error) && !words.empty() && words.front() == "quit";
    }
  }
  return s;
}

// Records in `problems` where `actual` does not contain `expected`.
void Match(const Json& expected, const Json& actual, const std::string& where, std::string& problems) {
  if (expected.is_number() && actual.is_number()) {
    const double e = expected.get<double>(), a = actual.get<double>();
    if (std::abs(e - a) > 1e-5 * std::max(1.0, std::abs(e))) problems += where + ": " + actual.dump() + " is not " + expected.dump() + "\n";
  } else if (expected.is_object() && actual.is_object()) {
    for (auto it = expected.begin(); it != expected.end(); ++it) {
      if (!actual.contains(it.key())) problems += where + "." + it.key() + " is missing\n";
      else Match(it.value(), actual[it.key()], where + "." + it.key(), problems);
    }
  } else if (expected.is_array() && actual.is_array() && expected.size() == actual.size()) {
    for (std::size_t i = 0; i < expected.size(); ++i)
      Match(expected[i], actual[i], where + "[" + std::to_string(i) + "]", problems);
  } else if (expected != actual) {
    problems += where + ": " + actual.dump() + " is not " + expected.dump() + "\n";
  }
}

std::vector<fs::path> DiscoverScripts() {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(HUNT_SCENARIO_DIR, ec))
    if (entry.path().extension() == ".hunt") out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

class ScenarioTest : public ::testing::TestWithParam<fs::path> {};

TEST_P(ScenarioTest, AnswersAsTheScriptExpects) {
  const Script script = ReadScript(GetParam());
  ASSERT_TRUE(script.problem.empty()) << script.problem;
  const Process p = RunHunt({"--headless", "--log-level", "error", "--script", script.path.string()});
  const std::vector<std::string> lines = Lines(p.out);
  std::vector<Json> answers;
  for (const std::string& line : lines) {
    Json a = Json::parse(line, nullptr, false);
    ASSERT_TRUE(!a.is_discarded() && a.is_object() && a.contains("ok")) << "not an answer on stdout: " << line;
    answers.push_back(std::move(a));
  }
  EXPECT_EQ(static_cast<int>(answers.size()), script.commands) << p.out << p.err;
  for (const Expectation& e : script.expectations) {
    if (e.command >= static_cast<int>(answers.size())) continue;  // reported by the count above
    std::string problems;
    Match(e.fields, answers[static_cast<std::size_t>(e.command)], "answer", problems);
    EXPECT_TRUE(problems.empty()) << script.path.filename().string() << " line " << e.line << ":\n"
                                  << problems << "got " << answers[static_cast<std::size_t>(e.command)].dump();
  }
  EXPECT_EQ(p.exit, script.exit) << p.err;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScenarioTest, ::testing::ValuesIn(DiscoverScripts()),
                         [](const ::testing::TestParamInfo<fs::path>& script) {
                           std::string name = script.param.stem().string();
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(Scenario, ScriptsAreFound) { EXPECT_GE(DiscoverScripts().size(), 4u) << HUNT_SCENARIO_DIR; }

// ---- The binary's command line ----

TEST(HuntBinary, BadFlagsExitTwoWithAMessage) {
  test::TempDir dir;
  const std::string file = (dir.path() / "not-a-folder").string();
  std::ofstream(file) << "x";
  const std::vector<std::vector<std::string>> cases = {
      {"--headless", "--bogus"},
      {"--headless", "--seed", "abc"},
      {"--headless", "--seed", "-1"},
      {"--headless", "--script", (dir.path() / "missing.hunt").string()},
      {"--headless", "--settings", (dir.path() / "missing.json").string()},
      {"--headless", "--set", "app.targetFrameRate=fast"},
      {"--headless", "--log-level", "loud"},
      {"--headless", "--data-dir", file},
      {"--headless", "--script"},
      {"--headless", "--window", "10x10"},
      {"--headless", "--window", "wide"},
      {"--render"},  // offscreen frames are the headless run's
  };
  for (const auto& args : cases) {
    const Process p = RunHunt(args, "timescale\n");
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    EXPECT_EQ(p.exit, 2) << shown;
    EXPECT_EQ(p.out, "") << shown;
    EXPECT_FALSE(p.err.empty()) << shown;
  }
}

// With no display the game says so in one line and plays the headless demo instead of failing.
TEST(HuntBinary, WithNoDisplayTheWindowFallsBackToTheDemo) {
  const Process p = RunHunt({"--log-level", "error"}, "", {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
  EXPECT_EQ(p.exit, 0) << p.err;
  EXPECT_NE(p.err.find("no game window"), std::string::npos) << p.err;
  EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
  EXPECT_NE(p.out.find(R"({"ok":true,"value":0,"present":true})"), std::string::npos) << "the demo won level 0";
}

// The demo `make run` plays wins level 0 with every command answered.
TEST(HuntBinary, TheDemoScriptPlaysThroughWithoutAFailedCommand) {
  const Process p = RunHunt({"--headless", "--log-level", "error", "--script", HUNT_SOURCE_DIR "/scripts/demo.hunt"});
  EXPECT_EQ(p.exit, 0) << p.out;
  EXPECT_NE(p.out.find(R"({"ok":true,"value":0,"present":true})"), std::string::npos) << "WinLoseFlag 0: won";
}

TEST(HuntBinary, ReadsCommandsFromStandardInputAndHonoursSettings) {
  const Process p = RunHunt({"--headless", "--log-level", "error", "--set", "driver.fps=30"}, "step 1\n");
  EXPECT_EQ(p.exit, 0) << p.err;
  const Json a = Json::parse(p.out);
  EXPECT_EQ(a["frame"], 30);
}

TEST(HuntBinary, ProgressCarriesOverBetweenRunsSharingADataDir) {
  test::TempDir dir;
  const std::vector<std::string> args = {"--headless", "--log-level", "error", "--data-dir", dir.path().string()};
  Process p = RunHunt(args, "get coins\nset coins 40\nset ModeNameString \"Deer Hunt\"\n");
  ASSERT_EQ(p.exit, 0) << p.err;
  EXPECT_EQ(Json::parse(Lines(p.out).at(0))["present"], false);
  p = RunHunt(args, "get coins\nget ModeNameString\n");
  ASSERT_EQ(p.exit, 0) << p.err;
  const std::vector<std::string> lines = Lines(p.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Json::parse(lines[0]), Json::parse(R"({"ok":true,"value":40,"present":true})"));
  EXPECT_EQ(Json::parse(lines[1]), Json::parse(R"({"ok":true,"value":"Deer Hunt","present":true})"));
}

TEST(HuntBinary, WithoutADataDirEachRunStartsFreshAndCleansUp) {
  test::TempDir tmp;  // the runs' temporary folder, so that what they leave behind can be seen
  const std::vector<std::string> args = {"--headless", "--log-level", "error"};
  const std::vector<std::string> env = {"TMPDIR=" + tmp.path().string()};
  Process p = RunHunt(args, "set coins 40\n", env);
  ASSERT_EQ(p.exit, 0) << p.err;
  p = RunHunt(args, "has coins\n", env);
  EXPECT_EQ(Json::parse(p.out)["value"], false);
  EXPECT_TRUE(fs::is_empty(tmp.path())) << "a run left its data folder behind";
}

}  // namespace
}  // namespace hunt
