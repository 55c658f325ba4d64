// RemoteValues: fetching and applying the configuration, the ad unit ids, the controllers' switch-on and
// the two ad timers.
#include <gmock/gmock.h>

#include <thread>

#include "ads/RemoteValuesFixture.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/store/PlayerPrefs.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Json = nlohmann::json;

// Counts the captured error lines. Peek leaves them in place, so a test can count first and read
// the text of the last line afterwards.
int ErrorLines() {
  int n = 0;
  for (const LogLine& l : Log::Peek()) n += l.level == LogLevel::Error;
  return n;
}

// Covers the life of the subscription: one handler and one fetch on waking, a second pair for a
// second instance, and the handler given back on destruction.
TEST_F(RemoteValuesTest, WakingSubscribesFetchesOnceAndBecomesTheInstance) {
  EXPECT_EQ(RemoteValues::Instance, rv);
  EXPECT_EQ(config->fetches, 1);
  EXPECT_EQ(config->handlers.size(), 1u);
  EXPECT_TRUE(Logged("Fetched Settings"));
  // First frame: GameAnalytics started and following MAX impressions.
  ASSERT_GE(ga->events.size(), 2u);
  EXPECT_EQ(ga->events[0]["type"], "init");
  EXPECT_EQ(ga->events[1]["type"], "impressionSubscription");
  EXPECT_EQ(ga->events[1]["source"], "MAX");

  // A second live instance fetches for itself but does not take the place.
  RemoteValues& second = GameObject::Create("Second").AddComponent<RemoteValues>();
  // The first instance keeps its place, yet the newcomer still does its own fetch, which takes the
  // count from 1 to 2.
  EXPECT_EQ(RemoteValues::Instance, rv);
  EXPECT_EQ(config->fetches, 2);
  // Destruction takes effect during the following Frame. Instance then becomes null even though
  // the second object is alive, so code that uses Instance has to allow for null.
  GameObject::Destroy(&rv->gameObject());
  Frame();
  EXPECT_EQ(RemoteValues::Instance, nullptr);
  EXPECT_EQ(config->handlers.size(), 1u);  // the dead one unsubscribed
  (void)second;
}

// Placements may be called before any configuration has arrived. They then work from the values
// set in the scene, while the disabled controllers keep every request from reaching a network
// client.
TEST_F(RemoteValuesTest, ControllersLoadNothingBeforeTheFirstApplication) {
  rv->LoadRemoteValues.Banner.GamePlay_Banner = {{true, "Admob", "Banner", "TopLeft"}};
  rv->LoadRemoteValues.Interstitial.PauseHome_Interstitial = {{true, "MAX"}};
  // Several seconds pass to show that waiting alone does not switch the controllers on; only an
  // application does.
  Advance(5);
  rv->Show_GamePlay_Banner_Ad();
  rv->PauseHome_Interstitial_Ad();
  EXPECT_FALSE(admob->enabled());
  EXPECT_FALSE(max->enabled());
  EXPECT_EQ(admobClient->initializeCalls, 0);
  EXPECT_EQ(maxClient->initializeCalls, 0);
  EXPECT_THAT(admobClient->created, IsEmpty());
  EXPECT_THAT(maxClient->calls, IsEmpty());
  // The placements acted on their scene values: they logged, but asked no network for anything.
  EXPECT_THAT(AdEvents(), ElementsAre("Admob_Banner:GamePlay_Banner", "Max_Interstitial:PauseHome_Interstitial"));
  EXPECT_FALSE(rv->timerStarted);

  // An empty object carries no settings, but it still counts as an application: it enables both
  // controllers, initializes each client once and starts both timers.
  Complete(ConfigOrigin::NewDownload, Json::object());
  EXPECT_TRUE(admob->enabled());
  EXPECT_TRUE(max->enabled());
  EXPECT_TRUE(rv->timerStarted);
  EXPECT_TRUE(rv->timerStartedAutoAd);
  EXPECT_EQ(admobClient->initializeCalls, 1);
  EXPECT_EQ(maxClient->initializeCalls, 1);
}

