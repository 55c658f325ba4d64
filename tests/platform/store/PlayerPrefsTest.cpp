/*
 * Exercises the process-wide PlayerPrefs calls over in-memory and session-only stores. Use
 * installs a store that the test goes on owning, and passing null uninstalls it, which leaves the
 * calls to an in-memory fallback. A setter's answer tells whether the value counts as saved, not
 * whether the session holds it.
 */
#include "platform/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "platform/core/Log.h"

namespace hunt {
namespace {

int CountWarnings(std::string_view fragment) {
  int n = 0;
  for (const LogLine& line : Log::Peek())
    n += line.level == LogLevel::Warning && line.text.find(fragment) != std::string::npos;
  return n;
}

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::Use(store_.get()); }
  // Runs before store_ is destroyed, so PlayerPrefs is not left pointing at a dead store once the
  // fixture goes.
  void TearDown() override { PlayerPrefs::Use(nullptr); }
  std::unique_ptr<ProgressStore> store_ = ProgressStore::InMemory();
};

TEST_F(PlayerPrefsTest, ServesTheInstalledStore) {
  EXPECT_EQ(&PlayerPrefs::Store(), store_.get());
  EXPECT_TRUE(PlayerPrefs::SetInt("coins", 40));
  EXPECT_TRUE(PlayerPrefs::SetString("ModeNameString", "Deer_Mode"));
  EXPECT_EQ(store_->GetInt("coins"), 40);
  EXPECT_EQ(PlayerPrefs::GetString("ModeNameString"), "Deer_Mode");
  EXPECT_TRUE(PlayerPrefs::HasKey("coins"));

  auto other = ProgressStore::InMemory();
  PlayerPrefs::Use(other.get());
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
}

TEST_F(PlayerPrefsTest, AddIntSaturatingStopsAtBothEnds) {
  struct Case {
    int start;
    int delta;
    int expected;
  };
  // INT_MAX - 5 plus 10 would pass the top by 5 and stops at INT_MAX. INT_MAX plus INT_MIN fits
  // and gives -1, so it must not be clamped.
  for (const Case& c : {Case{100, 300, 400}, Case{500, -200, 300}, Case{INT_MAX - 5, 10, INT_MAX},
                        Case{INT_MAX, INT_MAX, INT_MAX}, Case{INT_MIN + 5, -10, INT_MIN},
                        Case{INT_MIN, INT_MIN, INT_MIN}, Case{INT_MAX, INT_MIN, -1}}) {
    SCOPED_TRACE(testing::Message() << c.start << " + " << c.delta);
    PlayerPrefs::SetInt("coins", c.start);
    EXPECT_EQ(PlayerPrefs::AddIntSaturating("coins", c.delta), c.expected);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), c.expected);
  }
  EXPECT_EQ(PlayerPrefs::AddIntSaturating("absent", 300), 300) << "an absent balance counts as 0";
}

// Regression: on a store that keeps writes for the session only, the sum was held but the old balance answered.
TEST(PlayerPrefsUnsavedTest, AddIntSaturatingAnswersWhatTheSessionHolds) {
  auto store = ProgressStore::Unsaved("the test keeps nothing");
  PlayerPrefs::Use(store.get());
  // The answer is false because nothing is saved, yet 100 is held and the addition starts from it:
  // 100 + 50 = 150.
  EXPECT_FALSE(PlayerPrefs::SetInt("coins", 100));
  EXPECT_EQ(PlayerPrefs::AddIntSaturating("coins", 50), 150);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 150);
  PlayerPrefs::Use(nullptr);
}

// Run in a fresh process so that the in-memory fallback is still unused when the test starts.
TEST(PlayerPrefsDeathTest, FallbackServesCallsAndWarnsOnce) {
  // This style starts the test binary anew for the child instead of only forking, so process-wide
  // state is fresh.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The exit code carries the verdict: 100 when the value was lost or claimed as saved, otherwise
  // the number of warnings. Several calls reach the fallback, so code 1 means they shared one
  // warning.
  EXPECT_EXIT(
      {
        PlayerPrefs::Use(nullptr);
        Log::ClearCapture();
        const bool claimedSaved = PlayerPrefs::SetInt("coins", 5);
        bool kept = !claimedSaved && PlayerPrefs::GetInt("coins") == 5 && PlayerPrefs::HasKey("coins");
        int warnings = CountWarnings("before a progress store was installed");
        std::exit(kept ? warnings : 100);
      },
      ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace hunt
