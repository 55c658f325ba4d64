/*
 * Checks how lists of names become the nested JSON text of AppMetrica events, and which calls
 * flush afterwards. The public calls build the text and pass it to the registered service, here a
 * fake that records each report and flush in order. The tests compare that record exactly, so
 * extra events, a changed order or added white space fail. Escaping is checked both as text and by
 * parsing the result back.
 */
#include "analytics/AppMatricaEvents.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/services/AppMetricaFake.h"
#include "platform/services/Services.h"

namespace hunt {
namespace {

using nlohmann::json;
using Format = AppMatricaEvents::AdFormat;
using Type = AppMatricaEvents::AnalyticsType;

// The attributes are kept as a string inside the recorded event, not as parsed JSON, so
// comparisons are sensitive to spacing and escaping.
json ReportedEvent(const std::string& name, const std::string& text) {
  return {{"service", "AppMetrica"}, {"type", "event"}, {"name", name}, {"json", text}};
}
const json kFlush = {{"service", "AppMetrica"}, {"type", "flush"}};

// The fixture shares ownership of the fake, so its event list can still be read after
// Services::Reset has dropped the registration.
class AppMatricaEventsTest : public ::testing::Test {
 protected:
  void SetUp() override { Services::Set(appMetrica); }
  void TearDown() override { Services::Reset(); }
  std::shared_ptr<AppMetricaFake> appMetrica = std::make_shared<AppMetricaFake>();
};

// The last entry is the value and the ones before it are keys, each nested in the one before:
// {"Design", "Selected_Level", "3"} gives two levels around "3". A single entry has no key and
// becomes a bare quoted string; an empty list gives empty text.
TEST_F(AppMatricaEventsTest, NestedAttributeTextIsBuiltWithoutWhiteSpace) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"Design", "Selected_Level", "3"}, R"({"Design":{"Selected_Level":"3"}})"},
      {{"Open_First"}, R"("Open_First")"},
      {{"Design", "Play_Button"}, R"({"Design":"Play_Button"})"},
      {{"Progression", "Deer_Mode", "Deer_Mode_Level_4", "Start Level4"},
       R"({"Progression":{"Deer_Mode":{"Deer_Mode_Level_4":"Start Level4"}}})"},
      {{}, ""},
  };
  for (const auto& [data, text] : cases) EXPECT_EQ(AppMatricaEvents::GetJsonFromParams(data), text);
  // The builder starts afresh on each call.
  AppMatricaEvents::GetJsonFromParams({"a", "b"});
  EXPECT_EQ(AppMatricaEvents::GetJsonFromParams({"c"}), R"("c")");
}

// Both kinds of event go out under the one name GameEvents; the first list entry, Design or
// Progression, is what tells them apart. Each report is followed by its own flush.
TEST_F(AppMatricaEventsTest, DesignAndProgressionEventsReportGameEventsThenFlush) {
  AppMatricaEvents::Log_Design_Event({"Design", "Selected_Level", "3"});
  AppMatricaEvents::Log_Progression_Event({"Progression", "Complete_Level_2", "Complete"});
  EXPECT_EQ(appMetrica->events,
            (std::vector<json>{ReportedEvent("GameEvents", R"({"Design":{"Selected_Level":"3"}})"), kFlush,
                               ReportedEvent("GameEvents", R"({"Progression":{"Complete_Level_2":"Complete"}})"), kFlush}));
}

// An empty list yields no text, so the report is left out, but the flush does not depend on it.
// Two calls therefore leave two flushes and nothing else.
TEST_F(AppMatricaEventsTest, EmptyListReportsNothingButStillFlushes) {
  AppMatricaEvents::Log_Design_Event({});
  AppMatricaEvents::Log_Progression_Event({});
  EXPECT_EQ(appMetrica->events, (std::vector<json>{kFlush, kFlush}));
}

// The event name comes from the type argument instead of being fixed to GameEvents. With an empty
// list this call leaves no trace at all, since it has no flush either.
TEST_F(AppMatricaEventsTest, CustomEventIsNamedAfterItsTypeAndIsNotFlushed) {
  AppMatricaEvents::ReportCustomEvent(Type::Extra, {"Design", "x"});
  AppMatricaEvents::ReportCustomEvent(Type::GameEvents, {});
  EXPECT_EQ(appMetrica->events, (std::vector<json>{ReportedEvent("Extra", R"({"Design":"x"})")}));
}

// The format's name becomes the key and the placement label the value, in one flat object under
// the event name Ads_Placements.
TEST_F(AppMatricaEventsTest, AdPlacementEventNamesTheFormatAndTheLabel) {
  AppMatricaEvents::Log_AppMatrica_Ad_Event(Format::Max_Interstitial, "MainMenuPlay_Interstitial");
  EXPECT_EQ(appMetrica->events,
            (std::vector<json>{ReportedEvent("Ads_Placements", R"({"Max_Interstitial":"MainMenuPlay_Interstitial"})"), kFlush}));
}

