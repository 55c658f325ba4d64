/*
 * Sends one event and two ad revenue reports to the AppsFlyer sandbox and checks that the Recorder
 * and the JSON-lines file hold the same three entries in call order. The expected lines are
 * written once and used for both: parsed for the Recorder, joined as text for the file.
 */
#include "platform/services/AppsFlyerSandbox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/services/Recorder.h"
#include "support/TestWorld.h"

namespace hunt {
namespace {

TEST(AppsFlyerSandbox, RecordsEventsAndAdRevenueWithTheirMaps) {
  test::TempDir dir;
  Recorder::AnalyticsEvents().Clear();
  {
    // The sandbox is destroyed at the end of this scope, before the file is read back.
    AppsFlyerSandbox sandbox(dir.path().string());
    sandbox.SendEvent("paid_ad_impression", {{"ad_platform", "AppLovin"}, {"value", "0.0012"}});
    sandbox.LogAdRevenue("AdMob", AppsFlyerMediationNetwork::GoogleAdMob, 0.25, "USD",
                         {{"ad_platform", "AdMob"}, {"currency", "USD"}, {"value", "0.25"}});
    // An empty map is still written, as an empty params object.
    sandbox.LogAdRevenue("AppLovin", AppsFlyerMediationNetwork::ApplovinMax, 0.5, "USD", {});
  }
  const char* lines[] = {
      R"({"service":"AppsFlyer","type":"event","name":"paid_ad_impression","values":{"ad_platform":"AppLovin","value":"0.0012"}})",
      R"({"service":"AppsFlyer","type":"adRevenue","network":"AdMob","mediation":"GoogleAdMob","revenue":0.25,"currency":"USD","params":{"ad_platform":"AdMob","currency":"USD","value":"0.25"}})",
      R"({"service":"AppsFlyer","type":"adRevenue","network":"AppLovin","mediation":"ApplovinMax","revenue":0.5,"currency":"USD","params":{}})",
  };
  auto recorded = Recorder::AnalyticsEvents().Take();
  ASSERT_EQ(recorded.size(), 3u);
  std::string expectedFile;
  for (int i = 0; i < 3; ++i) {
    // Parsed objects compare equal whatever their key order; the text comparison below is what
    // pins key order and number format.
    EXPECT_EQ(recorded[i], nlohmann::json::parse(lines[i]));
    expectedFile += std::string(lines[i]) + "\n";
  }
  std::ifstream in(dir.path() / "analytics" / "AppsFlyer.jsonl");
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), expectedFile);
}

}  // namespace
}  // namespace hunt
