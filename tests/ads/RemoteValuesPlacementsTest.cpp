// RemoteValues: which network each placement family picks, with which position and size, and the ad
// placement event it logs.
#include <gmock/gmock.h>

#include "ads/CurrencyManager.h"
#include "ads/RemoteValuesFixture.h"
#include "ads/ShowLoagingAds.h"
#include "platform/core/Reflection.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"

namespace hunt::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Json = nlohmann::json;

// ---- The text mappings (position codes: AdMob 0 top .. 5 bottom-right; MAX 0 top-left .. 8 bottom-right) ----

TEST_F(RemoteValuesTest, PositionTextsMapToTheNetworksCodes) {
  // One row gives the codes expected from four mappings of the same text. Unknown texts fall back
  // to AdMob 0 and MAX 1 for banners, and to AdMob 2 and MAX 0 for square banners. "CenterLeft" is
  // known only to the MAX square mapping, which gives 4. "topleft" shows that case matters: its
  // banner codes are the fallback 0 and 1, not the 2 and 0 of "TopLeft".
  struct Case {
    const char* text;
    int admobBanner, maxBanner, admobSquare, maxSquare;
  } cases[] = {
      {"TopCenter", 0, 1, 2, 0},   {"TopLeft", 2, 0, 2, 0},       {"TopRight", 3, 2, 3, 2},
      {"BottomCenter", 1, 7, 2, 0}, {"BottomLeft", 4, 6, 4, 6},   {"BottomRight", 5, 8, 5, 8},
      {"CenterLeft", 0, 1, 2, 4},  {"CenterRight", 0, 1, 2, 5},  {"topleft", 0, 1, 2, 0},
      {"", 0, 1, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The two banner mappings store their result in fields of rv, whereas the square ones are
    // static and return it. The fields keep their value until the next call, so they are read
    // within the same pass.
    rv->Admob_BannerPositon(c.text);
    rv->Max_BannerPositon(c.text);
    EXPECT_EQ(rv->Banner_adPosition, c.admobBanner);
    EXPECT_EQ(rv->MaxBannerPosition, c.maxBanner);
    EXPECT_EQ(RemoteValues::AdmobSquareBannerPosition(c.text), c.admobSquare);
    EXPECT_EQ(RemoteValues::MaxSquareBannerPosition(c.text), c.maxSquare);
  }
}

TEST_F(RemoteValuesTest, SizeTextsMapToAdmobBannerSizes) {
  struct Case {
    const char* text;
    AdMobAdSize size;
  } cases[] = {{"Banner", AdMobAdSize::Banner},
               {"Adaptive", AdMobAdSize::AdaptiveLandscape},
               {"Smart", AdMobAdSize::SmartBanner},
               {"adaptive", AdMobAdSize::Banner},
               {"", AdMobAdSize::Banner}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The field starts from a size that no row expects. A mapping that ignored an unknown text,
    // instead of writing Banner, would leave MediumRectangle behind and fail here.
    rv->Banner_adSize = AdMobAdSize::MediumRectangle;
    rv->Admob_BannerSize(c.text);
    EXPECT_EQ(rv->Banner_adSize, c.size);
  }
}

// ---- Banners ----

TEST_F(RemoteValuesTest, BannerShowsGoByNameAndMemoryCheck) {
  // The four records cover a named MAX banner, an unknown network, an AdMob banner and one that is
  // switched off. Both the recorded MAX calls and the logged events are compared as whole ordered
  // lists, so an unwanted call from the switched-off record would show up.
  Apply(Json::parse(R"({"Banner":{)"
                    R"("GamePlay_Banner":{"AdStatus":true,"AdType":"MAX","AdSize":"Banner","BannerPosition":"BottomLeft"},)"
                    R"("PauseMenu_Banner":{"AdStatus":true,"AdType":"Unity","BannerPosition":"BottomLeft"},)"
                    R"("GameComplete_Banner":{"AdStatus":true,"AdType":"Admob","AdSize":"Adaptive","BannerPosition":"BottomCenter"},)"
                    R"("GameFail_Banner":{"AdStatus":false,"AdType":"Admob"}}})"));
  const std::string id = max->BannerAdUnitId;
  rv->Show_GamePlay_Banner_Ad();
  // Code 6 is bottom-left for MAX, taken from the record. It is read before the next show, which
  // overwrites the field.
  EXPECT_EQ(rv->MaxBannerPosition, 6);
  rv->Show_PauseMenu_Banner_Ad();  // an unknown network: MAX at top centre
  rv->Show_GameFail_Banner_Ad();   // off: nothing at all
  // The second show ignores its record's "BottomLeft" and goes to TopCenter, and it is the only
  // one of the two that sends the adaptive_banner extra. The switched-off banner adds nothing to
  // the list.
  EXPECT_THAT(maxClient->calls, ElementsAre("move banner " + id + " BottomLeft", "show banner " + id,
                                            "move banner " + id + " TopCenter", "extra banner " + id + " adaptive_banner=true",
                                            "show banner " + id));
  rv->Show_GameComplete_Banner_Ad();
  // The banner is looked up by size, so finding exactly one proves that "Adaptive" reached AdMob
  // as AdaptiveLandscape. The fatal size check protects the index below.
  auto banners = admobClient->Banners(AdMobAdSize::AdaptiveLandscape);
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0]->position(), AdMobPosition::Bottom);
  EXPECT_THAT(AdEvents(), ElementsAre("Max_Banner:GamePlay_Banner", "Max_Banner:PauseMenu_Banner",
                                      "Admob_Banner:GameComplete_Banner"));
}