TEST_F(AppMatricaEventsTest, QuotesBackslashesAndControlCharactersAreEscaped) {
  // Regression: inserted as they were, these broke the attribute JSON.
  const std::string nasty = "say \"hi\"\\ \n";
  // The same string serves as key and as value, because both positions have to be escaped.
  std::string nested = AppMatricaEvents::GetJsonFromParams({"Design", nasty, nasty});
  EXPECT_EQ(nested, R"({"Design":{"say \"hi\"\\ \n":"say \"hi\"\\ \n"}})");
  // The exact text pins the form of the escapes; parsing it back proves that the original
  // characters are recovered.
  EXPECT_EQ(json::parse(nested), (json{{"Design", {{nasty, nasty}}}}));

  // The ad event is checked separately with a quote in its label, to cover that call's own output
  // as well as the nested builder.
  AppMatricaEvents::Log_AppMatrica_Ad_Event(Format::AppOpen, "a\"b");
  // The report and its flush make two events. The check is fatal because the next line indexes the
  // first one.
  ASSERT_EQ(appMetrica->events.size(), 2u);
  const std::string text = appMetrica->events[0]["json"];
  EXPECT_EQ(text, R"({"AppOpen":"a\"b"})");
  EXPECT_EQ(json::parse(text), (json{{"AppOpen", "a\"b"}}));
}

// The counterpart of the escaping test: text that needs no escape must come out byte for byte, or
// the names already used in reports would change.
TEST_F(AppMatricaEventsTest, TheGamesOwnNamesAndLabelsPassUnchanged) {
  // Every printable ASCII character but the quote and the backslash, then names the game sends.
  std::string printable;
  // Runs from space (32) to tilde (126). That is 95 characters, or 93 without the quote and the
  // backslash.
  for (char c = ' '; c <= '~'; ++c)
    if (c != '"' && c != '\\') printable += c;
  const std::string names[] = {printable,
                               "MainMenuPlay_Interstitial",
                               "OnPause_AppOpen_Ad",
                               "Direct_Max_Rewarded",
                               "AutoAdInterstitial",
                               "GameCompleteRestart_Interstitial",
                               "Start Level4",
                               "Virtual Currency_0_Shop Purchase_1_Item Name_Shop_Pack2",
                               "USD_0_IAP Purchase__Item Id_3_Item Name_Remove_Ads",
                               "VirtualCurrency_500_Reward Type_unlock_Gun_by_coin_",
                               "GA Is Working Properly"};
  for (const std::string& name : names) {
    EXPECT_EQ(AppMatricaEvents::GetJsonFromParams({"Design", name}), "{\"Design\":\"" + name + "\"}");
    // Empties the record so that events[0] below belongs to this name and not to an earlier round
    // of the loop.
    appMetrica->events.clear();
    AppMatricaEvents::Log_AppMatrica_Ad_Event(Format::Admob_Rewarded, name);
    EXPECT_EQ(appMetrica->events[0]["json"], "{\"Admob_Rewarded\":\"" + name + "\"}");
  }
}

// The names are part of what is reported, so each enumerator is compared with its literal text.
TEST_F(AppMatricaEventsTest, EnumerationNamesAreWrittenAsText) {
  const std::pair<Format, const char*> formats[] = {
      {Format::Admob_Banner, "Admob_Banner"},     {Format::Max_Banner, "Max_Banner"},
      {Format::Admob_SquareBanner, "Admob_SquareBanner"}, {Format::Max_MREC, "Max_MREC"},
      {Format::Admob_Interstitial, "Admob_Interstitial"}, {Format::Max_Interstitial, "Max_Interstitial"},
      {Format::Admob_Rewarded, "Admob_Rewarded"}, {Format::Max_Rewarded, "Max_Rewarded"},
      {Format::AppOpen, "AppOpen"},
  };
  for (const auto& [f, name] : formats) EXPECT_EQ(AppMatricaEvents::Name(f), name);
  // Nine formats are listed and the last has the value 8, so inserting one before it would shift
  // the number and fail here.
  EXPECT_EQ(static_cast<int>(Format::AppOpen), 8);
  EXPECT_EQ(AppMatricaEvents::Name(Type::Extra), "Extra");
  EXPECT_EQ(AppMatricaEvents::Name(Type::GameEvents), "GameEvents");
}

// The argument is a pointer, so a list that does not exist and one without entries are both
// accepted and treated alike.
TEST_F(AppMatricaEventsTest, IsNullOrEmpty) {
  std::vector<std::string> empty, one{"a"};
  EXPECT_TRUE(AppMatricaEvents::IsNullOrEmpty(nullptr));
  EXPECT_TRUE(AppMatricaEvents::IsNullOrEmpty(&empty));
  EXPECT_FALSE(AppMatricaEvents::IsNullOrEmpty(&one));
}

// With no service registered the calls must return quietly. The fake is still held by the fixture,
// and its empty list shows that no old registration was used.
TEST_F(AppMatricaEventsTest, MissingServiceIsSkipped) {
  Services::Reset();
  AppMatricaEvents::Log_Design_Event({"Design", "Play_Button"});
  AppMatricaEvents::Log_AppMatrica_Ad_Event(Format::Max_Banner, "GamePlay_Banner");
  EXPECT_TRUE(appMetrica->events.empty());
}

}  // namespace
}  // namespace hunt
