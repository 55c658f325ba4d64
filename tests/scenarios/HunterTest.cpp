// Every level of the content can be won: the scripted hunter plays each one through the driver, on a
// fresh data folder, from the instruction panel to the result. What the hunter sends is a script the
// game binary replays.
#include "driver/ScriptedHunter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/Driver.h"
#include "hunt/LevelCatalogue.h"
#include "platform/core/Log.h"
#include "support/HuntProcess.h"
#include "support/TestWorld.h"

namespace hunt {
namespace {

constexpr int kLevels = 40;

std::string Transcript(const HuntOutcome& o) {
  std::string text;
  for (const std::string& line : o.transcript) text += "  " + line + "\n";
  return text;
}

class HunterTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { Log::SetConsoleLevel(LogLevel::Error); }

  test::TempDir dir;
  std::istringstream in;
  std::ostringstream out;
};

TEST(HunterContentTest, TheContentHasTheLevelsTheHunterPlays) {
  LevelCatalogue catalogue;
  ASSERT_TRUE(catalogue.Load()) << catalogue.error();
  EXPECT_EQ(static_cast<int>(catalogue.levels().size()), kLevels);
}

TEST_P(HunterTest, WinsTheLevel) {
  const int level = GetParam();
  // A seed of its own for each level: the win does not hang on one draw of the animals' choices.
  Driver driver(in, out, DriverOptions{dir.path(), static_cast<std::uint32_t>(101 + level), 60});
  ScriptedHunter hunter(driver);
  const HuntOutcome o = hunter.Play(level);
  ASSERT_EQ(o.failure, "") << "the last commands:\n" << Transcript(o);
  ASSERT_TRUE(o.won) << "level " << level << (o.ended ? " was lost" : " did not end") << " after " << o.shots
                     << " shots and " << o.kills << " kills; the last commands:\n"
                     << Transcript(o);
  // The win's reward was saved and the level's own targets were met.
  const Answer total = *driver.Execute("get Totalkill int");
  EXPECT_EQ(total.fields.value("value", 0), 500 * level + 500);
  const Answer target = *driver.Execute("field GameManger.AnimalKillNo");
  EXPECT_GE(o.kills, target.fields["value"][static_cast<std::size_t>(level)].get<int>());
  EXPECT_GE(o.shots, 1);
}

// Lost on purpose: a shot into the ground at the start, then the hunter only watches.
class LosingHunterTest : public HunterTest {
 protected:
  // Spooks the animals of `level`, waits for the end, and checks the loss was saved.
  HuntOutcome SpookAndWait(Driver& driver, int level) {
    ScriptedHunter hunter(driver);
    hunter.Begin(level);
    hunter.Spook();
    hunter.WaitForTheEnd();
    const HuntOutcome o = hunter.Outcome();
    EXPECT_EQ(o.failure, "") << Transcript(o);
    EXPECT_TRUE(o.ended) << Transcript(o);
    EXPECT_FALSE(o.won);
    EXPECT_EQ(o.kills, 0);
    EXPECT_EQ(driver.Execute("get WinLoseFlag int")->fields.value("value", -1), 1);
    EXPECT_EQ(driver.Execute("get Totalkill int")->fields.value("value", 0), 100 * level + 100);
    return o;
  }
};

TEST_F(LosingHunterTest, SpookedDeerRunForTheEscapeAndTheLevelIsLost) {
  Driver driver(in, out, DriverOptions{dir.path(), 1, 60});
  SpookAndWait(driver, 1);  // three deer, two to kill: two escapes lose it
  EXPECT_GE(driver.Execute("field GameManger.AnimalRunShot")->fields.value("value", 0), 2);
  EXPECT_FALSE(driver.Execute("field GameManger.AttackCheck")->fields.value("value", true));
}

TEST_F(LosingHunterTest, ASpookedBoarChargesAndTheAttackLosesTheLevel) {
  Driver driver(in, out, DriverOptions{dir.path(), 1, 60});
  SpookAndWait(driver, 10);
  EXPECT_TRUE(driver.Execute("field GameManger.AttackCheck")->fields.value("value", false));
  EXPECT_EQ(driver.Execute("field GameManger.AnimalRunShot")->fields.value("value", -1), 0) << "nothing escaped";
  // The results screen opens once the end sequence has run.
  driver.Execute("log");
  EXPECT_EQ(driver.Execute("step 8")->fields.value("scene", ""), "Gameover");
  const AnswerJson lines = driver.Execute("log error")->fields["lines"];
  EXPECT_TRUE(lines.empty()) << lines.dump();
}

// A hunt with no level loaded: the first command fails (no GameManger), and the hunter stops right there,
// naming it, rather than play on against answers it cannot read.
TEST_F(HunterTest, StopsAtItsFirstFailedCommandAndNamesIt) {
  Driver driver(in, out, DriverOptions{dir.path(), 1, 60});
  ScriptedHunter hunter(driver);
  hunter.Hunt();
  hunter.WaitForTheEnd();
  const HuntOutcome o = hunter.Outcome();
  EXPECT_EQ(o.failure, "The hunter's command \"field GameManger.gameComplete\" failed: There is no GameManger "
                       "instance right now.");
  EXPECT_EQ(hunter.script(), std::vector<std::string>{"field GameManger.gameComplete"});
  EXPECT_FALSE(o.ended);
  EXPECT_FALSE(o.won);
}

// The hunter's commands, written out, are a script: `hunt --headless --script` with the same seed on a
// fresh data folder answers every one as the hunter's own run did, and exits 0. Level 0 is the shortest
// hunt; level 35 one of the longest, five kills among seven bears, moose and deer, with bullet cameras.
using HunterReplayTest = HunterTest;

TEST_P(HunterReplayTest, TheHuntersCommandsReplayAsAScript) {
  const int level = GetParam();
  const std::uint32_t seed = static_cast<std::uint32_t>(101 + level);
  Driver driver(in, out, DriverOptions{dir.path(), seed, 60});
  ScriptedHunter hunter(driver);
  const HuntOutcome o = hunter.Play(level);
  ASSERT_EQ(o.failure, "") << Transcript(o);
  ASSERT_TRUE(o.won) << Transcript(o);

  test::TempDir scripts;
  const auto file = scripts.path() / "hunt.hunt";
  {
    std::ofstream script(file);
    for (const std::string& line : hunter.script()) script << line << '\n';
  }
  const test::HuntProcess replay = test::RunHunt({"--headless", "--seed", std::to_string(seed), "--script", file.string()});
  EXPECT_EQ(replay.exit, 0) << replay.err;
  // The first answer that differs, with its command, says more than two long transcripts would.
  std::istringstream replayed(replay.out), played(out.str());
  std::string again, first;
  for (const std::string& command : hunter.script()) {
    std::getline(played, first);
    ASSERT_TRUE(std::getline(replayed, again)) << "the replay ended before " << command;
    ASSERT_EQ(again, first) << "the replay answered " << command << " otherwise";
  }
  EXPECT_FALSE(std::getline(replayed, again)) << "the replay answered more: " << again;
}

INSTANTIATE_TEST_SUITE_P(TwoLevels, HunterReplayTest, ::testing::Values(0, 35),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

INSTANTIATE_TEST_SUITE_P(EveryLevel, HunterTest, ::testing::Range(0, kLevels),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

}  // namespace
}  // namespace hunt