TEST_F(RemoteValuesTest, FailedMemoryCheckShowsAdmobBannersWhileTheHideGoesToMax) {
  Apply(Json::parse(R"({"Banner":{"MainMenuScreen_Banner":{"AdStatus":true,"AdType":"MAX","AdSize":"Smart",)"
                    R"("BannerPosition":"TopRight"}}})"));
  // The record names MAX, so an AdMob banner can only come from the failed memory check. It still
  // takes the record's size and position, Smart and TopRight, and the event names AdMob, the
  // network actually used.
  ram->Ram_Ok = false;
  rv->Show_MainMenuScreen_Banner_Ad();
  auto banners = admobClient->Banners(AdMobAdSize::SmartBanner);
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0]->position(), AdMobPosition::TopRight);
  EXPECT_THAT(AdEvents(), ElementsAre("Admob_Banner:MainMenuScreen_Banner"));
  EXPECT_THAT(maxClient->calls, IsEmpty());

  rv->Hide_MainMenuScreen_Banner_Ad();
  EXPECT_THAT(maxClient->calls, ElementsAre("hide banner " + max->BannerAdUnitId));
  EXPECT_EQ(banners[0]->hides, 0);
  EXPECT_EQ(AdEvents().size(), 1u);  // hides log nothing
}

TEST_F(RemoteValuesTest, SquareBannersMapPositionsPerNetworkAndTheExitPanelIsQuietForUnknownNames) {
  // The JSON key is spelled "SqaureBannerPosition" and has to stay that way, since the positions
  // are read under that name.
  Apply(Json::parse(R"({"SquareBanner":{)"
                    R"("LoadingScreen_SquareBanner":{"AdStatus":true,"AdType":"MAX","SqaureBannerPosition":"CenterRight"},)"
                    R"("ExitPanel_SquareBanner":{"AdStatus":true,"AdType":"Other","SqaureBannerPosition":"BottomRight"},)"
                    R"("Gameplay_SquareBanner":{"AdStatus":true,"AdType":"Admob","SqaureBannerPosition":"CenterLeft"}}})"));
  const std::string id = max->MRecAdUnitId;
  rv->Show_LoadingScreen_SquareBanner_Ad();
  rv->Show_ExitPanel_SquareBanner_Ad();
  rv->Show_Gameplay_SquareBanner_Ad();
  // The exit panel's "Other" still leads to a MAX square, but at TopLeft instead of its record's
  // BottomRight. Unlike an ordinary banner with an unknown network, it logs no event, so the event
  // list below has two entries for three shows.
  EXPECT_THAT(maxClient->calls, ElementsAre("move mrec " + id + " CenterRight", "show mrec " + id,
                                            "move mrec " + id + " TopLeft", "show mrec " + id));
  auto squares = admobClient->Banners(AdMobAdSize::MediumRectangle);
  ASSERT_EQ(squares.size(), 1u);
  EXPECT_EQ(squares[0]->position(), AdMobPosition::TopLeft);  // "CenterLeft" is not an AdMob square position
  EXPECT_THAT(AdEvents(), ElementsAre("Max_MREC:LoadingScreen_SquareBanner", "Admob_SquareBanner:Gameplay_SquareBanner"));

  maxClient->calls.clear();
  // Each hide follows the network in its record: "Admob" reaches the AdMob square, and the unknown
  // name goes to MAX, just as its show did.
  rv->Hide_Gameplay_SquareBanner_Ad();
  rv->Hide_ExitPanel_SquareBanner_Ad();
  EXPECT_EQ(squares[0]->hides, 1);
  EXPECT_THAT(maxClient->calls, ElementsAre("hide mrec " + id));

  appMetrica->events.clear();
  // The call goes through the LoadingScreen_SquareBanner record, hence MAX, and one call yields
  // two events.
  rv->ShowLoadingAd();  // the square banner's own event, then the loading event
  EXPECT_THAT(AdEvents(), ElementsAre("Max_MREC:LoadingScreen_SquareBanner", "Max_MREC:Loading_SquareBanner"));
}

