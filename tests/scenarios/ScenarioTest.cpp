// Runs the driver scripts tests/scenarios/*.hunt through the real `hunt` binary, one test a script,
// and checks the binary's own command line (bad flags, the data folder).
//
// Expectations are written in the script: `#> {json}` after a command means its answer must contain
// those fields with those values (objects compared as subsets, arrays element by element, numbers with
// a small tolerance); `#! exit N` gives the expected exit status (default 0). With HUNT_SCENARIO_ECHO=1
// set, every answer is printed.
//
// A script may also run the game several times and talk to a web server of its own:
//   `#! serve`     the test serves, on 127.0.0.1, the descriptors of tests/scenarios/server/ and media it
//                  makes (icon<i>.png, promo<i>.png, video<i>.mp4 for i = 0..2, and status/<code>, which
//                  answers that status); `{server}` in the script stands for its address, `{media}` for the
//                  folder holding the same media files, `{data}` for the game's data folder.
//   `#! args ...`  more command-line words for this run of the game (say, `--set key=value`).
//   `#! relaunch`  ends this run of the game; the lines after it are the next run, on the same data folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <optional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "driver/WordSplitter.h"
#include "platform/media/PngFixture.h"
#include "platform/net/LocalHttpServer.h"
#include "support/VideoClip.h"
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

// One run of the game: the commands it is fed and what their answers must hold.
struct GameRun {
  std::string text;  // the commands, placeholders filled in
  std::vector<std::string> args;
  int commands = 0;  // commands that get an answer: up to and including a quit
  std::vector<Expectation> expectations;
  int exit = 0;
};

struct Script {
  fs::path path;
  std::vector<GameRun> runs;
  bool serve = false;
  std::string problem;  // a malformed expectation
};

// Where a script's placeholders point.
struct Places {
  std::string server, media, data;
};

// The script's text with `{server}`, `{media}` and `{data}` filled in.
std::string Filled(std::string text, const Places& places) {
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"{server}", places.server},
                                   {"{media}", places.media}, {"{data}", places.data}})
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
      text.replace(at, key.size(), value);
  return text;
}

Script ReadScript(const fs::path& path, const Places& places = {}) {
  Script s;
  s.path = path;
  s.runs.emplace_back();
  std::ifstream in(path);
  int number = 0;
  bool quit = false;
  for (std::string raw; std::getline(in, raw);) {
    ++number;
    const std::string line = Filled(raw, places);
    GameRun& run = s.runs.back();
    const std::size_t start = line.find_first_not_of(" \t");
    const std::string_view text = start == std::string::npos ? std::string_view() : std::string_view(line).substr(start);
    if (text.starts_with("#>")) {
      Json fields = Json::parse(text.substr(2), nullptr, false);
      if (fields.is_discarded() || !fields.is_object() || run.commands == 0)
        s.problem += "line " + std::to_string(number) + ": expectation is not a JSON object after a command\n";
      else
        run.expectations.push_back({number, run.commands - 1, std::move(fields)});
    } else if (text.starts_with("#! exit ")) {
      run.exit = std::stoi(std::string(text.substr(8)));
    } else if (text == "#! serve") {
      s.serve = true;
    } else if (text.starts_with("#! args ")) {
      std::istringstream words{std::string(text.substr(8))};
      for (std::string w; words >> w;) run.args.push_back(w);
    } else if (text == "#! relaunch") {
      s.runs.emplace_back();
      quit = false;
    } else {
      run.text += line + "\n";
      if (!WordSplitter::IsSkipped(line) && !quit) {
        ++run.commands;
        std::vector<std::string> words;
        std::string error;
        quit = WordSplitter::Split(line, words, error) && !words.empty() && words.front() == "quit";
      }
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

// The web server a script asks for: descriptors from tests/scenarios/server/ (placeholders filled in) and
// media made here, on a free loopback port.
class ScenarioServer {
 public:
  ScenarioServer() {
    for (int i = 0; i < 3; ++i) {
      std::ofstream(media_.path() / ("icon" + std::to_string(i) + ".png"), std::ios::binary)
          << test::EncodePng(32 + i, 32, 4, test::PatternPixels(32 + i, 32));
      std::ofstream(media_.path() / ("promo" + std::to_string(i) + ".png"), std::ios::binary)
          << test::EncodePng(64 + i, 36, 4, test::PatternPixels(64 + i, 36));
      std::string error;
      EXPECT_TRUE(test::WriteVideoClip(media_.path() / ("video" + std::to_string(i) + ".mp4"), {}, error)) << error;
    }
    http_.server().Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("status", "text/plain");
    });
    http_.server().Get(R"(/([A-Za-z0-9_.-]+))", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string name = req.matches[1];
      if (fs::exists(media_.path() / name)) {
        res.set_content(ReadAll(media_.path() / name), "application/octet-stream");
      } else if (const fs::path descriptor = fs::path(HUNT_SCENARIO_DIR) / "server" / name; fs::exists(descriptor)) {
        res.set_content(Filled(ReadAll(descriptor), {address(), media(), ""}), "application/json");
      } else {
        res.status = 404;
      }
    });
    http_.Start();
  }
  std::string address() const { return http_.Url(""); }
  std::string media() const { return media_.path().string(); }

 private:
  test::TempDir media_;
  test::LocalHttpServer http_;
};