// With origin Default and no RemoteJsonValues key, the built-in defaults are followed by the
// fallback document, so the end state must equal that document whatever the scene held before.
TEST_F(RemoteValuesTest, DefaultOriginWithoutTheKeyEndsWithTheFallbackDocument) {
  // A scene value that differs from the fallback in its network, so the later "Admob" can only
  // have come from the defaults or the document.
  rv->LoadRemoteValues.SquareBanner.ExitPanel_SquareBanner = {{false, "MAX", "BottomRight"}};
  Complete(ConfigOrigin::Default);
  EXPECT_TRUE(Logged("Using Default Remote Values"));
  const RemoteValuesLoad& r = rv->LoadRemoteValues;
  EXPECT_TRUE(r.SquareBanner.Gameplay_SquareBanner.AdStatus);  // the document wins over the built-in "off"
  EXPECT_EQ(r.SquareBanner.ExitPanel_SquareBanner.AdType, "Admob");
  // Comparing the written text covers all the records at once; the single checks around it are
  // there to name the field when something differs.
  EXPECT_EQ(RemoteConfigRecords::Write(r), RemoteConfigRecords::FallbackDocument());
  EXPECT_FLOAT_EQ(rv->timeToComplete, 35);
  EXPECT_TRUE(rv->CheckInternet);
  EXPECT_TRUE(rv->AutoAdShow);
  EXPECT_FLOAT_EQ(rv->timeToCompleteAutoAd, 60);
  // The placeholder ids reached both controllers.
  EXPECT_EQ(admob->Admob_Banner_Ids, (std::vector<std::string>{"0001", "0002", "0003"}));
  EXPECT_EQ(admob->Admob_AppOpen_Id, "00013");
  EXPECT_EQ(max->MRecAdUnitId, "00020");
  EXPECT_TRUE(admob->enabled() && max->enabled());
}

// A cached document is laid over the current records. Fields it does not mention keep their scene
// values, so the two records set here are chosen to differ from the built-in defaults and would
// reveal it if those were applied.
TEST_F(RemoteValuesTest, CachedOriginAppliesTheCachedDocumentAndNeverTheBuiltInDefaults) {
  rv->LoadRemoteValues.Rewarded.Revive_Rewarded = {{false, "Admob"}};
  rv->LoadRemoteValues.SquareBanner.Gameplay_SquareBanner = {{true, "Admob", "TopRight"}};
  // The document names one field of one record. Everything else in LoadRemoteValues has to come
  // through untouched.
  Complete(ConfigOrigin::Cached, Json::parse(R"({"Banner":{"GamePlay_Banner":{"AdType":"Admob"}}})"));
  EXPECT_TRUE(Logged("Using Cached Remote Values"));
  EXPECT_FALSE(Logged("Using Default Remote Values"));
  const RemoteValuesLoad& r = rv->LoadRemoteValues;
  EXPECT_EQ(r.Banner.GamePlay_Banner.AdType, "Admob");
  EXPECT_FALSE(r.Rewarded.Revive_Rewarded.AdStatus);  // built-in defaults would have switched it on, "MAX"
  EXPECT_EQ(r.Rewarded.Revive_Rewarded.AdType, "Admob");
  EXPECT_EQ(r.SquareBanner.Gameplay_SquareBanner.SqaureBannerPosition, "TopRight");
  EXPECT_TRUE(admob->enabled() && max->enabled());
}

// Two applications in a row show that groups missing from the second document keep what the first
// one set.
TEST_F(RemoteValuesTest, ADocumentWithOnlyOtherVariblesChangesTheTimerAndTheSwitchAlone) {
  Complete(ConfigOrigin::NewDownload, Json::parse(R"({"Banner":{"PauseMenu_Banner":{"AdStatus":true}}})"));
  // The state is kept as text and read back into fresh records. Changing only Other_Varibles to
  // {true, 12} there gives the exact expected result, so a change to any other written field shows
  // up in the comparison.
  const std::string before = RemoteConfigRecords::Write(rv->LoadRemoteValues);
  Complete(ConfigOrigin::NewDownload,
           Json::parse(R"({"Other_Varibles":{"Check_Device_Internet":true,"Random_AdsTimer":12}})"));
  EXPECT_FLOAT_EQ(rv->timeToComplete, 12);
  EXPECT_TRUE(rv->CheckInternet);
  RemoteValuesLoad expected;
  ASSERT_TRUE(RemoteConfigRecords::Read(before, expected).ok());
  expected.Other_Varibles = {true, 12};
  EXPECT_EQ(RemoteConfigRecords::Write(rv->LoadRemoteValues), RemoteConfigRecords::Write(expected));
}

