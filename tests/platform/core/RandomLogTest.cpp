/*
 * Checks the random generator, the log capture and LogOnce. Random and Log keep state shared by
 * the whole process, so the random tests that depend on a sequence set a seed and the log tests
 * clear the capture before they write. Log::Take both returns the captured lines and empties the
 * capture, which is why it is called once after all writers have finished.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <set>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace hunt::test {
namespace {

TEST(Random, SameSeedSameSequence) {
  Random::Seed(42);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(Random::RangeInclusive(0, 1000));
  // Seeding again must restart the sequence, so the next 20 draws repeat the first 20.
  Random::Seed(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::RangeInclusive(0, 1000), a[static_cast<std::size_t>(i)]);
}

TEST(Random, InclusiveRangesReachBothEndsAndNothingOutside) {
  Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::RangeInclusive(-20, 19);
    ASSERT_GE(v, -20);
    ASSERT_LE(v, 19);
    seen.insert(v);
  }
  // From -20 to 19 there are 40 whole numbers including both ends; with 2000 draws each should
  // turn up about 50 times.
  EXPECT_EQ(seen.size(), 40u);
  EXPECT_EQ(Random::RangeInclusive(5, 5), 5);
  EXPECT_EQ(Random::RangeInclusive(6, 3) >= 3, true) << "swapped bounds still answer inside";
  for (int i = 0; i < 200; ++i) {
    int e = Random::RangeExclusive(0, 3);
    EXPECT_TRUE(e >= 0 && e < 3);
  }
  // An exclusive range with equal bounds holds no number, and the answer is then the lower bound.
  EXPECT_EQ(Random::RangeExclusive(4, 4), 4);
  float lo = 1, hi = 0;
  for (int i = 0; i < 5000; ++i) {
    float f = Random::Range(0, 1);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
}

TEST(Random, PointsInsideTheUnitSphere) {
  Random::Seed(3);
  float longest = 0;
  for (int i = 0; i < 1000; ++i) {
    float m = Random::insideUnitSphere().magnitude();
    // The small margin allows for rounding when the length is computed.
    ASSERT_LE(m, 1.0f + 1e-6f);
    longest = std::max(longest, m);
  }
  // Guards against points that crowd around the centre, which the upper bound alone would accept.
  EXPECT_GT(longest, 0.9f);
}

TEST(Log, CaptureKeepsLevelsAndOrderAndTakeEmptiesIt) {
  Log::ClearCapture();
  // The console level doesn't filter the capture: the Info and Warning lines below are still
  // expected in it.
  Log::SetConsoleLevel(LogLevel::Error);
  Log::Info("one");
  Log::Warning("two {}", 2);
  Log::Error("three");
  auto lines = Log::Take();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].text, "two 2");
  EXPECT_EQ(lines[1].level, LogLevel::Warning);
  EXPECT_EQ(lines[2].level, LogLevel::Error);
  EXPECT_TRUE(Log::Take().empty());
  LogLevel parsed;
  EXPECT_TRUE(Log::ParseLevel("WARNING", parsed));
  EXPECT_EQ(parsed, LogLevel::Warning);
  EXPECT_FALSE(Log::ParseLevel("loud", parsed));
}

TEST(Log, LinesFromOtherThreadsAreAllKept) {
  Log::ClearCapture();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 250; ++i) Log::Debug("worker line");
    });
  for (auto& t : threads) t.join();
  // Four threads write 250 lines each, so a count below 1000 means lines were lost between
  // threads.
  EXPECT_EQ(Log::Take().size(), 1000u);
}

TEST(LogOnce, WritesItsFirstWarningOnlyUntilRearmedAndEachHolderHasItsOwn) {
  Log::ClearCapture();
  LogOnce first, second;
  EXPECT_TRUE(first.Warning("rate {} is not a positive number", -1));
  // What counts is that the holder has spoken, not what it said: other arguments or another text
  // are silenced as well.
  EXPECT_FALSE(first.Warning("rate {} is not a positive number", -2));
  EXPECT_FALSE(first.Warning("another text from the same holder"));
  EXPECT_TRUE(second.Warning("the other holder"));
  LogOnce copyOfSaid = first;  // a copied object carries what it already said
  LogOnce copyOfFresh;
  // Assignment carries the state as copying does, here that of a holder which has said nothing.
  copyOfFresh = LogOnce();
  EXPECT_FALSE(copyOfSaid.Warning("copy"));
  // Rearming lets this holder write one more line.
  first.Rearm();
  EXPECT_TRUE(first.Warning("rate {} is not a positive number", -3));
  EXPECT_TRUE(copyOfFresh.Warning("fresh"));
  auto lines = Log::Take();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].text, "rate -1 is not a positive number");
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
  EXPECT_EQ(lines[1].text, "the other holder");
  EXPECT_EQ(lines[2].text, "rate -3 is not a positive number");
  EXPECT_EQ(lines[3].text, "fresh");
}

TEST(LogOnce, OfThreadsRacingForTheSameLineOneWritesIt) {
  Log::ClearCapture();
  LogOnce once;
  std::atomic<int> wrote{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      // Warning returns true only for the call that wrote, so the sum over 800 calls counts the
      // writers. The counter is atomic because eight threads add to it.
      for (int i = 0; i < 100; ++i) wrote += once.Warning("service {} is missing", t);
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrote.load(), 1);
  EXPECT_EQ(Log::Take().size(), 1u);
}

}  // namespace
}  // namespace hunt::test
