/*
 * Checks that the quality level names and the default level come from Settings, and that an index
 * outside the list is moved to its nearest end. Every test starts from four names and default 2,
 * so valid indexes run from 0 to 3. Settings and QualitySettings keep their state between calls,
 * so the fixture resets both around each test.
 */
#include "platform/app/QualitySettings.h"

#include "platform/app/Settings.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace hunt {
namespace {

class QualitySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::Reset();
    QualitySettings::Reset();
    Settings::Set("app.qualityLevels", {"Low", "Medium", "High", "Ultra"});
    Settings::Set("app.defaultQualityLevel", 2);
    Log::ClearCapture();
  }
  void TearDown() override {
    QualitySettings::Reset();
    Settings::Reset();
  }
};

TEST_F(QualitySettingsTest, LevelsAndDefaultComeFromSettings) {
  EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High", "Ultra"}));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  QualitySettings::SetQualityLevel(1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_TRUE(Log::Peek().empty());
}

TEST_F(QualitySettingsTest, OutOfRangeLevelsAreClampedAndLogged) {
  const std::vector<std::pair<int, int>> cases = {{-3, 0}, {0, 0}, {3, 3}, {4, 3}, {1000, 3}};
  for (const auto& [asked, used] : cases) {
    SCOPED_TRACE(asked);
    Log::ClearCapture();
    QualitySettings::SetQualityLevel(asked);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), used);
    EXPECT_EQ(Log::Contains("Quality level " + std::to_string(asked) + " is outside 0..3"), asked != used);
  }
}

TEST_F(QualitySettingsTest, DefaultOutsideTheListIsClamped) {
  Settings::Set("app.defaultQualityLevel", 9);
  // Nothing was chosen, so this read answers the default: 9 against a last index of 3 gives 3.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
  EXPECT_TRUE(Log::Contains("Default quality level 9"));
}

TEST_F(QualitySettingsTest, ShrunkListClampsTheChosenLevel) {
  QualitySettings::SetQualityLevel(3);
  Settings::Set("app.qualityLevels", {"Low", "High"});
  // Level 3 was valid among four names; with two left, the read itself answers the last index, 1.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

TEST_F(QualitySettingsTest, UnusableListFallsBackToBuiltInLevels) {
  // Size 6 tells the built-in list from the fixture's four names.
  for (const nlohmann::json& bad : {nlohmann::json::array(), nlohmann::json("High"), nlohmann::json({1, 2})}) {
    SCOPED_TRACE(bad.dump());
    Settings::Set("app.qualityLevels", bad);
    Log::ClearCapture();
    EXPECT_EQ(QualitySettings::names().size(), 6u);
    EXPECT_TRUE(Log::Contains("app.qualityLevels"));
  }
}

}  // namespace
}  // namespace hunt