// ---- Interstitials, restart interstitials, rewarded videos ----

TEST_F(RemoteValuesTest, InterstitialFamiliesPickTheirNetwork) {
  // Restart interstitials read their records from the "Rewarded" group, not from "Interstitial",
  // which is why this document fills both.
  Apply(Json::parse(R"({"Interstitial":{)"
                    R"("GameOverScreen_Interstitial":{"AdStatus":true,"AdType":"Admob"},)"
                    R"("ExitButton_Interstitial":{"AdStatus":true,"AdType":"Unknown"},)"
                    R"("PauseHome_Interstitial":{"AdStatus":false,"AdType":"MAX"}},)"
                    R"("Rewarded":{"PauseRestart_Rewarded":{"AdStatus":true,"AdType":"TimerAd"},)"
                    R"("GameCompleteRestart_Rewarded":{"AdStatus":true,"AdType":"Admob"}}})"));
  ArmInterstitials();
  rv->GameOverStart_Interstitial_Ad();  // record "GameOverScreen_Interstitial", its own label
  EXPECT_EQ(AdmobInterstitialShows(), 1);
  rv->ExitButton_Interstitial_Ad();
  rv->PauseHome_Interstitial_Ad();
  // The count covers both calls above: the unknown network falls to MAX and gives the one show,
  // and the switched-off PauseHome adds none.
  EXPECT_EQ(maxClient->interstitialShows, 1);
  maxClient->interstitialReady = true;
  rv->PauseRestart_Interstitial_Ad();  // restart interstitials know no "TimerAd": MAX
  EXPECT_EQ(maxClient->interstitialShows, 2);
  // The latest AdMob interstitial is reported as loaded again before the next AdMob request. The
  // helper sums shows over all AdMob interstitials, so the total reaches 2 whichever ad object was
  // shown.
  ArmInterstitials();
  rv->GameCompleteRestart_Interstitial_Ad();
  EXPECT_EQ(AdmobInterstitialShows(), 2);
  EXPECT_THAT(AdEvents(), ElementsAre("Admob_Interstitial:GameOverStart_Interstitial",
                                      "Max_Interstitial:ExitButton_Interstitial",
                                      "Max_Interstitial:PauseRestart_Interstitial",
                                      "Admob_Interstitial:GameCompleteRestart_Interstitial"));
}

TEST_F(RemoteValuesTest, FailedMemoryCheckSendsTimerAdInterstitialsToAdmobWithTheirEvent) {
  Apply(Json::parse(R"({"Interstitial":{"LevelSelection_Interstitial":{"AdStatus":true,"AdType":"TimerAd"}}})"));
  // Both networks are made ready, so the zero MAX shows below come from the choice of network and
  // not from a missing ad.
  ArmInterstitials();
  ram->Ram_Ok = false;
  rv->admobAdShow = false;  // the timer would pick MAX
  rv->LevelSelection_Interstitial_Ad();
  EXPECT_EQ(AdmobInterstitialShows(), 1);
  EXPECT_EQ(maxClient->interstitialShows, 0);
  EXPECT_THAT(AdEvents(), ElementsAre("Admob_Interstitial:LevelSelection_Interstitial"));
}

