/*
 * One table pairs GameAnalytics calls with the exact line each must produce, and two tests run it:
 * against the sandbox, which writes to the Recorder and a file, and against the fake, which keeps
 * its entries to itself. The calls go through the GameAnalyticsClient interface, so both
 * implementations are held to the same entries. A new kind of event needs just one more row to be
 * checked in both.
 */
#include "platform/services/GameAnalyticsSandbox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "platform/services/GameAnalyticsFake.h"
#include "platform/services/Recorder.h"
#include "support/TestWorld.h"

namespace hunt {
namespace {

using nlohmann::json;

// A row of the table: what labels a failure, and call takes the interface so that the same row can
// drive the sandbox or the fake.
struct EventCase {
  const char* what;
  std::function<void(GameAnalyticsClient&)> call;
  const char* entry;  // the recorded line, exactly
};

// Key order matters here because the file is compared as text. Optional arguments that are not
// given leave their key out, as with progression02 and score, while an empty string that is given
// is written, as with itemId. The resource amount 0.1f would print as 0.10000000149011612 if it
// were simply widened to double; the row demands 0.1, in the Recorder as well as in the file.
const EventCase kCases[] = {
    {"init", [](GameAnalyticsClient& c) { c.Initialize(); }, R"({"service":"GameAnalytics","type":"init"})"},
    {"design", [](GameAnalyticsClient& c) { c.NewDesignEvent("Selected_Level_3"); },
     R"({"service":"GameAnalytics","type":"design","eventId":"Selected_Level_3"})"},
    {"progression, one string",
     [](GameAnalyticsClient& c) { c.NewProgressionEvent(GAProgressionStatus::Start, "Mode_Deer_Mode_Start_Level_4"); },
     R"({"service":"GameAnalytics","type":"progression","status":"Start","progression01":"Mode_Deer_Mode_Start_Level_4"})"},
    {"progression, second string",
     [](GameAnalyticsClient& c) { c.NewProgressionEvent(GAProgressionStatus::Fail, "Task", "12"); },
     R"({"service":"GameAnalytics","type":"progression","status":"Fail","progression01":"Task","progression02":"12"})"},
    {"progression, score",
     [](GameAnalyticsClient& c) {
       // The empty optional skips the second string so that a score can follow the first one.
       c.NewProgressionEvent(GAProgressionStatus::Complete, "Complete_Level_2", std::nullopt, 37);
     },
     R"({"service":"GameAnalytics","type":"progression","status":"Complete","progression01":"Complete_Level_2","score":37})"},
    {"resource, float amount written shortest",
     [](GameAnalyticsClient& c) { c.NewResourceEvent(GAResourceFlowType::Sink, "Coins", 0.1f, "Gun", ""); },
     R"({"service":"GameAnalytics","type":"resource","flow":"Sink","currency":"Coins","amount":0.1,"itemType":"Gun","itemId":""})"},
    {"business",
     [](GameAnalyticsClient& c) { c.NewBusinessEvent("USD", 0, "IAP Purchase", "3", "Remove_Ads"); },
     R"({"service":"GameAnalytics","type":"business","currency":"USD","amount":0,"itemType":"IAP Purchase","itemId":"3","cartType":"Remove_Ads"})"},
    {"ad",
     [](GameAnalyticsClient& c) { c.NewAdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, "Admob", "Rewarded"); },
     R"({"service":"GameAnalytics","type":"ad","action":"FailedShow","adType":"RewardedVideo","network":"Admob","placement":"Rewarded"})"},
    {"MAX impressions", [](GameAnalyticsClient& c) { c.SubscribeMaxImpressions(); },
     R"({"service":"GameAnalytics","type":"impressionSubscription","source":"MAX"})"},
    {"AdMob impressions", [](GameAnalyticsClient& c) { c.SubscribeAdMobImpressions("ca-app-pub-3940256099942544/6300978111"); },
     R"({"service":"GameAnalytics","type":"impressionSubscription","source":"AdMob","adUnitId":"ca-app-pub-3940256099942544/6300978111"})"},
};

TEST(GameAnalyticsSandbox, RecordsEachCallInTheRecorderAndItsFileExactly) {
  test::TempDir dir;
  Recorder::AnalyticsEvents().Clear();
  std::string expectedFile;
  {
    GameAnalyticsSandbox sandbox(dir.path().string());
    for (const EventCase& c : kCases) {
      c.call(sandbox);
      // Taking the entries after each call ties them to their row: a call that records nothing, or
      // records twice, stops the test here under its own label.
      auto recorded = Recorder::AnalyticsEvents().Take();
      ASSERT_EQ(recorded.size(), 1u) << c.what;
      EXPECT_EQ(recorded[0], json::parse(c.entry)) << c.what;
      expectedFile += std::string(c.entry) + "\n";
    }
  }
  std::ifstream in(dir.path() / "analytics" / "GameAnalytics.jsonl");
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), expectedFile);
}

TEST(GameAnalyticsSandbox, FakeKeepsTheSameEntriesAndLeavesTheRecorderAlone) {
  Recorder::AnalyticsEvents().Clear();
  GameAnalyticsFake fake;
  for (const EventCase& c : kCases) c.call(fake);
  // The sizes must agree before the loop below indexes both sequences together.
  ASSERT_EQ(fake.events.size(), std::size(kCases));
  for (std::size_t i = 0; i < std::size(kCases); ++i) EXPECT_EQ(fake.events[i], json::parse(kCases[i].entry));
  // The Recorder was emptied at the start, so an entry found now could have come from the fake.
  EXPECT_TRUE(Recorder::AnalyticsEvents().Peek().empty());
}

// Mostly covers values that the table does not use, such as Source, Clicked and Banner.
TEST(GameAnalyticsSandbox, EnumerationNamesAreTheSdkNames) {
  EXPECT_EQ(GAName(GAProgressionStatus::Complete), "Complete");
  EXPECT_EQ(GAName(GAResourceFlowType::Source), "Source");
  EXPECT_EQ(GAName(GAAdAction::Show), "Show");
  EXPECT_EQ(GAName(GAAdAction::Clicked), "Clicked");
  EXPECT_EQ(GAName(GAAdAction::Loaded), "Loaded");
  EXPECT_EQ(GAName(GAAdType::Banner), "Banner");
  EXPECT_EQ(GAName(GAAdType::Interstitial), "Interstitial");
}

}  // namespace
}  // namespace hunt
