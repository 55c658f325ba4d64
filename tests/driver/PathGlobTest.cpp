#include "driver/PathGlob.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hunt {
namespace {

struct GlobCase {
  const char* pattern;
  const char* path;
  bool matches;
};

TEST(PathGlob, StarStaysInOneSegmentAndDoubleStarCrossesThem) {
  const std::vector<GlobCase> cases = {
      {"Canvas/HUD/Akill", "Canvas/HUD/Akill", true},
      {"Canvas/HUD/Akill", "Canvas/HUD/Akill2", false},
      {"Canvas/HUD", "Canvas/HUD/Akill", false},           // the whole path must match
      {"Canvas/*/Akill", "Canvas/HUD/Akill", true},
      {"Canvas/*/Akill", "Canvas/HUD/Panel/Akill", false},  // * never crosses a '/'
      {"Canvas/*", "Canvas/HUD/Akill", false},
      {"Canvas/H*", "Canvas/HUD", true},
      {"Canvas/*D", "Canvas/HUD", true},
      {"Canvas/*", "Canvas/", true},
      {"*", "Canvas", true},
      {"*", "Canvas/HUD", false},
      {"Gun*Obj*", "GunInfo/Obj1", false},
      {"GunObj*", "GunObj10", true},
      {"Canvas/**", "Canvas/HUD/Akill", true},
      {"Canvas/**", "Canvas", false},
      {"**", "Canvas/HUD/Akill", true},
      {"**/Akill", "Canvas/HUD/Akill", true},
      {"**/Akill", "Akill", true},                           // "**/" may be no segment at all
      {"Canvas/**/Akill", "Canvas/Akill", true},
      {"Canvas/**/Akill", "Canvas/HUD/Panel/Akill", true},
      {"Canvas/**/Akill", "Canvas/HUD/Panel/Bkill", false},
      {"Canvas/A**/kill", "Canvas/Akill", false},           // only a whole "**/" segment may vanish
      {"Canvas/A**", "Canvas/A/b/c", true},
      {"/Canvas/*", "Canvas/HUD", true},                     // a leading '/' as in addresses
      {"Canvas/?UD", "Canvas/HUD", false},                   // '?' is an ordinary character
      {"Canvas/?UD", "Canvas/?UD", true},
      {"", "", false},
      {"", "Canvas", false},
      // Three or more stars cross segments like two, but never vanish: they pair up as "**" then "*".
      {"***", "Canvas/HUD/Akill", true},
      {"Canvas/***", "Canvas/HUD/Akill", true},
      {"***/Akill", "Akill", false},
      {"***/Akill", "Canvas/Akill", true},
      {"****/Akill", "Canvas/HUD/Akill", true},
      {"Canvas/**/**/Akill", "Canvas/Akill", true},
  };
  for (const GlobCase& c : cases)
    EXPECT_EQ(PathGlob(c.pattern).Matches(c.path), c.matches) << c.pattern << " vs " << c.path;
}

// Regression guard: a backtracking matcher takes exponential time on patterns of many stars that fail
// late; this one answers at once.
TEST(PathGlob, ManyStarsOnALongPathStayCheap) {
  const std::string path(2000, 'a');
  EXPECT_FALSE(PathGlob("*a*a*a*a*a*a*a*a*a*a*a*a*b").Matches(path));
  EXPECT_FALSE(PathGlob("**a**a**a**a**a**a**a**a**b").Matches(path));
  EXPECT_TRUE(PathGlob("*a*a*a*a*a*a*a*a*a*a*a*a").Matches(path));
}

// Regression: a million stars overflowed the stack of the recursive matcher. Patterns past the limit
// match nothing (find refuses them with a sentence); at the limit they are matched in one pass.
TEST(PathGlob, PatternsPastTheLengthLimitMatchNothing) {
  const std::string path(4000, 'a');
  EXPECT_FALSE(PathGlob(std::string(1000000, '*')).Matches(path));
  EXPECT_FALSE(PathGlob(std::string(PathGlob::kMaxLength + 1, '*')).Matches(path));
  EXPECT_TRUE(PathGlob(std::string(PathGlob::kMaxLength, '*')).Matches(path));
  EXPECT_TRUE(PathGlob("/" + std::string(PathGlob::kMaxLength, '*')).Matches(path));  // the '/' is not counted
  std::string alternating;
  while (alternating.size() + 2 <= PathGlob::kMaxLength) alternating += "*a";
  EXPECT_TRUE(PathGlob(alternating).Matches(path));
  EXPECT_FALSE(PathGlob(alternating + "b").Matches(path));
}

}  // namespace
}  // namespace hunt
