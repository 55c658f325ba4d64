/*
 * Checks the vendors' naming limits first as plain functions, then through the sandboxes that
 * apply them. The rule functions answer an empty string for an allowed input and otherwise the
 * reason as text, and the sandboxes store that reason in the recorded event under "dropped". The
 * recorder and the log are shared by the process, so the last test clears both before it counts.
 */
#include "platform/services/VendorRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/FirebaseSandbox.h"
#include "platform/services/GameAnalyticsSandbox.h"
#include "platform/services/Recorder.h"
#include "support/TestWorld.h"

namespace hunt {
namespace {

TEST(VendorRules, FirebaseTakesOnlyNamesAndValuesItsDocumentationAllows) {
  // Pairs of a name and the expected reason, where an empty reason means the name is allowed.
  const std::vector<std::pair<std::string, std::string>> names = {
      {"Open_First", ""},
      {"Level_1_Complete", ""},
      {"Source_Coins_2.5", "event name has a character other than letters, digits and underscores"},
      {"Reward Coins", "event name has a character other than letters, digits and underscores"},
      {"1st_open", "event name does not start with a letter"},
      {"", "event name is not 1 to 40 characters"},
      {std::string(41, 'a'), "event name is not 1 to 40 characters"},
      {"firebase_test", "event name starts with the reserved firebase_"},
      {"ga_event", "event name starts with the reserved ga_"},
      {"session_start", "event name is reserved by Firebase"},
      {"ad_impression", ""},  // ad revenue is logged under this name
  };
  for (const auto& [name, problem] : names) EXPECT_EQ(vendor::FirebaseEventProblem(name, nullptr), problem) << name;

  // Twenty-five entries is the highest count allowed; they share one name, so a repeated name is
  // not a problem to this check.
  std::vector<FirebaseParameter> params(25, FirebaseParameter{"value", 1.0});
  EXPECT_EQ(vendor::FirebaseEventProblem("ok", &params), "");
  params.push_back({"value", 1.0});
  EXPECT_EQ(vendor::FirebaseEventProblem("ok", &params), "more than 25 parameters");
  const std::vector<FirebaseParameter> odd = {{"ad source", std::string("x")}};
  EXPECT_EQ(vendor::FirebaseEventProblem("ok", &odd),
            "parameter name has a character other than letters, digits and underscores (ad source)");
  const std::vector<FirebaseParameter> longText = {{"unit", std::string(101, 'x')}};
  EXPECT_EQ(vendor::FirebaseEventProblem("ok", &longText), "parameter unit is longer than 100 characters");
}

TEST(VendorRules, GameAnalyticsIdsPartsAndCurrencies) {
  EXPECT_EQ(vendor::GameAnalyticsDesignProblem("Kill:Sword:Robot"), "");
  EXPECT_EQ(vendor::GameAnalyticsDesignProblem("a:b:c:d:e"), "");
  EXPECT_EQ(vendor::GameAnalyticsDesignProblem("a:b:c:d:e:f"), "event id has more than 5 parts");
  // Parts are numbered from 1 and an empty one still counts, so the gap between the two colons is
  // part 2.
  EXPECT_EQ(vendor::GameAnalyticsDesignProblem("a::b"), "event id part 2 is not 1 to 32 characters");
  EXPECT_EQ(vendor::GameAnalyticsDesignProblem(std::string(33, 'x')), "event id part 1 is not 1 to 32 characters");
  const std::string empty;
  // Null means no progression02 was given, which is allowed; one that is given must not be empty.
  EXPECT_EQ(vendor::GameAnalyticsProgressionProblem("Hunt3", nullptr), "");
  EXPECT_EQ(vendor::GameAnalyticsProgressionProblem("Hunt3", &empty), "progression02 is empty");
  // The set carries over between these calls. The refused usd call must leave Shop out of it: had
  // Shop taken a place, Cart9 would have been the eleventh type and failed below. Once Cart0 to
  // Cart9 fill the ten places, Cart3 passes as a member and Cart10 does not.
  std::set<std::string> carts;
  EXPECT_EQ(vendor::GameAnalyticsBusinessProblem("usd", "Shop", carts), "currency is not an ISO 4217 code");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(vendor::GameAnalyticsBusinessProblem("USD", "Cart" + std::to_string(i), carts), "");
  EXPECT_EQ(vendor::GameAnalyticsBusinessProblem("USD", "Cart3", carts), "") << "a cart type already sent";
  EXPECT_EQ(vendor::GameAnalyticsBusinessProblem("USD", "Cart10", carts), "more than 10 different cart types");
}

// An event a vendor would drop is still written, marked with why, and said once per name.
TEST(VendorRules, TheSandboxesMarkWhatTheirVendorWouldDropAndSayItOnce) {
  test::TempDir dir;
  Log::ClearCapture();
  // Discards events recorded by earlier tests, so the four counted below are this test's own.
  Recorder::AnalyticsEvents().Take();
  FirebaseSandbox firebase(dir.path().string());
  firebase.LogEvent("Reward Coins");
  firebase.LogEvent("Reward Coins");
  firebase.LogEvent("Open_First");
  GameAnalyticsSandbox ga(dir.path().string());
  // This id has 33 characters and no colon, so it is a single part, one character too long.
  ga.NewDesignEvent("Selected_EnvForest_Mode_Deer_Mode");
  const auto events = Recorder::AnalyticsEvents().Take();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].value("dropped", ""), "event name has a character other than letters, digits and underscores");
  EXPECT_EQ(events[1].value("dropped", ""), events[0].value("dropped", ""));
  EXPECT_FALSE(events[2].contains("dropped"));
  EXPECT_EQ(events[3].value("dropped", ""), "event id part 1 is not 1 to 32 characters");
  int said = 0;
  for (const LogLine& line : Log::Take())
    if (line.text.find("would drop the event \"Reward Coins\"") != std::string::npos) ++said;
  EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace hunt
