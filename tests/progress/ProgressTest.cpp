/*
 * Checks the rules that set up and change saved progress: menu start, mode and level choice, and
 * giving back a tried gun. The progress functions take no store; they work on the one PlayerPrefs
 * currently points to, so the fixture installs an in-memory store before each test and detaches it
 * afterwards. Tests seed values through PlayerPrefs, call the rule and read the keys back. Many
 * also check that a key is absent, since a missing key and a stored 0 mean different things here.
 */
#include "progress/Progress.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"

namespace hunt {
namespace {

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::Use(store_.get()); }
  // Detaching comes before the fixture's members are destroyed, so PlayerPrefs is never left
  // pointing at a dead store.
  void TearDown() override { PlayerPrefs::Use(nullptr); }
  std::unique_ptr<ProgressStore> store_ = ProgressStore::InMemory();
};

TEST_F(ProgressTest, MenuStartOnFreshInstallThenASecondStartChangesNothing) {
  // The three steps a menu start performs, kept together so that the test can run them twice on
  // the same store.
  auto menuStart = [] {
    progress::FirstRunInit();
    progress::ClampUnlockLevelOnMenuWake();
    progress::CreateGunVideoCounters(5);
  };
  menuStart();
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kSensitivity), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kGameQuality), 1);
  // GetInt alone could not tell a stored 0 from a missing key, so presence is checked first.
  EXPECT_TRUE(PlayerPrefs::HasKey(keys::kUnlockLevel));
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kUnlockLevel), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kOnetime), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kGameOverGunCheck), 2);
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::GunVideoUnlock(0))) << "gun 0 is owned from the start";
  // The argument 5 is an exclusive bound: counters exist for guns 1 to 4 and start at 2.
  for (int g = 1; g <= 4; ++g) EXPECT_EQ(PlayerPrefs::GetInt(keys::GunVideoUnlock(g)), 2) << g;
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::GunVideoUnlock(5)));
  // The key set is compared again at the end to show that a second start adds or removes no key.
  const auto before = store_->Keys();

  // The player plays on: values change, then the menu starts again.
  PlayerPrefs::SetInt(keys::kSensitivity, 7);
  PlayerPrefs::SetInt(keys::kUnlockLevel, 4);
  PlayerPrefs::SetInt(keys::kGameOverGunCheck, 0);
  PlayerPrefs::SetInt(keys::GunVideoUnlock(2), 0);
  // False reports that the first-run values were already in place; menuStart then calls it again,
  // ignoring the result.
  EXPECT_FALSE(progress::FirstRunInit());
  menuStart();
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kSensitivity), 7);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kUnlockLevel), 4);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kGameOverGunCheck), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::GunVideoUnlock(2)), 0) << "a video counter in use is not reset";
  EXPECT_EQ(store_->Keys(), before);
}

TEST_F(ProgressTest, MenuWakeClampsOnly51) {
  // An empty optional stands for a key that was never written, and the clamp must not create it.
  struct Case {
    std::optional<int> stored;
    std::optional<int> expected;
  };
  for (const Case& c : {Case{51, 50}, Case{50, 50}, Case{52, 52}, Case{10, 10}, Case{0, 0},
                        Case{std::nullopt, std::nullopt}}) {
    SCOPED_TRACE(c.stored.value_or(-1));
    auto fresh = ProgressStore::InMemory();
    // Each case gets an empty store of its own, so a value from the case before cannot leak in.
    PlayerPrefs::Use(fresh.get());
    if (c.stored) PlayerPrefs::SetInt(keys::kUnlockLevel, *c.stored);
    progress::ClampUnlockLevelOnMenuWake();
    EXPECT_EQ(PlayerPrefs::HasKey(keys::kUnlockLevel), c.expected.has_value());
    // The default of -1 is used by no case as a stored value, so it marks a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::kUnlockLevel, -1), c.expected.value_or(-1));
    // The local store dies at the end of this pass, so PlayerPrefs goes back to the fixture's
    // store first.
    PlayerPrefs::Use(store_.get());
  }
}

TEST_F(ProgressTest, SelectModeCreatesTheCounterOnceAndKeepsProgress) {
  progress::SelectMode(2);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kModeNumber), 2);
  ASSERT_TRUE(PlayerPrefs::HasKey("UnlockLevel2"));
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockLevel2"), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("UnlockLevel1"));

  // With 6 stored, leaving mode 2 and returning shows that the counter is created only when
  // absent; resetting it would give 0.
  PlayerPrefs::SetInt("UnlockLevel2", 6);
  progress::SelectMode(1);
  progress::SelectMode(2);
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockLevel2"), 6);
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockLevel1"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kModeNumber), 2);
}

TEST_F(ProgressTest, ModeNameIsWrittenOnlyByMode0AndThenStays) {
  for (int m : {1, 2, 3}) progress::SelectMode(m);
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::kModeNameString));
  EXPECT_EQ(PlayerPrefs::GetString(keys::kModeNameString), "");

  // A value of 8 here and 0 in UnlockLevel0 proves that the two keys stay separate when mode 0 is
  // chosen.
  PlayerPrefs::SetInt(keys::kUnlockLevel, 8);
  progress::SelectMode(0);
  EXPECT_EQ(PlayerPrefs::GetString(keys::kModeNameString), "Deer_Mode");
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockLevel0"), 0) << "mode 0 keeps its progress in UnlockLevel";
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kUnlockLevel), 8);

  progress::SelectMode(3);
  EXPECT_EQ(PlayerPrefs::GetString(keys::kModeNameString), "Deer_Mode");
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kModeNumber), 3);
}

TEST_F(ProgressTest, SelectLevelComposesTheGlobalIndex) {
  struct Case {
    int mode, level, levelNo;
  };
  // The global index is mode * 10 + level, so mode 3 level 4 gives 34. The selected level number
  // is stored counting from 1, here 5.
  for (const Case& c : {Case{3, 4, 34}, Case{0, 0, 0}, Case{1, 9, 19}, Case{2, 0, 20}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level);
    progress::SelectLevel(c.mode, c.level);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::ModeCurrentLevel(c.mode)), c.level);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::kLevelNumberSelectedString), c.level + 1);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::kLevelNo), c.levelNo);
  }
}

TEST_F(ProgressTest, TriedGunIsKeptForTwoStartStepsThenRestored) {
  PlayerPrefs::SetInt(keys::kPreWeaponNo, 1);
  PlayerPrefs::SetInt(keys::kWeaponNo, 6);  // the gun the results screen let the player try
  PlayerPrefs::SetInt(keys::kGunAgainPreCheck, 2);
  // The pending count goes 2, 1, 0 while gun 6 stays. The third call finds 0 and copies gun 1
  // back, and the fourth changes nothing more.
  struct Step {
    int pendingAfter, weaponAfter;
  };
  // Level set-up and DummyGamePlay each run the rule once; the next level start restores the own gun.
  for (const Step& s : {Step{1, 6}, Step{0, 6}, Step{0, 1}, Step{0, 1}}) {
    progress::RestoreGunAtLevelStart();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::kGunAgainPreCheck), s.pendingAfter);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::kWeaponNo), s.weaponAfter);
  }
  // With the count still at 0, each call copies the player's own gun again, so changing that to 3
  // shows up at the next start.
  PlayerPrefs::SetInt(keys::kPreWeaponNo, 3);
  progress::RestoreGunAtLevelStart();
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kWeaponNo), 3);
}

}  // namespace
}  // namespace hunt