TEST_F(RemoteValuesTest, RewardedPlacementsHandTheCallbackToTheChosenNetworkOrDropIt) {
  Apply(Json::parse(R"({"Rewarded":{"UnlockMission_Rewarded":{"AdStatus":true,"AdType":"MAX"},)"
                    R"("TryCarVideo_Rewarded":{"AdStatus":true,"AdType":"Admob"},)"
                    R"("Revive_Rewarded":{"AdStatus":false,"AdType":"MAX"}}})"));
  // Each callback adds a different amount, so the total tells which ones ran: 1 after the MAX
  // video, then 11 after the AdMob one. A wrongly run Revive callback would add 100.
  int paid = 0;
  maxClient->rewardedReady = true;
  rv->UnlockMission_Rewarded_Ad([&] { paid += 1; });
  EXPECT_EQ(maxClient->rewardedShows, 1);
  // Showing the video pays nothing by itself; the callback belongs to the reward report. A frame
  // passes before the total is read.
  maxClient->FireReceivedReward(max->RewardedAdUnitId);
  Frame();
  EXPECT_EQ(paid, 1);

  rv->Revive_Rewarded_Ad([&] { paid += 100; });  // off: no video, the callback never runs
  EXPECT_EQ(maxClient->rewardedShows, 1);

  rv->TryCarVideo_Rewarded_Ad([&] { paid += 10; });
  auto video = admobClient->Last(AdMobFormat::Rewarded);
  ASSERT_TRUE(video);
  video->FireEarnedReward(1);
  Frame();
  EXPECT_EQ(paid, 11);
  EXPECT_THAT(AdEvents(), ElementsAre("Max_Rewarded:UnlockMission_Rewarded", "Admob_Rewarded:TryCarVideo_Rewarded"));
}

TEST_F(RemoteValuesTest, TheMaxTestRewardCreditsTenToTotalEarning) {
  // An empty document is enough, because this direct call does not depend on a placement record.
  Apply(Json::object());
  CurrencyManager& currency = GameObject::Create("Currency").AddComponent<CurrencyManager>();
  PlayerPrefs::SetInt(keys::kTotalEarning, 5);
  maxClient->rewardedReady = true;
  rv->TestRewardedCallMAX();
  maxClient->FireReceivedReward(max->RewardedAdUnitId);
  Frame();
  // The starting 5 plus the reward of 10 gives 15, both in the stored value and in the text of the
  // currency display.
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kTotalEarning), 15);
  EXPECT_EQ(currency.CurrencyText, "15");
  EXPECT_THAT(AdEvents(), ElementsAre("Max_Rewarded:Direct_Max_Rewarded"));
  // The fixture's TearDown resets the Instance pointers of its own components but not this one, so
  // the test clears it itself.
  CurrencyManager::Instance = nullptr;
}

// ---- App-open ads ----

TEST_F(RemoteValuesTest, AppOpenWithMaxShowsTheAdmobAdAndLogsNothing) {
  Apply(Json::parse(R"({"AppOpen":{"RateUs_AppOpen":{"AdStatus":true,"AdType":"MAX"},)"
                    R"("MoreGames_AppOpen":{"AdStatus":true,"AdType":"Admob"}}})"));
  // Applying the document has already led to an app-open load request. The test completes the
  // first one by hand, and the fatal check keeps index 0 valid.
  ASSERT_FALSE(admobClient->appOpenLoads.empty());
  auto ad = admobClient->CompleteAppOpenLoad(0);
  Frame();
  ASSERT_TRUE(ad);
  rv->RateUs_AppOpen_Ad();
  // A "MAX" record still shows the AdMob ad, here once, but leaves the event list empty. Only the
  // "Admob" record below logs, and its label keeps the "_Ad" ending.
  EXPECT_EQ(ad->shows, 1);
  EXPECT_THAT(AdEvents(), IsEmpty());
  rv->MoreGames_AppOpen_Ad();
  EXPECT_THAT(AdEvents(), ElementsAre("AppOpen:MoreGames_AppOpen_Ad"));
}