// Runs `run` through the real binary and checks every expectation; `where` names it in failures.
void Check(const GameRun& run, const std::vector<std::string>& args, const std::string& where) {
  const Process p = RunHunt(args);
  const std::vector<std::string> lines = Lines(p.out);
  std::vector<Json> answers;
  for (const std::string& line : lines) {
    Json a = Json::parse(line, nullptr, false);
    ASSERT_TRUE(!a.is_discarded() && a.is_object() && a.contains("ok")) << "not an answer on stdout: " << line;
    answers.push_back(std::move(a));
  }
  // HUNT_SCENARIO_ECHO=1 prints every answer: a help while writing a script's expectations.
  if (std::getenv("HUNT_SCENARIO_ECHO")) std::cout << where << ":\n" << p.out << p.err;
  EXPECT_EQ(static_cast<int>(answers.size()), run.commands) << where << "\n" << p.out << p.err;
  for (const Expectation& e : run.expectations) {
    if (e.command >= static_cast<int>(answers.size())) continue;  // reported by the count above
    std::string problems;
    Match(e.fields, answers[static_cast<std::size_t>(e.command)], "answer", problems);
    EXPECT_TRUE(problems.empty()) << where << " line " << e.line << ":\n"
                                  << problems << "got " << answers[static_cast<std::size_t>(e.command)].dump();
  }
  EXPECT_EQ(p.exit, run.exit) << where << "\n" << p.err;
}

TEST_P(ScenarioTest, AnswersAsTheScriptExpects) {
  // The runs of a script that serves or relaunches share a data folder; any other run has the game's own.
  const Script plain = ReadScript(GetParam());
  const bool shared = plain.runs.size() > 1 || plain.serve;
  std::optional<ScenarioServer> server;
  if (plain.serve) server.emplace();
  test::TempDir scripts, data;
  const Script script =
      shared ? ReadScript(GetParam(), {server ? server->address() : "", server ? server->media() : "", data.path().string()})
             : plain;
  ASSERT_TRUE(script.problem.empty()) << script.problem;
  for (std::size_t i = 0; i < script.runs.size(); ++i) {
    const GameRun& run = script.runs[i];
    const fs::path file = scripts.path() / ("run" + std::to_string(i) + ".hunt");
    std::ofstream(file) << run.text;
    std::vector<std::string> args = {"--headless", "--log-level", "error", "--script", file.string()};
    if (shared) args.insert(args.end(), {"--data-dir", data.path().string()});
    args.insert(args.end(), run.args.begin(), run.args.end());
    Check(run, args, script.path.filename().string() + (script.runs.size() > 1 ? " run " + std::to_string(i + 1) : ""));
  }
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
      {"--headless", "--set", "driver.fps=0"},
      {"--headless", "--set", "unknown.key=1"},
      {"--headless", "--set", "app.qualityLevels=" + std::string(50000, '[')},
      {"--headless", "--log-level", "loud"},
      {"--headless", "--data-dir", file},
      {"--headless", "--script"},
      {"check", "config"},
      {"check"},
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

TEST(HuntBinary, CheckConfigExitsZeroOnlyForACleanDocument) {
  test::TempDir dir;
  const std::string typo = (dir.path() / "typo.json").string();
  std::ofstream(typo) << R"({"RemoteJsonValues": {"Banner": {"GamePlay_Baner": {}}}})";
  Process p = RunHunt({"check", "config", HUNT_SOURCE_DIR "/data/remote_config.json"});
  EXPECT_EQ(p.exit, 0) << p.out << p.err;
  EXPECT_TRUE(p.out.ends_with("clean\n")) << p.out;
  p = RunHunt({"check", "config", typo});
  EXPECT_EQ(p.exit, 1) << p.err;
  EXPECT_NE(p.out.find("error: unknown key Banner.GamePlay_Baner (did you mean Banner.GamePlay_Banner?)"),
            std::string::npos) << p.out;
}

// With no display the game says so in one line and plays the headless demo instead of failing.
TEST(HuntBinary, WithNoDisplayTheWindowFallsBackToTheDemo) {
  const Process p = RunHunt({"--log-level", "error"}, "", {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
  EXPECT_EQ(p.exit, 0) << p.err;
  // One line of its own; the game's own error lines (the cross promotion off by default) may follow.
  const std::vector<std::string> lines = Lines(p.err);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("no game window"), std::string::npos) << p.err;
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("hunt:"); }), 1)
      << p.err;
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
