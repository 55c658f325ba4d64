/*
 * Pins down how the remote ad configuration is turned from JSON into RemoteValuesLoad and back.
 * Read() lays a document over existing records and returns a report of what it could not use, and
 * Write() produces compact text in a fixed key order. That makes Write() a handy way to compare
 * whole records, and several tests match its result with one handwritten document.
 * FallbackRecords() and WriteBuiltInDefaults() are two separate sets of defaults with different
 * values, and both are covered.
 */
#include "ads/RemoteConfigRecords.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hunt::test {
namespace {

using ::testing::HasSubstr;

// The document served when the configuration has no "RemoteJsonValues": written out from the placement
// tables by hand (every key in document order, placeholder ids), so that a key renamed or moved in the
// field tables shows up here.
constexpr const char* kFallbackDocument =
    R"({)"
    R"("AdIds":{)"
    R"("AdmobIds":{"AdmobBannerId1":"0001","AdmobBannerId2":"0002","AdmobBannerId3":"0003")"
    R"(,"AdmobSquareBannerId1":"0004","AdmobSquareBannerId2":"0005","AdmobSquareBannerId3":"0006")"
    R"(,"AdmobIntersitialId1":"0007","AdmobIntersitialId2":"0008","AdmobIntersitialId3":"0009")"
    R"(,"AdmobRewardedId1":"00010","AdmobRewardedId2":"00011","AdmobRewardedId3":"00012")"
    R"(,"AdmobAppOpenId":"00013"})"
    R"(,"MaxIds":{"MaxBannerId":"00017","MaxIntersitialId":"00018","MaxRewardedId":"00019")"
    R"(,"MaxMRecId":"00020"})"
    R"(})"
    R"(,"AppOpen":{)"
    R"("OnPause_AppOpen":{"AdStatus":true,"AdType":"Admob"})"
    R"(,"RateUs_AppOpen":{"AdStatus":true,"AdType":"Admob"})"
    R"(,"MoreGames_AppOpen":{"AdStatus":true,"AdType":"Admob"})"
    R"(,"CrossPromo_AppOpen":{"AdStatus":true,"AdType":"Admob"})"
    R"(,"PrivacyPolicy_AppOpen":{"AdStatus":true,"AdType":"Admob"})"
    R"(})"
    R"(,"Banner":{)"
    R"("PrivacyPolicy_Banner":{"AdStatus":true,"AdType":"MAX","AdSize":"Banner","BannerPosition":"TopLeft"})"
    R"(,"MainMenuScreen_Banner":{"AdStatus":true,"AdType":"MAX","AdSize":"Banner")"
    R"(,"BannerPosition":"TopLeft"})"
    R"(,"VehicleSelection_Banner":{"AdStatus":true,"AdType":"MAX","AdSize":"Banner")"
    R"(,"BannerPosition":"TopLeft"})"
    R"(,"ModeSelection_Banner":{"AdStatus":true,"AdType":"MAX","AdSize":"Banner")"
    R"(,"BannerPosition":"TopLeft"})"
    R"(,"LevelSelection_Banner":{"AdStatus":true,"AdType":"MAX","AdSize":"Banner")"
    R"(,"BannerPosition":"TopLeft"})"
    R"(,"IAPScreen_Banner":{"AdStatus":true,"AdType":"MAX","AdSize":"Banner","BannerPosition":"TopLeft"})"
    R"(,"GamePlay_Banner":{"AdStatus":true,"AdType":"MAX","AdSize":"Banner","BannerPosition":"TopLeft"})"
    R"(,"GameComplete_Banner":{"AdStatus":true,"AdType":"MAX","AdSize":"Banner","BannerPosition":"TopLeft"})"
    R"(,"GameFail_Banner":{"AdStatus":true,"AdType":"MAX","AdSize":"Banner","BannerPosition":"TopLeft"})"
    R"(,"GameTimeUp_Banner":{"AdStatus":true,"AdType":"MAX","AdSize":"Banner","BannerPosition":"TopLeft"})"
    R"(,"PauseMenu_Banner":{"AdStatus":true,"AdType":"MAX","AdSize":"Banner","BannerPosition":"TopLeft"})"
    R"(})"
    R"(,"SquareBanner":{)"
    R"("ExitPanel_SquareBanner":{"AdStatus":true,"AdType":"Admob","SqaureBannerPosition":"TopLeft"})"
    R"(,"LoadingScreen_SquareBanner":{"AdStatus":true,"AdType":"MAX","SqaureBannerPosition":"TopLeft"})"
    R"(,"Gameplay_SquareBanner":{"AdStatus":true,"AdType":"MAX","SqaureBannerPosition":"TopLeft"})"
    R"(})"
    R"(,"Interstitial":{)"
    R"("MainMenuPlay_Interstitial":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"PauseButton_Interstitial":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"PauseHome_Interstitial":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"GameOverScreen_Interstitial":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"GameOverHome_Interstitial":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"GarageSelection_Interstitial":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"ModeSelection_Interstitial":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"LevelSelection_Interstitial":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"EnvironmentSelection_Interstitial":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"CharacterSelection_Interstitial":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"Back_LevelToMode_Interstitial":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"Back_ModeToGarage_Interstitial":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"Back_GarageToMainMenu_Interstitial":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"ExitButton_Interstitial":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"GameOverNext_Interstitial":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"GameOverNextToGarage_Interstitial":{"AdStatus":true,"AdType":"MAX"})"
    R"(})"
    R"(,"Rewarded":{)"
    R"("ModeSelection3x_Rewarded":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"DailyReward2x_Rewarded":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"ShopPanelFreeCoins_Rewarded":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"UnlockMission_Rewarded":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"FuelGameplay_Rewarded":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"TimeGameplay_Rewarded":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"HealthGameplay_Rewarded":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"FreeCoinsVehicleSelection_Rewarded":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"TryCarVideo_Rewarded":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"UnlockTrialCar_Rewarded":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"SkipMissionGameFailed_Rewarded":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"MissionComplete2xReward_Rewarded":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"GameCompleteRestart_Rewarded":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"GameFailedRestart_Rewarded":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"PauseRestart_Rewarded":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"SkipMissionGamePlay_Rewarded":{"AdStatus":true,"AdType":"MAX"})"
    R"(,"Revive_Rewarded":{"AdStatus":true,"AdType":"MAX"})"
    R"(})"
    R"(,"AutoAd_Interstitial":{"AdStatus":true,"AdType":"Admob","AdShowTime":60})"
    R"(,"Other_Varibles":{"Check_Device_Internet":true,"Random_AdsTimer":35})"
    R"(})";

TEST(RemoteConfigRecords, FallbackDocumentIsTheCompactTextByteForByte) {
  // The served text and the written records are compared with the same constant, so a change to
  // the tables, the key order or the number format fails here. AdShowTime, for example, has to
  // come out as 60 and not 60.0.
  EXPECT_EQ(RemoteConfigRecords::FallbackDocument(), kFallbackDocument);
  EXPECT_EQ(RemoteConfigRecords::Write(RemoteConfigRecords::FallbackRecords()), kFallbackDocument);
}

TEST(RemoteConfigRecords, FallbackDocumentReadOverAnyRecordsGivesTheFallbackRecords) {
  RemoteValuesLoad records;
  // Two fields are moved away from the fallback values first. The document holds every key, so
  // reading it has to overwrite both, and whatever the records held before leaves no trace.
  records.Banner.GamePlay_Banner.AdSize = "Smart";
  records.AdIds.MaxIds.MaxMRecId = "0123456789abcdef";
  EXPECT_TRUE(RemoteConfigRecords::Read(kFallbackDocument, records).ok());
  EXPECT_EQ(RemoteConfigRecords::Write(records), kFallbackDocument);
}

TEST(RemoteConfigRecords, PresentKeysOverwriteAndAbsentKeysKeepTheirFieldsNestedRecordsIncluded) {
  RemoteValuesLoad records;
  // The inner braces fill the base part that holds the shared fields, which is why they can be
  // read directly as b.AdType and so on below.
  records.Banner.GamePlay_Banner = {{true, "MAX", "Smart", "BottomLeft"}};
  records.Banner.PauseMenu_Banner.AdType = "Admob";
  records.Other_Varibles = {true, 12};
  // Keys are missing at different depths: GamePlay_Banner has just its AdType, PauseMenu_Banner is
  // not mentioned, and Other_Varibles lacks Check_Device_Internet. Reading merges field by field,
  // so Random_AdsTimer goes from 12 to 7.5 while the flag beside it stays true. A key with no
  // matching field, such as "Unknown", is skipped and is not reported as a problem.
  const auto report = RemoteConfigRecords::Read(
      R"({"Banner":{"GamePlay_Banner":{"AdType":"Admob"}},"Other_Varibles":{"Random_AdsTimer":7.5},"Unknown":1})",
      records);
  EXPECT_TRUE(report.ok());
  const auto& b = records.Banner.GamePlay_Banner;
  EXPECT_TRUE(b.AdStatus);
  EXPECT_EQ(b.AdType, "Admob");
  EXPECT_EQ(b.AdSize, "Smart");
  EXPECT_EQ(b.BannerPosition, "BottomLeft");
  EXPECT_EQ(records.Banner.PauseMenu_Banner.AdType, "Admob");
  EXPECT_TRUE(records.Other_Varibles.Check_Device_Internet);
  EXPECT_FLOAT_EQ(records.Other_Varibles.Random_AdsTimer, 7.5f);
}

TEST(RemoteConfigRecords, AWrongTypedFieldKeepsItsWholeRecordAndNamesThePath) {
  RemoteValuesLoad records;
  // The starting values differ from those in the document, so a partly applied record would show:
  // AdType would turn from "MAX" into "Admob".
  records.Interstitial.PauseHome_Interstitial = {{false, "MAX"}};
  records.AutoAd_Interstitial = {true, "MAX", 60};
  // Three places have the wrong type: text for a boolean, text for a number and an array for an
  // object. The number is written as "90" to show that text is not converted even when it looks
  // numeric.
  const auto report = RemoteConfigRecords::Read(
      R"({"Interstitial":{"PauseHome_Interstitial":{"AdStatus":"yes","AdType":"Admob"},)"
      R"("ExitButton_Interstitial":{"AdStatus":true,"AdType":"Admob"}},)"
      R"("AutoAd_Interstitial":{"AdShowTime":"90"},"Rewarded":[1,2]})",
      records);
  // Type errors do not make the document unparsed: parsed stays true and each bad place adds one
  // entry to problems, so ok() and parsed answer different questions.
  EXPECT_TRUE(report.parsed);
  ASSERT_EQ(report.problems.size(), 3u);
  EXPECT_THAT(report.problems[0], HasSubstr("Interstitial.PauseHome_Interstitial.AdStatus must be a boolean, not string"));
  // In document order.
  EXPECT_THAT(report.problems[1], HasSubstr("Rewarded must be an object, not array"));
  // The input has AutoAd_Interstitial before Rewarded, but the report lists it last. Problems
  // follow the fixed order of the records, as Write() does, and not the order of keys in the text
  // received.
  EXPECT_THAT(report.problems[2], HasSubstr("AutoAd_Interstitial.AdShowTime must be a number, not string"));
  // Not half-written: the good "AdType" next to the bad "AdStatus" is not applied either.
  EXPECT_FALSE(records.Interstitial.PauseHome_Interstitial.AdStatus);
  EXPECT_EQ(records.Interstitial.PauseHome_Interstitial.AdType, "MAX");
  EXPECT_FLOAT_EQ(records.AutoAd_Interstitial.AdShowTime, 60);
  // Sound records of the same document are applied.
  EXPECT_TRUE(records.Interstitial.ExitButton_Interstitial.AdStatus);
  EXPECT_EQ(records.Interstitial.ExitButton_Interstitial.AdType, "Admob");
}

TEST(RemoteConfigRecords, TextThatIsNotAJsonObjectChangesNothing) {
  // The brackets balance, so this is well-formed JSON, and only its 50,000 levels of nesting can
  // be the reason to refuse it. It must end as an ordinary failed parse and not exhaust the stack.
  const std::string deep = "{\"Banner\": " + std::string(50000, '[') + std::string(50000, ']') + "}";
  // Besides broken or cut-off text, the list has valid JSON whose top level is an array, a string
  // or null. Those count as unparsed as well, with a single problem reported for the whole text.
  for (const std::string& text : {std::string(), std::string("{\"Banner\":"), std::string("not json"),
                                 std::string("[1,2,3]"), std::string("\"RemoteJsonValues\""), std::string("null"), deep}) {
    // Shortened because the deep case is over 100,000 characters long and would flood a failure
    // message.
    SCOPED_TRACE(text.substr(0, 40));
    // Starting from the fallback records lets one comparison with kFallbackDocument prove that no
    // field changed.
    RemoteValuesLoad records = RemoteConfigRecords::FallbackRecords();
    const auto report = RemoteConfigRecords::Read(text, records);
    EXPECT_FALSE(report.parsed);
    EXPECT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(RemoteConfigRecords::Write(records), kFallbackDocument);
  }
}

TEST(RemoteConfigRecords, NumbersReadIntoFloatsWhateverTheirForm) {
  RemoteValuesLoad records;
  // One value is a JSON integer and the other a fraction; both have to land in a float field
  // without a type error.
  EXPECT_TRUE(RemoteConfigRecords::Read(R"({"AutoAd_Interstitial":{"AdShowTime":45},"Other_Varibles":{"Random_AdsTimer":0.25}})",
                                        records)
                  .ok());
  EXPECT_FLOAT_EQ(records.AutoAd_Interstitial.AdShowTime, 45);
  EXPECT_FLOAT_EQ(records.Other_Varibles.Random_AdsTimer, 0.25f);
  // but not beyond a float's range: that record keeps its values
  const auto report = RemoteConfigRecords::Read(R"({"Other_Varibles":{"Check_Device_Internet":true,"Random_AdsTimer":1e300}})",
                                                records);
  ASSERT_EQ(report.problems.size(), 1u);
  // Compared as a whole, so the message must name both the field's path and the record that was
  // kept.
  EXPECT_EQ(report.problems[0],
            "Other_Varibles.Random_AdsTimer is out of range (record Other_Varibles kept as it was)");
  EXPECT_FALSE(records.Other_Varibles.Check_Device_Internet);
  EXPECT_FLOAT_EQ(records.Other_Varibles.Random_AdsTimer, 0.25f);
  // and are written back without a fraction only when they are whole
  EXPECT_THAT(RemoteConfigRecords::Write(records), HasSubstr(R"("Random_AdsTimer":0.25)"));
  EXPECT_THAT(RemoteConfigRecords::Write(records), HasSubstr(R"("AdShowTime":45})"));
}

TEST(RemoteConfigRecords, BuiltInDefaultsWritePlacementsOnlyAndOneBannerSize) {
  RemoteValuesLoad records;
  // These three values mark what WriteBuiltInDefaults() has to leave alone: the ad ids,
  // Other_Varibles and the size of GamePlay_Banner. A caller can therefore set them beforehand and
  // still have them after the call.
  records.AdIds.AdmobIds.AdmobAppOpenId = "scene-id";
  records.Other_Varibles = {true, 12};
  records.Banner.GamePlay_Banner.AdSize = "Smart";
  RemoteConfigRecords::WriteBuiltInDefaults(records);

  EXPECT_EQ(records.AdIds.AdmobIds.AdmobAppOpenId, "scene-id");
  EXPECT_FLOAT_EQ(records.Other_Varibles.Random_AdsTimer, 12);
  EXPECT_EQ(records.Banner.GamePlay_Banner.AdSize, "Smart");
  // PrivacyPolicy_Banner is the one checked here for a size being written. GamePlay_Banner gets
  // its type and position from the same call but keeps "Smart".
  EXPECT_EQ(records.Banner.PrivacyPolicy_Banner.AdSize, "Banner");
  EXPECT_EQ(records.Banner.GamePlay_Banner.AdType, "MAX");
  EXPECT_EQ(records.Banner.GamePlay_Banner.BannerPosition, "TopLeft");
  EXPECT_EQ(records.AppOpen.RateUs_AppOpen.AdType, "Admob");
  // Here the built-in defaults part from the fallback document, which has "Admob" for
  // ExitPanel_SquareBanner and AutoAd_Interstitial and switches Gameplay_SquareBanner on. The two
  // sets cannot be swapped for each other or merged without changing which ads are shown.
  EXPECT_EQ(records.SquareBanner.ExitPanel_SquareBanner.AdType, "MAX");
  EXPECT_FALSE(records.SquareBanner.Gameplay_SquareBanner.AdStatus);
  EXPECT_TRUE(records.SquareBanner.LoadingScreen_SquareBanner.AdStatus);
  EXPECT_TRUE(records.Interstitial.GameOverNextToGarage_Interstitial.AdStatus);
  EXPECT_EQ(records.Rewarded.Revive_Rewarded.AdType, "MAX");
  EXPECT_EQ(records.AutoAd_Interstitial.AdType, "MAX");
  // The show time is the same 60 in both sets of defaults; for this record just the ad type
  // differs.
  EXPECT_FLOAT_EQ(records.AutoAd_Interstitial.AdShowTime, 60);
}

}  // namespace
}  // namespace hunt::test