TEST_F(RemoteValuesTest, AppOpenFromBackgroundOnlyForAnAdmobOnPauseRecord) {
  // Only a record that is on and spelled exactly "Admob" answers true; the lower-case "admob" row
  // answers false.
  struct Case {
    bool on;
    const char* type;
    bool answer;
  } cases[] = {{true, "Admob", true}, {true, "MAX", false}, {false, "Admob", false}, {true, "admob", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    appMetrica->events.clear();
    // The record is written straight into the loaded values, with no fetch, so the events are
    // cleared by hand for each row.
    rv->LoadRemoteValues.AppOpen.OnPause_AppOpen = {{c.on, c.type}};
    // The question has a side effect: a true answer also logs the AppOpen_FromBackGround event,
    // and a false one logs nothing.
    EXPECT_EQ(rv->AppOpenFromBackGroundStatus(), c.answer);
    if (c.answer) EXPECT_THAT(AdEvents(), ElementsAre("AppOpen:AppOpen_FromBackGround"));
    else EXPECT_THAT(AdEvents(), IsEmpty());
  }
}

// ---- Removed ads ----

TEST_F(RemoteValuesTest, RemovedAdsShowNothingYetEveryPlacementStillLogsItsEvent) {
  // The fallback document supplies the records, and its choice of networks shows in the expected
  // events. Ads are armed before the remove-ads key is set, so nothing can be missing merely
  // because no ad was loaded.
  Apply(RemoteConfigRecords::FallbackDocument());
  ArmInterstitials();
  maxClient->calls.clear();
  // The count is taken after arming, so an ad requested by one of the four placements, even if
  // never shown, would make the last check fail.
  const std::size_t adsBefore = admobClient->created.size();
  PlayerPrefs::SetInt(keys::kRemoveAds, 1);
  rv->Show_GamePlay_Banner_Ad();
  rv->Show_ExitPanel_SquareBanner_Ad();
  rv->MainMenuPlay_Interstitial_Ad();
  rv->OnPause_AppOpen_Ad();
  EXPECT_THAT(AdEvents(), ElementsAre("Max_Banner:GamePlay_Banner", "Admob_SquareBanner:ExitPanel_SquareBanner",
                                      "Max_Interstitial:MainMenuPlay_Interstitial", "AppOpen:OnPause_AppOpen_Ad"));
  EXPECT_THAT(maxClient->calls, IsEmpty());
  EXPECT_EQ(maxClient->interstitialShows, 0);
  EXPECT_EQ(AdmobInterstitialShows(), 0);
  EXPECT_EQ(admobClient->created.size(), adsBefore);
}

// ---- Direct banners ----

TEST_F(RemoteValuesTest, DirectBannersUseFixedCodesWithoutARecord) {
  Apply(Json::object());
  const std::string id = max->BannerAdUnitId;
  // The position is built into the method, so it also reaches spots that the banner text mapping
  // does not know: "CenterRight" as a text would end up at top centre.
  rv->Show_MAX_Banner_CenterRight();
  rv->Show_MAX_Banner_BottomLeft();
  rv->Hide_MAX_Banner();
  EXPECT_THAT(maxClient->calls, ElementsAre("move banner " + id + " CenterRight", "show banner " + id,
                                            "move banner " + id + " BottomLeft", "show banner " + id,
                                            "hide banner " + id));
  rv->Show_Admob_Banner_Bottom_Right();
  auto banners = admobClient->Banners(AdMobAdSize::Banner);
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0]->position(), AdMobPosition::BottomRight);
  rv->Hide_Admob_Banner();
  EXPECT_EQ(banners[0]->hides, 1);
  // Direct shows share one label and differ only by network. Three shows give three events, and
  // the two hides give none.
  EXPECT_THAT(AdEvents(), ElementsAre("Max_Banner:Direct_Banner", "Max_Banner:Direct_Banner", "Admob_Banner:Direct_Banner"));
}

// ---- The loading panel's square banner ----

