/*
 * Checks that an ad revenue entry reaches both the shared recorder and a line of the sandbox's
 * file, with the same content, while the fake keeps its entries in its own list.
 */
#include "platform/services/AdjustSandbox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/services/AdjustFake.h"
#include "platform/services/Recorder.h"
#include "support/TestWorld.h"

namespace hunt {
namespace {

TEST(AdjustSandbox, NetworkAndUnitOnlyWhenGiven) {
  test::TempDir dir;
  Recorder::AnalyticsEvents().Clear();
  {
    // The block ends the sandbox before the file is read, so lines held back until destruction are
    // on disk by then.
    AdjustSandbox sandbox(dir.path().string());
    sandbox.TrackAdRevenue("admob_sdk", 0.002, "USD");
    sandbox.TrackAdRevenue("applovin_max_sdk", 0.5, "USD", "AppLovin", "INTER_0123456789abcdef");
  }
  // Compared twice: parsed, where key order does not matter, and as file text, where it does.
  // Without a network or unit the keys are absent, not empty.
  const char* lines[] = {
      R"({"service":"Adjust","type":"adRevenue","source":"admob_sdk","revenue":0.002,"currency":"USD"})",
      R"({"service":"Adjust","type":"adRevenue","source":"applovin_max_sdk","revenue":0.5,"currency":"USD","network":"AppLovin","unit":"INTER_0123456789abcdef"})",
  };
  auto recorded = Recorder::AnalyticsEvents().Take();
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0], nlohmann::json::parse(lines[0]));
  EXPECT_EQ(recorded[1], nlohmann::json::parse(lines[1]));
  std::ifstream in(dir.path() / "analytics" / "Adjust.jsonl");
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), std::string(lines[0]) + "\n" + lines[1] + "\n");
}

TEST(AdjustSandbox, FakeKeepsEntriesOutOfTheRecorder) {
  Recorder::AnalyticsEvents().Clear();
  AdjustFake fake;
  fake.TrackAdRevenue("admob_sdk", 1.5, "USD");
  ASSERT_EQ(fake.events.size(), 1u);
  EXPECT_EQ(fake.events[0]["revenue"], 1.5);
  EXPECT_TRUE(Recorder::AnalyticsEvents().Peek().empty());
}

}  // namespace
}  // namespace hunt
