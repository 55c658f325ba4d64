// The whole game as a player plays it, from the first launch on a fresh data folder to the fortieth
// level, through the menus, the results screens, the shop and the settings, and a second launch that
// reads the settings back (see ScriptedPlayer for what it plays and what it checks).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "driver/Driver.h"
#include "driver/ScriptedPlayer.h"
#include "platform/core/Log.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

std::string CampaignTranscript(const CampaignOutcome& o) {
  std::string text = o.failure + "\nlast commands:\n";
  for (const std::string& line : o.transcript) text += "  " + line + "\n";
  return text;
}

TEST(Campaign, AFreshPlayerPlaysEveryLevelFromTheFirstLaunchAndTheBooksBalance) {
  Log::SetConsoleLevel(LogLevel::Error);
  TempDir dir;
  std::istringstream in;
  std::ostringstream out;
  {
    Driver driver(in, out, DriverOptions{dir.path(), 1, 60});
    ScriptedPlayer player(driver);
    const CampaignOutcome o = player.Campaign();
    ASSERT_EQ(o.failure, "") << CampaignTranscript(o);
    EXPECT_EQ(o.levelsWon, 39);  // all forty but the one lost on purpose
    EXPECT_EQ(o.levelsLost, 1);
    EXPECT_EQ(o.levelsSkipped, 1);
    EXPECT_EQ(o.levelsTried, 1);
    EXPECT_EQ(o.coins, o.expectedCoins);
  }
  // The app closes and starts again on the same data folder.
  Driver driver(in, out, DriverOptions{dir.path(), 2, 60});
  ScriptedPlayer player(driver);
  EXPECT_EQ(player.Relaunch(), "");
}

}  // namespace
}  // namespace hunt::test