TEST_F(RemoteValuesTest, ALoadingPanelShowsTheLoadingSquareBannerWhileItIsShown) {
  Apply(Json::parse(R"({"SquareBanner":{"LoadingScreen_SquareBanner":{"AdStatus":true,"AdType":"MAX",)"
                    R"("SqaureBannerPosition":"BottomRight"}}})"));
  const std::string id = max->MRecAdUnitId;
  GameObject& panel = GameObject::Create("LoadingPanel");
  // The panel is already active, so adding the component shows the banner at once. Switching off
  // hides it and switching on shows it again: 2 + 1 + 2 = 5 calls.
  panel.AddComponent<ShowLoagingAds>();
  panel.SetActive(false);
  panel.SetActive(true);
  EXPECT_THAT(maxClient->calls, ElementsAre("move mrec " + id + " BottomRight", "show mrec " + id,
                                            "hide mrec " + id, "move mrec " + id + " BottomRight",
                                            "show mrec " + id));
  // There is one event per show. ShowLoadingAd would have added a "Loading_SquareBanner" event to
  // each.
  EXPECT_THAT(AdEvents(), ElementsAre("Max_MREC:LoadingScreen_SquareBanner", "Max_MREC:LoadingScreen_SquareBanner"));
  // This also destroys the two network controllers, which are children of the same object, so rv,
  // admob and max must not be used after the frame below. The MAX id was copied into a string
  // beforehand.
  GameObject::Destroy(&rv->gameObject());
  Frame();
  panel.SetActive(false);  // the dispatcher is gone: nothing to ask, no crash
  EXPECT_EQ(maxClient->calls.size(), 5u);
}

// ---- What the driver reaches ----

TEST_F(RemoteValuesTest, TheDriverReachesFieldsRecordsAndRewardedPlacements) {
  Apply(Json::parse(R"({"Rewarded":{"Revive_Rewarded":{"AdStatus":true,"AdType":"MAX"}}})"));
  const TypeInfo* type = Reflection::Find("RemoteValues");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->instance(), rv);
  EXPECT_EQ(type->FindField("timeToComplete")->get(*rv), Json(rv->timeToComplete));
  EXPECT_EQ(type->FindField("LoadRemoteValues")->get(*rv)["Rewarded"]["Revive_Rewarded"]["AdType"], "MAX");
  // An empty result means the value was accepted, and other text means it was refused, as with the
  // number given for AdType below. The JSON may name a single member of one record.
  EXPECT_EQ(type->FindField("LoadRemoteValues")->set(*rv, Json::parse(R"({"Rewarded":{"Revive_Rewarded":{"AdType":"Admob"}}})")),
            "");
  EXPECT_EQ(rv->LoadRemoteValues.Rewarded.Revive_Rewarded.AdType, "Admob");
  EXPECT_NE(type->FindField("LoadRemoteValues")->set(*rv, Json::parse(R"({"Rewarded":{"Revive_Rewarded":{"AdType":1}}})")),
            "");

  // The count passed to FindOp leaves out the reward callback, which the driver's caller cannot
  // supply. The operation brings its own, and that one writes the log line checked below.
  const OpInfo* revive = type->FindOp("Revive_Rewarded_Ad", 0);
  ASSERT_NE(revive, nullptr);
  EXPECT_TRUE(revive->call(*rv, {}).ok);
  // The document said MAX, so an AdMob event proves that the placement uses the value set through
  // the field, and that the refused edit did not disturb it.
  EXPECT_THAT(AdEvents(), ElementsAre("Admob_Rewarded:Revive_Rewarded"));
  auto video = admobClient->Last(AdMobFormat::Rewarded);
  ASSERT_TRUE(video);
  video->FireEarnedReward(1);
  Frame();
  EXPECT_TRUE(Logged("Reward callback of Revive_Rewarded_Ad ran"));
  // Overloaded methods are told apart by their number of arguments, so the lookup needs both the
  // name and the count.
  EXPECT_NE(type->FindOp("LogLevelStart", 2), nullptr);
  EXPECT_NE(type->FindOp("LogLevelCompleteSuccessful", 4), nullptr);
}

}  // namespace
}  // namespace hunt::test
