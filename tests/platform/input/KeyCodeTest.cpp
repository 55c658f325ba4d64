/*
 * Tests the mapping between key names and KeyCode values in both directions. A hand-written list
 * pins names to keys through ParseKeyCode, a list of near misses pins what it refuses, and a walk
 * over the enum takes each name from KeyCodeName and parses it back to the same key.
 */
#include "platform/input/KeyCode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace hunt {
namespace {

TEST(KeyCode, ParsesTheNamesTheGameUses) {
  // The last three rows repeat keys in another letter case, so the lookup has to ignore case.
  const std::vector<std::pair<std::string, KeyCode>> cases = {
      {"LeftShift", KeyCode::LeftShift}, {"R", KeyCode::R},         {"Q", KeyCode::Q},
      {"Z", KeyCode::Z},                 {"X", KeyCode::X},         {"C", KeyCode::C},
      {"V", KeyCode::V},                 {"Escape", KeyCode::Escape}, {"Space", KeyCode::Space},
      {"Return", KeyCode::Return},       {"UpArrow", KeyCode::UpArrow}, {"LeftArrow", KeyCode::LeftArrow},
      {"W", KeyCode::W},                 {"A", KeyCode::A},         {"S", KeyCode::S},
      {"D", KeyCode::D},                 {"Alpha0", KeyCode::Alpha0}, {"Alpha9", KeyCode::Alpha9},
      {"leftshift", KeyCode::LeftShift}, {"r", KeyCode::R},         {"ESCAPE", KeyCode::Escape},
  };
  for (const auto& [name, key] : cases) {
    KeyCode parsed = KeyCode::None;
    EXPECT_TRUE(ParseKeyCode(name, parsed)) << name;
    EXPECT_EQ(parsed, key) << name;
  }
}

TEST(KeyCode, RefusesUnknownNamesAndLeavesTheOutput) {
  for (const char* name : {"", "None", "Count", "Shift", "Alpha10", "LeftShift ", "Esc", "Ä"}) {
    // Starts at a real key, not None, so a failed parse that reset the output would show.
    KeyCode parsed = KeyCode::Space;
    EXPECT_FALSE(ParseKeyCode(name, parsed)) << name;
    EXPECT_EQ(parsed, KeyCode::Space) << name;
  }
}

TEST(KeyCode, EveryKeyRoundTripsThroughItsName) {
  std::set<std::string_view> seen;
  // Needs the enum's values to run without gaps from 1 up to Count, because an unnamed value stops
  // the test.
  for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
    const auto key = static_cast<KeyCode>(i);
    const std::string_view name = KeyCodeName(key);
    ASSERT_FALSE(name.empty()) << i;
    EXPECT_TRUE(seen.insert(name).second) << "duplicate name " << name;
    KeyCode parsed = KeyCode::None;
    EXPECT_TRUE(ParseKeyCode(name, parsed)) << name;
    EXPECT_EQ(parsed, key) << name;
  }
  EXPECT_TRUE(KeyCodeName(KeyCode::Count).empty());
}

}  // namespace
}  // namespace hunt
