/*
 * Pins the exact text of the keys under which progress is stored, both those built from a number
 * and the fixed ones. A failure here means that values saved under the old text would no longer be
 * found.
 */
#include "progress/Keys.h"

#include <gtest/gtest.h>

namespace hunt {
namespace {

TEST(Keys, ComputedKeysArePlainDecimalConcatenations) {
  struct Case {
    std::string key;
    const char* expected;
  };
  // The number goes at the end except in the gun video and mode keys, where it sits inside the
  // name. Cases with 0, 10 and 12 show that it is neither padded nor shifted.
  for (const Case& c : {Case{keys::UnlockLevel(2), "UnlockLevel2"}, Case{keys::UnlockLevel(0), "UnlockLevel0"},
                        Case{keys::GunVideoUnlock(3), "Gun3VideoUnlock"},
                        Case{keys::ModeCurrentLevel(1), "Mode1CurrentLevel"}, Case{keys::GunObj(10), "GunObj10"},
                        Case{keys::Checking(3), "Checking3"}, Case{keys::Power(0), "Power0"},
                        Case{keys::Scope(4), "Scope4"}, Case{keys::Infrared(9), "Infrared9"},
                        Case{keys::Accuracy(12), "Accuracy12"}}) {
    EXPECT_EQ(c.key, c.expected);
  }
}

// Saved games already carry these spellings; "correcting" one would lose the player's value.
TEST(Keys, KeepTheSpellingsSavedGamesUse) {
  EXPECT_EQ(keys::kCoins, "coins");
  EXPECT_EQ(keys::kTotalkill, "Totalkill");
  EXPECT_EQ(keys::kUnlockEverythings, "unlockeverythings");
  EXPECT_EQ(keys::kUnlockgunlevelCount, "UnlockgunlevelCount");
  EXPECT_EQ(keys::kFirstvideo, "firstvideo");
  EXPECT_EQ(keys::kLetstrycheck, "Letstrycheck");
  EXPECT_EQ(keys::kISTryLevelClicked, "ISTryLevelClicked");
  EXPECT_EQ(keys::kTryGunGO, "TryGunGO");
}

}  // namespace
}  // namespace hunt