// TestAds guards only the AdMob ids: the three set here survive, while the MAX ids are replaced by
// the fallback's "00017" to "00020".
TEST_F(RemoteValuesTest, TestAdsKeepsTheAdmobIdsAndStillOverwritesTheMaxIds) {
  rv->TestAds = true;
  admob->Admob_Banner_Ids = {"a", "b", "c"};
  admob->Admob_Interstitial_Id = "scene-inter";
  admob->Admob_AppOpen_Id = "scene-open";
  Complete(ConfigOrigin::Default);
  EXPECT_EQ(admob->Admob_Banner_Ids, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(admob->Admob_Interstitial_Id, "scene-inter");
  EXPECT_EQ(admob->Admob_AppOpen_Id, "scene-open");
  EXPECT_EQ(max->BannerAdUnitId, "00017");
  EXPECT_EQ(max->InterstitialAdUnitId, "00018");
  EXPECT_EQ(max->RewardedAdUnitId, "00019");
  EXPECT_EQ(max->MRecAdUnitId, "00020");
}

// The fetch may complete on any thread, but its handler must touch the component only from the
// main loop. The result is therefore posted and picked up by the next Frame.
TEST_F(RemoteValuesTest, TheCompletionFromAWorkerThreadIsAppliedOnTheMainLoop) {
  config->configuration["RemoteJsonValues"] = Json::parse(R"({"Other_Varibles":{"Random_AdsTimer":7}})");
  std::thread worker([this] { config->CompleteFetch(ConfigOrigin::NewDownload); });
  // Joining before the check makes sure the completion has already been posted. A timer that is
  // still off then shows the hand-over at work, not a slow worker.
  worker.join();
  EXPECT_FALSE(rv->timerStarted);  // nothing touched from the worker
  Frame();
  EXPECT_TRUE(rv->timerStarted);
  EXPECT_FLOAT_EQ(rv->timeToComplete, 7);
}

// Text that cannot be parsed must not leave the game without settings: the fallback document
// replaces even the scene's "Admob" value, and the controllers are still enabled.
TEST_F(RemoteValuesTest, InvalidJsonLogsOneErrorAndAppliesTheFallbackDocument) {
  rv->LoadRemoteValues.Banner.GamePlay_Banner.AdType = "Admob";
  Complete(ConfigOrigin::NewDownload, "{\"Banner\": {\"GamePlay_Banner\": ");  // a string holding broken text
  EXPECT_EQ(ErrorLines(), 2);  // one per application: a new download applies twice
  EXPECT_TRUE(Logged("is unusable"));
  EXPECT_EQ(RemoteConfigRecords::Write(rv->LoadRemoteValues), RemoteConfigRecords::FallbackDocument());
  EXPECT_TRUE(admob->enabled() && max->enabled());
}

// Unlike broken text, a document with a few wrong types is used as far as it can be read. All its
// problems are gathered into a single error line instead of one line per field.
TEST_F(RemoteValuesTest, WrongTypedFieldsLogOneErrorAndKeepWhatCouldNotBeRead) {
  // These scene values are what must remain where reading fails: the banner record as it was, and
  // 20 s for the timer.
  rv->LoadRemoteValues.Other_Varibles = {false, 20};
  rv->LoadRemoteValues.Banner.GamePlay_Banner = {{false, "MAX", "Banner", "TopLeft"}};
  config->configuration["RemoteJsonValues"] = Json::parse(
      R"({"Banner":{"GamePlay_Banner":{"AdStatus":"yes","AdType":"Admob"},"PauseMenu_Banner":{"AdStatus":true}},)"
      R"("Other_Varibles":{"Random_AdsTimer":"fast"}})");
  // Called directly instead of through a completed fetch, so the document is applied once and logs
  // one error, not the two that a new download gives.
  rv->GetServerPlacementInfoResponse();
  ASSERT_EQ(ErrorLines(), 1);
  // If the last line is not an error the text stays empty, and the two HasSubstr checks below fail
  // instead of matching some other line.
  const std::string line = Log::Peek().back().level == LogLevel::Error ? Log::Peek().back().text : "";
  EXPECT_THAT(line, HasSubstr("Banner.GamePlay_Banner.AdStatus"));
  EXPECT_THAT(line, HasSubstr("Other_Varibles.Random_AdsTimer"));
  EXPECT_FALSE(rv->LoadRemoteValues.Banner.GamePlay_Banner.AdStatus);
  // The document's "Admob" is valid on its own, but the bad AdStatus beside it makes the whole
  // record keep its old values. The neighbouring PauseMenu_Banner is still applied.
  EXPECT_EQ(rv->LoadRemoteValues.Banner.GamePlay_Banner.AdType, "MAX");
  EXPECT_TRUE(rv->LoadRemoteValues.Banner.PauseMenu_Banner.AdStatus);
  EXPECT_FLOAT_EQ(rv->timeToComplete, 20);
}

// ---- The interstitial timer and the automatic interstitial ----

TEST_F(RemoteValuesTest, TimerAdInterstitialsGoAdmobThenOneMaxPerPeriod) {
  // The automatic interstitial is off so that it cannot add shows of its own to the counts below.
  Json doc = Json::parse(R"({"Interstitial":{"MainMenuPlay_Interstitial":{"AdStatus":true,"AdType":"TimerAd"}},)"
                         R"("AutoAd_Interstitial":{"AdStatus":false},"Other_Varibles":{"Random_AdsTimer":35}})");
  Apply(doc);  // at 0 s of game time
  ArmInterstitials();
  const double start = Time::time();
  // Takes a time measured from the start, not a length: advanceTo(40) after advanceTo(10) adds
  // about 30 s. The small tolerance keeps rounding in the summed 0.25 s steps from causing one
  // frame too many.
  auto advanceTo = [&](double t) {
    while (Time::time() - start < t - 1e-6) Frame(0.25);
  };
  // 10 s lies inside the first 35 s period, so AdMob is chosen. Shown interstitials are used up,
  // which is why both networks are armed again after each show.
  advanceTo(10);
  rv->MainMenuPlay_Interstitial_Ad();
  EXPECT_EQ(AdmobInterstitialShows(), 1);
  EXPECT_EQ(maxClient->interstitialShows, 0);
  ArmInterstitials();

  // At 40 s the 35 s period is over, so this call goes to MAX. Showing it sets admobAdShow again
  // and opens a new period, which runs from 40 s to about 75 s.
  advanceTo(40);
  EXPECT_FALSE(rv->admobAdShow);  // ran out at 35 s
  rv->MainMenuPlay_Interstitial_Ad();
  EXPECT_EQ(AdmobInterstitialShows(), 1);
  EXPECT_EQ(maxClient->interstitialShows, 1);
  EXPECT_TRUE(rv->admobAdShow);
  ArmInterstitials();

  // 50 s is inside that second period, so the choice is back to AdMob and the MAX count stays at
  // 1.
  advanceTo(50);
  rv->MainMenuPlay_Interstitial_Ad();
  EXPECT_EQ(AdmobInterstitialShows(), 2);
  EXPECT_EQ(maxClient->interstitialShows, 1);
  // The TimerAd route reports no placement event, unlike a record that names its network directly.
  EXPECT_THAT(AdEvents(), IsEmpty());
}

// Both timers count game time. At time scale 0 they must stand still however many frames run, and
// go on from the same value afterwards.
TEST_F(RemoteValuesTest, APausedClockHoldsBothTimers) {
  Apply(Json::parse(R"({"AutoAd_Interstitial":{"AdStatus":true,"AdType":"MAX","AdShowTime":60},)"
                    R"("Other_Varibles":{"Random_AdsTimer":35}})"));
  ArmInterstitials();
  // Stops before either limit, 35 s or 60 s, so both timers are in the middle of a period when the
  // clock is paused.
  Advance(20);
  const float interstitial = rv->currentTime;
  const float autoAd = rv->currentTimeAutoAd;
  Time::SetTimeScale(0);
  // 120 s is longer than both periods. A timer that used real time would run out here, clear
  // admobAdShow or show the MAX interstitial.
  Advance(120);
  EXPECT_FLOAT_EQ(rv->currentTime, interstitial);
  EXPECT_FLOAT_EQ(rv->currentTimeAutoAd, autoAd);
  EXPECT_TRUE(rv->admobAdShow);
  EXPECT_EQ(maxClient->interstitialShows, 0);

  Time::SetTimeScale(1);
  // 20 s before the pause and 41 s after it make 61 s, just past the 60 s limit, so exactly one
  // automatic interstitial is due.
  Advance(41);  // 61 s of game time in all
  EXPECT_EQ(maxClient->interstitialShows, 1);
  EXPECT_THAT(AdEvents(), ElementsAre("Max_Interstitial:AutoAdInterstitial"));
  EXPECT_TRUE(rv->AutoAdShow);  // the next period has begun
  // The count restarted at about 60 s, leaving roughly one second on it. A value near 61 would
  // mean the timer was never reset.
  EXPECT_LT(rv->currentTimeAutoAd, 2);
}

// The record's AdStatus decides whether the automatic timer starts by itself. A manual reset
// starts it regardless, but only for a single period.
TEST_F(RemoteValuesTest, AnAutoAdRecordThatIsOffNeverCountsAndAResetCountsOnce) {
  Apply(Json::parse(R"({"AutoAd_Interstitial":{"AdStatus":false,"AdType":"MAX","AdShowTime":5}})"));
  ArmInterstitials();
  Advance(20);
  EXPECT_FALSE(rv->AutoAdShow);
  EXPECT_FLOAT_EQ(rv->currentTimeAutoAd, 0);
  // Starts the 5 s period by hand. The 6 s that follow take it past its end, where the
  // switched-off record shows nothing and does not start it again.
  rv->ResetTimerAutoAd();
  Advance(6);
  EXPECT_FALSE(rv->AutoAdShow);  // expired, showed nothing, stopped again
  // Another 10 s would hold two more periods of 5 s, so a timer that had restarted itself would be
  // noticed here.
  Advance(10);
  EXPECT_EQ(maxClient->interstitialShows, 0);
  EXPECT_EQ(AdmobInterstitialShows(), 0);
  EXPECT_THAT(AdEvents(), IsEmpty());
}

}  // namespace
}  // namespace hunt::test
