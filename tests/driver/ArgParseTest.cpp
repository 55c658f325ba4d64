/*
 * Checks the parsing of numbers in driver commands and the conversion of seconds to frames. The
 * functions return false for input they refuse and otherwise give the result through the last
 * argument.
 */
#include "driver/ArgParse.h"

#include <gtest/gtest.h>

namespace hunt {
namespace {

TEST(ArgParse, FramesForCoversTheTimeWithWholeFrames) {
  struct Case {
    double seconds, fps;
    long long frames;
  };
  for (const Case c : {Case{1, 60, 60}, Case{0.5, 60, 30}, Case{0.01, 60, 1}, Case{0, 60, 0}, Case{10, 30, 300},
                       Case{1.0 / 3, 60, 20}, Case{0.1, 10, 1}}) {
    // Starts at -1, which no case expects, so an output left unwritten fails even where 0 is
    // right.
    long long frames = -1;
    ASSERT_TRUE(ArgParse::FramesFor(c.seconds, c.fps, frames));
    EXPECT_EQ(frames, c.frames) << c.seconds << " s at " << c.fps << " fps";
  }
}

TEST(ArgParse, RefusesRunsPastTheFrameLimit) {
  long long frames = 0;
  // 1e300 s at 60 fps is far beyond what a long long holds. The limit itself is allowed:
  // kMaxFrames seconds pass at 1 fps and fail at 2.
  EXPECT_FALSE(ArgParse::FramesFor(1e300, 60, frames));
  EXPECT_FALSE(ArgParse::FramesFor(ArgParse::kMaxFrames, 2, frames));
  EXPECT_TRUE(ArgParse::FramesFor(ArgParse::kMaxFrames, 1, frames));
  EXPECT_FALSE(ArgParse::FrameCount("10000001", frames));
  EXPECT_FALSE(ArgParse::FrameCount("-1", frames));
  EXPECT_FALSE(ArgParse::FrameCount("1.5", frames));
}

TEST(ArgParse, NumbersMustBeFiniteAndInRange) {
  double v = 0;
  EXPECT_TRUE(ArgParse::Seconds("0", v));
  EXPECT_FALSE(ArgParse::Seconds("-0.5", v));
  EXPECT_FALSE(ArgParse::Seconds("inf", v));
  EXPECT_FALSE(ArgParse::Seconds("nan", v));
  EXPECT_FALSE(ArgParse::Seconds("1s", v));
  EXPECT_FALSE(ArgParse::Fps("0", v));
  EXPECT_TRUE(ArgParse::Fps("30", v));
  // Judges the spelling alone, so a number too long for 64 bits still counts as an integer.
  EXPECT_TRUE(ArgParse::LooksInteger("-99999999999999999999999"));
  EXPECT_TRUE(ArgParse::LooksInteger("+7"));
  EXPECT_FALSE(ArgParse::LooksInteger("7.0"));
  EXPECT_FALSE(ArgParse::LooksInteger("-"));
  EXPECT_FALSE(ArgParse::LooksInteger("0x10"));
}

}  // namespace
}  // namespace hunt
