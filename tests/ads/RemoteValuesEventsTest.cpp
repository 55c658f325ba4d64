// RemoteValues: the game events, fanned out to GameAnalytics, AppMetrica and Firebase, with the exact
// names the dashboards use.
#include <gmock/gmock.h>

#include "ads/RemoteValuesFixture.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Json = nlohmann::json;

// Checks the exact text that logging calls send to GameAnalytics, AppMetrica and Firebase. A test
// calls a Log method on rv, then reads back what the three recording doubles kept: GA() gives
// parsed objects, GameEvents() the raw AppMetrica text and FirebaseNames() the names alone. Member
// order is therefore irrelevant for GameAnalytics, while an AppMetrica string must match character
// for character. SetUp leaves Firebase ready and the recorders empty, so a test sees just the
// events of its own calls.
class RemoteValuesEventsTest : public RemoteValuesTest {
 protected:
  void SetUp() override {
    RemoteValuesTest::SetUp();
    // The base SetUp runs two frames, the second to deliver the dependency check's answer, so the
    // flag has to be set by now. If it is not, this fatal assertion skips the test body, which
    // would otherwise fail on its Firebase names for a start-up reason.
    ASSERT_TRUE(handler->firebaseInitialized);
    // The ElementsAre checks accept no extra entries, so anything recorded during start-up has to
    // go first.
    Clear();
  }
  // GameAnalytics entries without the "service" member.
  std::vector<Json> GA() const {
    std::vector<Json> out;
    // The loop variable is a copy, so erasing members leaves the recorder's own entries intact and
    // GA() can be called repeatedly in one test. Erasing an absent key does nothing.
    for (Json e : ga->events) {
      e.erase("service");
      e.erase("dropped");  // whether GameAnalytics would take the event is VendorRulesTest's matter
      out.push_back(e);
    }
    return out;
  }
};

// For level 4, GameAnalytics gets "Start_Level_4" but Firebase "Start_Level4". AppMetrica gets the
// mode as an outer key, "Deer_Mode_Level_4" as the inner key and "Start Level4", with a space, as
// the value.
TEST_F(RemoteValuesEventsTest, ModeLevelStartUsesEachServicesOwnSpelling) {
  rv->LogLevelStart("Deer_Mode", 4);
  EXPECT_THAT(GA(), ElementsAre(Json::parse(
                        R"({"type":"progression","status":"Start","progression01":"Mode_Deer_Mode_Start_Level_4"})")));
  EXPECT_THAT(GameEvents(), ElementsAre(R"({"Progression":{"Deer_Mode":{"Deer_Mode_Level_4":"Start Level4"}}})"));
  EXPECT_THAT(FirebaseNames(), ElementsAre("Mode_Deer_Mode_Start_Level4"));
}

TEST_F(RemoteValuesEventsTest, ModeAndSelectedLevelHasNoUnderscoreBeforeTheNumberInAppMetrica) {
  rv->LogModeNSelectedLevel("Deer_Mode", 2);
  EXPECT_THAT(GA(), ElementsAre(Json::parse(R"({"type":"design","eventId":"Mode_Deer_Mode_Selected_Level_2"})")));
  EXPECT_THAT(GameEvents(), ElementsAre(R"({"Design":{"Deer_Mode":"Selected_Level2"}})"));
  EXPECT_THAT(FirebaseNames(), ElementsAre("Mode_Deer_Mode_Selected_Level_2"));
}

// The joined string sent to AppMetrica and Firebase keeps both the space in "Reward Type" and the
// final underscore. GameAnalytics gets the same data as separate fields, with flow "Sink" and an
// empty itemId.
TEST_F(RemoteValuesEventsTest, RewardEventEndsWithAnUnderscore) {
  rv->LogRewardEvent(500, "unlock_Gun_by_coin");
  EXPECT_THAT(GA(), ElementsAre(Json::parse(R"({"type":"resource","flow":"Sink","currency":"VirtualCurrency",)"
                                            R"("amount":500,"itemType":"unlock_Gun_by_coin","itemId":""})")));
  EXPECT_THAT(GameEvents(),
              ElementsAre(R"({"ShopPurchase":"VirtualCurrency_500_Reward Type_unlock_Gun_by_coin_"})"));
  EXPECT_THAT(FirebaseNames(), ElementsAre("VirtualCurrency_500_Reward Type_unlock_Gun_by_coin_"));
}

