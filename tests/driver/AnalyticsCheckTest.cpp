#include "driver/AnalyticsCheck.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/Log.h"

namespace hunt {
namespace {

// The short form (the app started, every shop item and level sent): what Firebase refuses of the
// purchase reports is listed once each, with its reason, and nothing is listed that its vendor takes.
TEST(AnalyticsCheck, ListsEachTextAVendorWouldDropOnceWithWhy) {
  Log::SetConsoleLevel(LogLevel::Error);
  std::string error;
  const std::vector<DroppedText> dropped = AnalyticsCheck::Collect(error, /*play=*/false);
  ASSERT_EQ(error, "");
  std::set<std::string> seen;
  bool purchase = false;
  for (const DroppedText& d : dropped) {
    EXPECT_TRUE(seen.insert(d.service + "|" + d.text).second) << "listed twice: " << d.text;
    EXPECT_FALSE(d.reason.empty()) << d.text;
    if (d.service == "Firebase" && d.text == "USD_0_IAP Purchase__Item Id_3_Item Name_Remove_Ads") {
      purchase = true;
      EXPECT_EQ(d.reason, "event name is not 1 to 40 characters");
    }
    EXPECT_NE(d.text, "Mode_Deer_Mode_Selected_Level_2") << "within every vendor's rules";
  }
  EXPECT_TRUE(purchase);
}

}  // namespace
}  // namespace hunt