// Each row holds one call and its expected form per service. The lambdas pick the overload through
// their arguments, as with LogLevelStart(5) against LogLevelStart("Deer_Mode", "Forest", 1). In
// the first row the score 120.9 arrives as 120: the fraction is cut off, not rounded.
TEST_F(RemoteValuesEventsTest, CatalogueNamesPerService) {
  struct Case {
    std::function<void(RemoteValues&)> log;
    std::string ga, appMetrica, firebase;  // firebase "" when the event skips Firebase
  } cases[] = {
      {[](RemoteValues& r) { r.LogLevelCompleteFailed("Deer_Mode", 3, 120.9f); },
       R"({"type":"progression","status":"Fail","progression01":"Mode_Deer_Mode_Failed_Level_3","score":120})",
       R"({"Progression":{"Deer_Mode":{"Deer_Mode_Level_3":"Fail Level3"}}})", "Mode_Deer_Mode_Failed_Level_3"},
      {[](RemoteValues& r) { r.LogLevelCompleteSuccessful("Deer_Mode", 7, 2500); },
       R"({"type":"progression","status":"Complete","progression01":"Mode_Deer_Mode_Complete_Level_7","score":2500})",
       R"({"Progression":{"Deer_Mode":{"Deer_Mode_Level_7":"Complete Level7"}}})", "Mode_Deer_Mode_Complete_Level_7"},
      {[](RemoteValues& r) { r.LogLevelStart(5); },
       R"({"type":"progression","status":"Start","progression01":"Start_Level_5"})",
       R"({"Progression":{"Start_Level_5":"Start"}})", "Start_Level_5"},
      {[](RemoteValues& r) { r.LogLevelStart("Deer_Mode", "Forest", 1); },
       R"({"type":"progression","status":"Start","progression01":"Mode_Deer_Mode_Env_Forest_Start_Level_1"})",
       R"({"Progression":{"Deer_Mode":{"Env_Forest":{"Forest_Deer_Mode_Level_1":"Start Level1"}}}})",
       "Mode_Deer_Mode_Env_Forest_Start_Level_1"},
      {[](RemoteValues& r) { r.LogSelectedLevel(3); }, R"({"type":"design","eventId":"Selected_Level_3"})",
       R"({"Design":{"Selected_Level":"3"}})", "Selected_Level_3"},
      {[](RemoteValues& r) { r.LogSelectedMode("Deer_Mode"); }, R"({"type":"design","eventId":"Selected_Mode_Deer_Mode"})",
       R"({"Design":{"Selected_Mode":"Deer_Mode"}})", "Selected_Mode_Deer_Mode"},
      {[](RemoteValues& r) { r.LogSelectedEnviornmentMode("Forest", "Deer_Mode"); },
       R"({"type":"design","eventId":"Selected_EnvForest_Mode_Deer_Mode"})",
       R"({"Design":{"Selected_EnvForest":"Mode_Deer_Mode"}})", "Selected_EnvForest_Mode_Deer_Mode"},
      {[](RemoteValues& r) { r.LogCustomEvent("Level_Skip"); }, R"({"type":"design","eventId":"Level_Skip"})",
       R"({"Design":"Level_Skip"})", "Level_Skip"},
      {[](RemoteValues& r) { r.LogWeapon_Selected(); }, R"({"type":"design","eventId":"Weapon_Selected"})",
       R"({"Design":"Weapon_Selected"})", "Weapon_Selected"},
      {[](RemoteValues& r) { r.LogTaskFailed("Hunt3", 40); },
       R"({"type":"progression","status":"Fail","progression01":"Hunt3","progression02":"40"})",
       R"({"Progression":{"Task_Fail":"Hunt3"}})", "Task_Fail_Hunt3"},
      {[](RemoteValues& r) { r.LogResourceEvent(true, 2.5f, "Reward"); },
       R"({"type":"resource","flow":"Source","currency":"Coins","amount":2.5,"itemType":"Reward","itemId":""})",
       R"({"Design":{"Source_Coins":"2.5"}})", "Source_Coins_2.5"},
      {[](RemoteValues& r) { r.LogIAPPurchaseEvent(0, "3", "Remove_Ads"); },
       R"({"type":"business","currency":"USD","amount":0,"itemType":"IAP Purchase","itemId":"3","cartType":"Remove_Ads"})",
       R"({"ShopPurchase":"USD_0_IAP Purchase__Item Id_3_Item Name_Remove_Ads"})",
       "USD_0_IAP Purchase__Item Id_3_Item Name_Remove_Ads"},
      {[](RemoteValues& r) { r.LogLevelStart_FTUX("Tutorial", 1); },
       R"({"type":"progression","status":"Start","progression01":"FTUX_Tutorial1"})",
       R"({"Progression":{"Start_FTUX":{"Tutorial":"1"}}})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ga);
    // Without this, the events of earlier rows would pile up and the one-element matches would
    // fail from the second row on.
    Clear();
    c.log(*rv);
    EXPECT_THAT(GA(), ElementsAre(Json::parse(c.ga)));
    EXPECT_THAT(GameEvents(), ElementsAre(c.appMetrica));
    // An empty firebase text demands that nothing was logged there, as in the LogLevelStart_FTUX
    // row; it does not mean the name goes unchecked.
    if (c.firebase.empty()) EXPECT_THAT(FirebaseNames(), IsEmpty());
    else EXPECT_THAT(FirebaseNames(), ElementsAre(c.firebase));
  }
}

TEST_F(RemoteValuesEventsTest, BeforeFirebaseIsReadyOnlyGameAnalyticsAndAppMetricaHearTheEvent) {
  // The flag is turned off after SetUp required it to be on, so the handler exists and only its
  // readiness differs. The Firebase event is replaced by a log line naming it, while the other two
  // services still get theirs.
  handler->firebaseInitialized = false;
  rv->LogGameStart();
  EXPECT_EQ(GA().size(), 1u);
  EXPECT_THAT(GameEvents(), ElementsAre(R"({"Design":"Game_Start"})"));
  EXPECT_THAT(FirebaseNames(), IsEmpty());
  EXPECT_TRUE(Logged("cannot Log FireBase Event: Game_Start .Because firebase is not initialized Yet."));
}

// Converting a NaN or an out-of-range float straight to int is undefined in C++, so the score has
// to be checked before the cast. NaN becomes 0, and 1e30 is held at the largest int.
TEST_F(RemoteValuesEventsTest, AScoreThatIsNoNumberIsSentAsZero) {
  rv->LogLevelCompleteFailed(2, std::numeric_limits<float>::quiet_NaN());
  rv->LogLevelCompleteSuccessful(2, 1e30f);
  // The size is asserted fatally because the next lines index entries 0 and 1.
  ASSERT_EQ(GA().size(), 2u);
  EXPECT_EQ(GA()[0]["score"], 0);
  EXPECT_EQ(GA()[1]["score"], std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace hunt::test
