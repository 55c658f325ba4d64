/*
 * Drives a GoogleAdMobController against in-memory fakes of the ad SDK and of three reporting
 * services, and checks the ads it requests, the flags it holds, the events it reports and the
 * lines it logs. The fixture registers the fakes before it creates the controller, which stays
 * disabled until a test enables it; completing the SDK start and running frames brings the first
 * loads. Tests then fire SDK events on a fake ad and let frames pass, because the handlers run on
 * the main loop. ShowingAd ties the formats together: full-screen ads raise it, and it holds the
 * app-open ad back.
 */
#include "ads/GoogleAdMobController.h"

#include <gmock/gmock.h>

#include <thread>

#include "ads/RemoteValues.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/services/AdMobFake.h"
#include "platform/services/AdMobSandbox.h"
#include "platform/services/AdjustFake.h"
#include "platform/services/AppsFlyerFake.h"
#include "platform/services/GameAnalyticsFake.h"
#include "platform/services/SandboxClock.h"
#include "platform/services/Services.h"
#include "progress/Keys.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using J = nlohmann::json;
using Ad = AdMobFake::Ad;

// Holds one disabled controller with its fakes. A test sets preferences and remote values first
// and calls Start afterwards, since the first loads already depend on them.
class GoogleAdMobControllerTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The controller gets the client interface while the fixture keeps the fake, so a test fires
    // events and reads records on the very object the controller talks to.
    Services::Set(std::static_pointer_cast<AdMobClient>(admob));
    Services::Set(std::static_pointer_cast<GameAnalyticsClient>(ga));
    Services::Set(std::static_pointer_cast<AppsFlyerClient>(appsFlyer));
    Services::Set(std::static_pointer_cast<AdjustClient>(adjust));
    // RemoteValues as the controller reads it, without its start-up: parked on an inactive object.
    GameObject& holder = GameObject::Create("RemoteValues");
    // Has to come before AddComponent: on an active object the component would go through its
    // start-up.
    holder.SetActive(false);
    remote = &holder.AddComponent<RemoteValues>();
    // Set by hand because the start-up is skipped, and cleared again in TearDown so that no later
    // test finds a pointer to a destroyed object.
    RemoteValues::Instance = remote;
    // Switched on so that a return to the foreground can reach the app-open ad; the test of the
    // remote switch turns it off.
    remote->LoadRemoteValues.AppOpen.OnPause_AppOpen.AdStatus = true;
    remote->LoadRemoteValues.AppOpen.OnPause_AppOpen.AdType = "Admob";

    c = &GameObject::Create("AdmobManager").AddComponent<GoogleAdMobController>();
    // These replace the ids the component took from the settings when it was created. A different
    // name for each slot lets a list of ids show which slots were asked for, and in what order.
    c->Admob_Banner_Ids = {"banner1", "banner2", "banner3"};
    c->Admob_SquareBanner_Ids = {"square1", "square2", "square3"};
    c->Admob_Interstitial_Id = "inter1";
    c->Admob_Interstitial_Id2 = "inter2";
    c->Admob_Interstitial_Id3 = "inter3";
    c->Admob_Rewarded_Id = "reward1";
    c->Admob_Rewarded_Id2 = "reward2";
    c->Admob_Rewarded_Id3 = "reward3";
    c->Admob_AppOpen_Id = "appopen";
    // Lets a test age an app-open ad by hours without waiting. The lambda reads the member at each
    // call, so adding to now takes effect at once.
    c->SetClock([this] { return now; });
  }
  void TearDown() override {
    RemoteValues::Instance = nullptr;
    TestWorld::TearDown();
    // Follows the world's teardown, so components that go away there still find their services.
    Services::Reset();
    // Drops handlers that are still posted, which would otherwise run in the next test against
    // objects that are gone.
    MainThread::Clear();
  }

  // Enables the controller and completes the SDK start.
  void Start() {
    c->SetEnabled(true);
    // A failed ASSERT here returns from Start alone; the calling test carries on and reports its
    // own failures as well.
    ASSERT_TRUE(admob->CompleteInit());
    Settle();
  }
  // Frames enough for posted handlers and the log lines they post in turn.
  void Settle() {
    Frame();
    Frame();
  }
  // Counts whole-line matches, not fragments. Peek leaves the capture as it is, so a test can
  // count several lines in turn, and the counts run from the start of the capture.
  static int Count(std::string_view line) {
    int n = 0;
    for (const LogLine& l : Log::Peek()) n += l.text == line;
    return n;
  }
  static std::vector<std::string> Ids(const std::vector<std::shared_ptr<Ad>>& ads) {
    std::vector<std::string> out;
    for (const auto& a : ads) out.push_back(a->adUnitId());
    return out;
  }
  std::vector<J> AdEvents() {
    std::vector<J> out;
    // value() with a default tolerates events that carry no type.
    for (const J& e : ga->events)
      if (e.value("type", "") == "ad") out.push_back(e);
    return out;
  }
  // The newest ad of the format. After a reload this is a different object, so a test that needs
  // the earlier one has to keep its own pointer first.
  std::shared_ptr<Ad> Interstitial() { return admob->Last(AdMobFormat::Interstitial); }
  std::shared_ptr<Ad> Rewarded() { return admob->Last(AdMobFormat::Rewarded); }
  // Answers the latest app-open load. At least one load must have been started: with an empty list
  // the unsigned subtraction wraps round to a huge index.
  std::shared_ptr<Ad> LoadAppOpen() {
    auto ad = admob->CompleteAppOpenLoad(admob->appOpenLoads.size() - 1);
    Settle();
    return ad;
  }

  std::shared_ptr<AdMobFake> admob = std::make_shared<AdMobFake>();
  std::shared_ptr<GameAnalyticsFake> ga = std::make_shared<GameAnalyticsFake>();
  std::shared_ptr<AppsFlyerFake> appsFlyer = std::make_shared<AppsFlyerFake>();
  std::shared_ptr<AdjustFake> adjust = std::make_shared<AdjustFake>();
  RemoteValues* remote = nullptr;
  GoogleAdMobController* c = nullptr;
  // Stands still until a test adds to it.
  GoogleAdMobController::Clock::time_point now{std::chrono::hours(1000)};
};

// ---- Start-up ----

TEST_F(GoogleAdMobControllerTest, StartsDisabledAndInitialisesOnceOnFirstEnable) {
  EXPECT_FALSE(c->enabled());
  EXPECT_EQ(admob->initializeCalls, 0);
  // Enabling twice must give one initialisation and one app-state handler; a second handler would
  // answer each return to the foreground twice.
  c->SetEnabled(true);
  c->SetEnabled(false);
  c->SetEnabled(true);
  EXPECT_EQ(admob->initializeCalls, 1);
  EXPECT_TRUE(admob->pauseOnBackground);
  EXPECT_EQ(admob->configuration.tagForChildDirectedTreatment, AdMobChildDirectedTreatment::Unspecified);
  ASSERT_EQ(admob->configuration.testDeviceIds.size(), 2u);
  EXPECT_EQ(admob->configuration.testDeviceIds[0], "SIMULATOR");
  EXPECT_EQ(admob->appStateHandlers.size(), 1u);

  admob->CompleteInit();
  EXPECT_TRUE(admob->created.empty()) << "the completion step runs on the main loop";
  Settle();
  EXPECT_EQ(Count("Admob Initialization completed."), 1);
  // Slot one of both formats is loaded without being asked for; banners wait for a request. The
  // app-open load is kept in a list of its own.
  EXPECT_THAT(Ids(admob->created), ElementsAre("inter1", "reward1"));
  ASSERT_EQ(admob->appOpenLoads.size(), 1u);
  EXPECT_EQ(admob->appOpenLoads[0].adUnitId, "appopen");
  EXPECT_EQ(admob->appOpenLoads[0].orientation, AdMobOrientation::Landscape);
  EXPECT_EQ(Count("Requesting Admob Interstitial ad1."), 1);
  EXPECT_EQ(Count("Requesting Admob Rewarded ad."), 1);
  EXPECT_EQ(Count("Requesting Admob App Open ad."), 1);
}

// Neither controller is enabled here, so the claim to Instance does not depend on it.
TEST_F(GoogleAdMobControllerTest, ASecondControllerRemovesItselfAndTheFirstStays) {
  auto& other = GameObject::Create("Other").AddComponent<GoogleAdMobController>();
  Frame();
  EXPECT_EQ(GoogleAdMobController::Instance, c);
  // Looked up through the game object, because after the frame the reference may point to a
  // destroyed component. The object itself stays.
  EXPECT_EQ(GameObject::Find("Other")->GetComponent<GoogleAdMobController>(), nullptr);
  (void)other;
}

// ---- "RemoveAds" ----

TEST_F(GoogleAdMobControllerTest, RemoveAdsLeavesOnlyRewardedVideos) {
  // Set before the start, so the start-up loads are already cut down to the rewarded ad.
  PlayerPrefs::SetInt(keys::kRemoveAds, 1);
  Start();
  EXPECT_THAT(Ids(admob->created), ElementsAre("reward1"));
  EXPECT_TRUE(admob->appOpenLoads.empty());

  c->RequestBannerAd(AdMobAdSize::Banner, AdMobPosition::Top);
  c->RequestSquareBannerAd(AdMobPosition::BottomLeft);
  c->ShowInterstitialAd();
  c->ShowAppOpenAd();
  admob->FireAppState(AdMobAppState::Foreground);
  Settle();
  EXPECT_THAT(Ids(admob->created), ElementsAre("reward1"));
  EXPECT_FALSE(c->ShowingAd);
  EXPECT_EQ(Count("Requesting Admob Banner ad."), 0);

  Rewarded()->FireLoaded();
  int rewards = 0;
  // No frame passes between the loaded event and the show: whether the ad is ready does not wait
  // for the posted handler.
  c->ShowRewardedAd([&] { ++rewards; });
  EXPECT_EQ(Rewarded()->shows, 1);
  Rewarded()->FireEarnedReward(10);
  Settle();
  EXPECT_EQ(rewards, 1);
}

TEST_F(GoogleAdMobControllerTest, RemoveAdsBoughtMidRunStopsALoadedAppOpenAdFromAnyPlacement) {
  Start();
  auto ad = LoadAppOpen();
  // Set after the ad has loaded, so the preference has to be read when the ad is about to show,
  // not remembered from the start.
  PlayerPrefs::SetInt(keys::kRemoveAds, 1);
  c->ShowAppOpenAd();  // as RemoteValues' app-open placements call it
  EXPECT_EQ(ad->shows, 0);
  EXPECT_FALSE(c->isShowingAppOpenAd);
}

TEST_F(GoogleAdMobControllerTest, AdUnitIdsDefaultToTheSettings) {
  // Four ids go in and three come out, while the single rewarded id below leaves slot two empty.
  Settings::Set("ads.admob.bannerIds", J::array({"s1", "s2", "s3", "s4"}));
  Settings::Set("ads.admob.rewardedIds", J::array({"r1"}));
  Settings::Set("ads.admob.appOpenId", "open");
  Settings::Set("ads.admob.requestKeyword", "hunting");
  // No frame may run in this test: as a second controller this one would remove itself and leave
  // the reference dangling.
  auto& other = GameObject::Create("Parked").AddComponent<GoogleAdMobController>();
  // Reset before the checks, so they pass only if the values were copied when the component was
  // created.
  Settings::Reset();
  EXPECT_THAT(other.Admob_Banner_Ids, ElementsAre("s1", "s2", "s3")) << "always three entries";
  EXPECT_EQ(other.Admob_Rewarded_Id, "r1");
  EXPECT_EQ(other.Admob_Rewarded_Id2, "");
  EXPECT_EQ(other.Admob_AppOpen_Id, "open");
  EXPECT_THAT(other.CreateAdRequest().keywords, ElementsAre("hunting"));
}

// ---- Banners ----

struct BannerCase {
  // Becomes the last part of the test's name, so it has to be letters, digits or underscores.
  const char* name;
  bool square;
};

// Runs the same tests for the plain and the square banner. The helpers pick the call, the ids, the
// index and the log text for the kind under test.
class GoogleAdMobBannerTest : public GoogleAdMobControllerTest, public ::testing::WithParamInterface<BannerCase> {
 protected:
  void Request(AdMobPosition position = AdMobPosition::Top, AdMobAdSize size = AdMobAdSize::Banner) {
    // The square request takes no size, so the size argument has no effect here.
    if (GetParam().square) c->RequestSquareBannerAd(position);
    else c->RequestBannerAd(size, position);
    Settle();
  }
  std::vector<std::shared_ptr<Ad>> Views() {
    std::vector<std::shared_ptr<Ad>> out;
    // The fake files both kinds under one format; the medium rectangle size tells them apart.
    for (const auto& a : admob->Ads(AdMobFormat::Banner))
      if ((a->size() == AdMobAdSize::MediumRectangle) == GetParam().square) out.push_back(a);
    return out;
  }
  // Counts from 0 while Id counts from 1: a current index of 2 belongs to Id(3).
  int Current() { return GetParam().square ? c->currentSquareBanner : c->currentBanner; }
  std::string Id(int n) { return (GetParam().square ? "square" : "banner") + std::to_string(n); }
  const char* AllFailed() {
    return GetParam().square ? "Failed to load all Admob Sqaure banners." : "Failed to load all Admob Banners.";
  }
};

// The index goes 0, 1, 2: the first id fails, the second fails, the third loads. The earlier views
// are destroyed and the index stays on the id that worked.
TEST_P(GoogleAdMobBannerTest, FallsBackThroughTheThreeIdsAndKeepsTheOneThatLoaded) {
  Start();
  Request(AdMobPosition::BottomRight);
  Views().back()->FireFailedToLoad("No fill.");
  Settle();
  Views().back()->FireFailedToLoad("No fill.");
  Settle();
  Views().back()->FireLoaded();
  Settle();
  auto views = Views();
  EXPECT_THAT(Ids(views), ElementsAre(Id(1), Id(2), Id(3)));
  EXPECT_TRUE(views[0]->destroyed);
  EXPECT_TRUE(views[1]->destroyed);
  EXPECT_FALSE(views[2]->destroyed);
  EXPECT_EQ(views[2]->position(), AdMobPosition::BottomRight) << "each retry keeps the position";
  EXPECT_EQ(Current(), 2);
  EXPECT_EQ(Count(AllFailed()), 0);

  // Asks for the default position, yet no fourth view appears.
  Request();  // later requests show the view that loaded
  EXPECT_EQ(Views().size(), 3u);
  EXPECT_EQ(Current(), 2) << "never reset during a run";
}

TEST_P(GoogleAdMobBannerTest, AllThreeFailingIsLoggedOnce) {
  Start();
  Request();
  // The third failure finds no further id: three views, three failure lines and one summary, with
  // the index still at 2 and not past the end.
  for (int i = 0; i < 3; ++i) {
    Views().back()->FireFailedToLoad("No fill.");
    Settle();
  }
  EXPECT_EQ(Views().size(), 3u);
  EXPECT_EQ(Count(AllFailed()), 1);
  EXPECT_EQ(Current(), 2);
  const std::string failLine = GetParam().square ? "Admob Square Banner ad failed to load with error: No fill."
                                                 : "Admob Banner ad failed to load with error: No fill.";
  EXPECT_EQ(Count(failLine), 3);
}

TEST_P(GoogleAdMobBannerTest, ASecondRequestReshowsTheExistingViewWhereItWas) {
  Start();
  Request(AdMobPosition::Top, AdMobAdSize::Banner);
  Views().back()->FireLoaded();
  Settle();
  // Despite its name the call hides the view, which is what makes the reshow below possible.
  if (GetParam().square) c->DestroySquareBannerAd();
  else c->DestroyBannerAd();
  EXPECT_FALSE(Views().back()->visible) << "hidden, kept for the next request";
  EXPECT_FALSE(Views().back()->destroyed);
  // Asks for another position and size on purpose. Both are ignored because a view already exists.
  Request(AdMobPosition::BottomLeft, AdMobAdSize::Adaptive);
  ASSERT_EQ(Views().size(), 1u);
  EXPECT_TRUE(Views().back()->visible);
  EXPECT_EQ(Views().back()->position(), AdMobPosition::Top);
  EXPECT_EQ(Views().back()->size(), GetParam().square ? AdMobAdSize::MediumRectangle : AdMobAdSize::Banner);
}

TEST_P(GoogleAdMobBannerTest, PaidEventReportsShowRevenueAndSubscribesTheLoadedId) {
  Start();
  Request();
  // Moves on to the second id, so the subscription below proves that the id in use is reported and
  // not simply the first.
  Views().back()->FireFailedToLoad("No fill.");
  Settle();
  ga->events.clear();
  Views().back()->FirePaid(1500, "EUR");
  Settle();
  const std::string placement = GetParam().square ? "SquareBanner" : "Banner";
  // Matches the whole list, so the order counts as well: the Show event, then the subscription.
  // For banners the Show event comes with the paid event.
  EXPECT_THAT(ga->events,
              ElementsAre(J{{"service", "GameAnalytics"}, {"type", "ad"}, {"action", "Show"}, {"adType", "Banner"},
                            {"network", "Admob"}, {"placement", placement}},
                          J{{"service", "GameAnalytics"}, {"type", "impressionSubscription"}, {"source", "AdMob"},
                            {"adUnitId", Id(2)}}));
  const std::string label = GetParam().square ? "Admob Square Banner ad" : "Admob Banner ad";
  EXPECT_EQ(Count(label + " received a paid event. (currency: EUR, value: 1500"), 1);
  ASSERT_EQ(adjust->events.size(), 1u);
  EXPECT_EQ(adjust->events[0]["currency"], "USD") << "always USD, whatever the ad reported";
}

INSTANTIATE_TEST_SUITE_P(Kinds, GoogleAdMobBannerTest,
                         ::testing::Values(BannerCase{"Banner", false}, BannerCase{"Square", true}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- Interstitial and rewarded slot chains ----

struct SlotCase {
  const char* name;
  AdMobFormat format;
  const char* ids[3];
};

// Interstitial and rewarded ads walk the same chain of three ids, so one set of tests serves both;
// Show picks the call and gives the rewarded one an empty callback.
class GoogleAdMobSlotTest : public GoogleAdMobControllerTest, public ::testing::WithParamInterface<SlotCase> {
 protected:
  std::shared_ptr<Ad> Current() { return admob->Last(GetParam().format); }
  std::vector<std::string> Created() { return Ids(admob->Ads(GetParam().format)); }
  void Show() {
    if (GetParam().format == AdMobFormat::Interstitial) c->ShowInterstitialAd();
    else c->ShowRewardedAd([] {});
  }
};

// Slot one fails and slot two is requested, slot two fails and slot three is requested, slot three
// fails and nothing follows. One load per object shows that no slot is tried twice.
TEST_P(GoogleAdMobSlotTest, LoadFailuresWalkSlotOneTwoThreeThenStop) {
  const auto& ids = GetParam().ids;
  Start();
  for (int i = 0; i < 3; ++i) {
    Current()->FireFailedToLoad("No fill.");
    Settle();
  }
  EXPECT_THAT(Created(), ElementsAre(ids[0], ids[1], ids[2]));
  for (const auto& ad : admob->Ads(GetParam().format)) EXPECT_EQ(ad->loads, 1);
  EXPECT_TRUE(admob->Ads(GetParam().format)[0]->destroyed) << "a new slot destroys the previous object";
  EXPECT_FALSE(Current()->destroyed) << "the end of the chain keeps the failed object";
}

// A failure to present moves to slot two like a failure to load. ShowingAd drops within the next
// frames, without the second's wait that follows a close.
TEST_P(GoogleAdMobSlotTest, FailuresToShowWalkTheSameChainAndClearShowingAd) {
  const auto& ids = GetParam().ids;
  Start();
  Current()->FireLoaded();
  Settle();
  Show();
  EXPECT_TRUE(c->ShowingAd);
  Current()->FireFailedToShow("Ad is not ready.");
  Settle();
  EXPECT_FALSE(c->ShowingAd);
  EXPECT_THAT(Created(), ElementsAre(ids[0], ids[1]));
}

// The chain goes from slot one to slot two, and the close then asks for slot two again: a close
// keeps the slot, a failure moves on.
TEST_P(GoogleAdMobSlotTest, ACloseReloadsTheSameSlotAndClearsShowingAdOneSecondLater) {
  const auto& ids = GetParam().ids;
  Start();
  Current()->FireFailedToLoad("No fill.");
  Advance(1.1);  // a rewarded load failure clears ShowingAd a second later: let that pass first
  Current()->FireLoaded();  // slot 2
  Settle();
  Show();
  Current()->FireOpening();
  Settle();
  EXPECT_TRUE(c->ShowingAd);
  Current()->FireClosed();
  Settle();
  EXPECT_THAT(Created(), ElementsAre(ids[0], ids[1], ids[1]));
  EXPECT_TRUE(c->ShowingAd);
  // Brackets the delay: ShowingAd is still up after 0.9 s and down after 1.1 s. The foreground
  // test below shows what the delay is for.
  Advance(0.9);
  EXPECT_TRUE(c->ShowingAd);
  Advance(0.2);
  EXPECT_FALSE(c->ShowingAd);
}

INSTANTIATE_TEST_SUITE_P(Formats, GoogleAdMobSlotTest,
                         ::testing::Values(SlotCase{"Interstitial", AdMobFormat::Interstitial, {"inter1", "inter2", "inter3"}},
                                           SlotCase{"Rewarded", AdMobFormat::Rewarded, {"reward1", "reward2", "reward3"}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(GoogleAdMobControllerTest, InterstitialSlotOneFailureClearsCallAd) {
  Start();
  // Raised by hand to give the failure something to clear; showing a loaded interstitial is what
  // raises it in play.
  c->CallAd = true;
  Interstitial()->FireFailedToLoad("No fill.");
  Settle();
  EXPECT_FALSE(c->CallAd);
  EXPECT_EQ(Count("Admob Interstitial ad1 failed to load with error: No fill."), 1);
  EXPECT_EQ(Count("Requesting Admob Interstitial ad2."), 1);
}

TEST_F(GoogleAdMobControllerTest, ShowInterstitialWhileSlotTwoLoadsRestartsAtSlotOne) {
  Start();
  Interstitial()->FireFailedToLoad("No fill.");
  Settle();
  // Kept, because after the restart Interstitial() returns the new slot one object.
  auto slot2 = Interstitial();
  ASSERT_EQ(slot2->adUnitId(), "inter2");
  c->ShowInterstitialAd();
  EXPECT_TRUE(slot2->destroyed);
  EXPECT_EQ(Interstitial()->adUnitId(), "inter1");
  // The two flags part here: the request to show raises ShowingAd, while CallAd stays down as no
  // ad was presented.
  EXPECT_TRUE(c->ShowingAd);
  EXPECT_FALSE(c->CallAd);
  Settle();
  EXPECT_EQ(Count("Admob Interstitial ad is not ready yet."), 1);

  slot2->FireFailedToLoad("No fill.");  // a late answer for the dropped object moves nothing
  Settle();
  EXPECT_THAT(Ids(admob->Ads(AdMobFormat::Interstitial)), ElementsAre("inter1", "inter2", "inter1"));
}

TEST_F(GoogleAdMobControllerTest, ShowingALoadedInterstitialReportsAndSetsBothFlags) {
  Start();
  Interstitial()->FireLoaded();
  Settle();
  ga->events.clear();
  c->ShowInterstitialAd();
  EXPECT_EQ(Interstitial()->shows, 1);
  EXPECT_TRUE(c->ShowingAd);
  EXPECT_TRUE(c->CallAd);
  // Checked without frames in between, so the event is sent by the show call itself.
  EXPECT_THAT(AdEvents(), ElementsAre(J{{"service", "GameAnalytics"}, {"type", "ad"}, {"action", "Show"},
                                        {"adType", "Interstitial"}, {"network", "Admob"}, {"placement", "Interstitial"}}));
  Interstitial()->FireClosed();
  Settle();
  // CallAd falls with the close, while ShowingAd takes a second longer.
  EXPECT_FALSE(c->CallAd);
}

// ---- Rewarded ----

TEST_F(GoogleAdMobControllerTest, TheRewardIsPaidOnceOnTheEarnedRewardEventNotOnThePaidEvent) {
  Start();
  Rewarded()->FireLoaded();
  Settle();
  int rewards = 0;
  c->ShowRewardedAd([&] { ++rewards; });
  // Kept so that the later events reach the ad that was shown, whichever ad is newest by then.
  auto shown = Rewarded();
  shown->FirePaid(18000);
  Settle();
  EXPECT_EQ(rewards, 0) << "revenue is not the reward";
  EXPECT_EQ(Count("Admob Rewarded ad received a paid event. (currency: USD, value: 18000"), 1);
  // Fired twice: the first event uses up the stored callback, so the second leaves its log line
  // and pays nothing.
  shown->FireEarnedReward(10);
  shown->FireEarnedReward(10);
  Settle();
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(c->RewardedCallBack);
  EXPECT_EQ(Count("Admob User earned Reward ad reward: 10"), 2);
}

TEST_F(GoogleAdMobControllerTest, RewardedPaidReportsRevenueToAppsFlyerAndAdjustAndSubscribes) {
  Start();
  Rewarded()->FireLoaded();
  Settle();
  ga->events.clear();
  Rewarded()->FirePaid(12000);
  Settle();
  ASSERT_EQ(appsFlyer->events.size(), 1u);
  const J& af = appsFlyer->events[0];
  EXPECT_EQ(af["type"], "adRevenue");
  EXPECT_EQ(af["network"], "AdMob");
  EXPECT_EQ(af["mediation"], "GoogleAdMob");
  // The paid event counts in millionths of the currency unit: 12000 / 1,000,000 = 0.012. The
  // params carry the same amount as text.
  EXPECT_FLOAT_EQ(af["revenue"].get<float>(), 0.012f);
  EXPECT_EQ(af["currency"], "USD");
  EXPECT_EQ(af["params"], (J{{"ad_platform", "AdMob"}, {"value", "0.012"}, {"currency", "USD"}}));
  ASSERT_EQ(adjust->events.size(), 1u);
  EXPECT_EQ(adjust->events[0]["source"], "admob_sdk");
  EXPECT_FALSE(adjust->events[0].contains("network"));
  // No Show event here, unlike the banner's paid event.
  EXPECT_THAT(ga->events, ElementsAre(J{{"service", "GameAnalytics"}, {"type", "impressionSubscription"},
                                        {"source", "AdMob"}, {"adUnitId", "reward1"}}));
}

TEST_F(GoogleAdMobControllerTest, RewardedClosedWithoutRewardKeepsTheCallbackStored) {
  Start();
  Rewarded()->FireLoaded();
  Settle();
  int rewards = 0;
  c->ShowRewardedAd([&] { ++rewards; });
  Rewarded()->FireClosed();
  Settle();
  EXPECT_EQ(rewards, 0);
  // The callback survives the close, so a later reward event would still pay it.
  EXPECT_TRUE(c->RewardedCallBack);
  Advance(1.1);
  EXPECT_FALSE(c->ShowingAd);
}

TEST_F(GoogleAdMobControllerTest, RewardedNotThereKeepsTheCallbackAndRequestsSlotOne) {
  Start();
  // Takes the ad object away, which sends the show down its "not ready" path.
  c->rewardedAd.reset();
  int rewards = 0;
  c->ShowRewardedAd([&] { ++rewards; });
  EXPECT_TRUE(c->ShowingAd);
  EXPECT_TRUE(c->RewardedCallBack);
  EXPECT_EQ(Rewarded()->adUnitId(), "reward1");
  Rewarded()->FireLoaded();
  Rewarded()->FireEarnedReward(1);  // the next reward pays the stored callback
  Settle();
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(Count("Admob Rewarded ad is not ready yet."), 1);
}

TEST_F(GoogleAdMobControllerTest, ARewardCallbackThatAsksForAnotherVideoKeepsTheNewCallback) {
  Start();
  Rewarded()->FireLoaded();
  Settle();
  int second = 0;
  // The inner call stores a new callback while the first is still running. The stored one
  // therefore has to be cleared before it is invoked; clearing it afterwards would wipe out the
  // new one.
  c->ShowRewardedAd([&] { c->ShowRewardedAd([&] { ++second; }); });
  Rewarded()->FireEarnedReward(1);
  Settle();
  EXPECT_TRUE(c->RewardedCallBack) << "the callback handed over during the reward stays";
  EXPECT_EQ(second, 0);
}

// ---- Test units ----

TEST_F(GoogleAdMobControllerTest, TestAdsUseThePublicTestUnitsForEveryFormat) {
  // Must be set before Start, because the first loads pick their units during the start-up. The
  // fixture's own ids then go unused.
  remote->TestAds = true;
  Start();
  c->RequestBannerAd(AdMobAdSize::Banner, AdMobPosition::Top);
  c->RequestSquareBannerAd(AdMobPosition::Top);
  Interstitial()->FireFailedToLoad("x");  // slot 2 uses the test unit too
  Settle();
  EXPECT_THAT(Ids(admob->Ads(AdMobFormat::Banner)),
              ElementsAre("ca-app-pub-3940256099942544/6300978111", "ca-app-pub-3940256099942544/6300978111"));
  EXPECT_THAT(Ids(admob->Ads(AdMobFormat::Interstitial)),
              ElementsAre("ca-app-pub-3940256099942544/1033173712", "ca-app-pub-3940256099942544/1033173712"));
  EXPECT_THAT(Ids(admob->Ads(AdMobFormat::Rewarded)), ElementsAre("ca-app-pub-3940256099942544/5224354917"));
  EXPECT_EQ(admob->appOpenLoads.at(0).adUnitId, "ca-app-pub-3940256099942544/3419835294");
}

// ---- App-open ad ----

TEST_F(GoogleAdMobControllerTest, AnAppOpenAdExpiresFourHoursAfterItLoaded) {
  Start();
  auto ad = LoadAppOpen();
  EXPECT_EQ(Count("Admob App Open ad loaded. Please background the app and return."), 1);
  // One second short of four hours the ad is still available; two seconds more make four hours and
  // one second, and it has expired.
  now += std::chrono::hours(4) - std::chrono::seconds(1);
  EXPECT_TRUE(c->IsAppOpenAdAvailable());
  now += std::chrono::seconds(2);
  EXPECT_FALSE(c->IsAppOpenAdAvailable());
  // Leaves just the show call's lines in the capture, so that the next check can count them.
  Log::ClearCapture();
  c->ShowAppOpenAd();
  EXPECT_EQ(ad->shows, 0);
  auto lines = Log::Take();
  ASSERT_EQ(lines.size(), 2u);
  // The logged word is the opposite of ShowingAd: "True" here with the flag down, "False" in the
  // next test with it up. It does not say whether the app-open ad is available.
  EXPECT_EQ(lines[0].text, "True");
  EXPECT_EQ(lines[1].text, "Showing Ad Thats Why No App Open Shown");
  EXPECT_TRUE(c->appOpenAd) << "an expired ad is neither dropped nor reloaded";
}

TEST_F(GoogleAdMobControllerTest, ShowingAdBlocksTheAppOpenAdAndSaysFalse) {
  Start();
  auto ad = LoadAppOpen();
  c->ShowingAd = true;
  Log::ClearCapture();
  c->ShowAppOpenAd();
  EXPECT_EQ(ad->shows, 0);
  EXPECT_TRUE(Logged("False"));
}

TEST_F(GoogleAdMobControllerTest, AppOpenAdShowsThenOnDismissReloadsAndIsDestroyed) {
  Start();
  auto ad = LoadAppOpen();
  c->ShowAppOpenAd();
  EXPECT_EQ(ad->shows, 1);
  EXPECT_TRUE(c->isShowingAppOpenAd);
  // An ad on screen does not count as available, so a second show cannot start on top of it.
  EXPECT_FALSE(c->IsAppOpenAdAvailable());
  ad->FireOpening();
  Settle();
  EXPECT_TRUE(c->ShowingAd);
  ad->FirePaid(8000);
  ad->FireClosed();
  Settle();
  EXPECT_FALSE(c->isShowingAppOpenAd);
  // Cleared within the frames after the dismissal, not a second later as for an interstitial.
  EXPECT_FALSE(c->ShowingAd);
  EXPECT_TRUE(ad->destroyed);
  // Stays empty until the new load is answered.
  EXPECT_FALSE(c->appOpenAd);
  EXPECT_EQ(admob->appOpenLoads.size(), 2u) << "a dismissal starts a new load";
  EXPECT_EQ(appsFlyer->events.size(), 1u) << "revenue only";
  EXPECT_TRUE(AdEvents().empty());
}

TEST_F(GoogleAdMobControllerTest, AppOpenFailuresAreNotRetried) {
  Start();
  // An error text makes the load fail. No second load follows by itself, which is why the test
  // asks for one below.
  admob->CompleteAppOpenLoad(0, "No fill.");
  Settle();
  EXPECT_EQ(Count("Admob App Open ad failed to load with error: No fill."), 1);
  EXPECT_EQ(admob->appOpenLoads.size(), 1u);
  c->RequestAndLoadAppOpenAd();
  auto ad = LoadAppOpen();
  c->ShowAppOpenAd();
  ad->FireFailedToShow("Internal error.");
  Settle();
  EXPECT_FALSE(c->appOpenAd);
  EXPECT_TRUE(ad->destroyed);
  EXPECT_EQ(admob->appOpenLoads.size(), 2u) << "no reload after a failure to present";
}

// ---- Return to the foreground ----

TEST_F(GoogleAdMobControllerTest, ForegroundWithinASecondOfAnInterstitialClosingShowsNoAppOpenAd) {
  Start();
  auto appOpen = LoadAppOpen();
  Interstitial()->FireLoaded();
  Settle();
  c->ShowInterstitialAd();
  // Leaving, closing and returning come without a frame between them, so the foreground handler
  // runs while the close is still waiting out its second. ShowingAd is up and the return shows no
  // app-open ad.
  admob->FireAppState(AdMobAppState::Background);
  Interstitial()->FireClosed();
  admob->FireAppState(AdMobAppState::Foreground);
  Settle();
  EXPECT_EQ(appOpen->shows, 0);
  EXPECT_EQ(Count("Admob App State is Background"), 1);
  EXPECT_EQ(Count("Admob Status of Ad = True"), 1);
  EXPECT_EQ(Count("Showing Ad Thats Why App Open Not Shown"), 1);

  // Once the second has passed the flag is down, and the next return shows the same loaded ad.
  Advance(1.1);
  admob->FireAppState(AdMobAppState::Foreground);
  Settle();
  EXPECT_EQ(Count("Admob Status of Ad = False"), 1);
  EXPECT_EQ(appOpen->shows, 1);
}

TEST_F(GoogleAdMobControllerTest, ForegroundHonoursTheRemoteSwitch) {
  Start();
  auto appOpen = LoadAppOpen();
  // Changed after the start, so the switch has to be read on each return and not once at start-up.
  remote->LoadRemoteValues.AppOpen.OnPause_AppOpen.AdStatus = false;
  admob->FireAppState(AdMobAppState::Foreground);
  Settle();
  EXPECT_EQ(Count("App Open is Off From Remote Setting."), 1);
  EXPECT_EQ(appOpen->shows, 0);
}

// ---- Threads ----

TEST_F(GoogleAdMobControllerTest, SandboxRewardFromItsWorkerRunsOnceOnTheMainThread) {
  auto sandbox = std::make_shared<AdMobSandbox>(0.5);
  // Replaces the fake while the controller is still disabled, as enabling it starts the SDK
  // through the registered client.
  Services::Set(std::static_pointer_cast<AdMobClient>(sandbox));
  c->Admob_Rewarded_Id = "ca-app-pub-1234567890123456/1234567890";
  // Advances the sandbox first and runs the frame after it, so the frame can handle what the
  // sandbox has posted.
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      TickSandboxes(1.0 / 60);
      Frame();
    }
  };
  c->SetEnabled(true);
  // 80 frames at 1/60 s give about 1.33 s of sandbox time.
  frames(80);  // init, then the rewarded load
  ASSERT_TRUE(c->rewardedAd && c->rewardedAd->IsLoaded());

  int rewards = 0;
  // Starts as the id of no thread, so the comparison below also fails if the callback did not run.
  std::thread::id rewardedOn;
  c->ShowRewardedAd([&] {
    ++rewards;
    rewardedOn = std::this_thread::get_id();
  });
  frames(2);
  ASSERT_TRUE(sandbox->Complete(SandboxAdFormat::Rewarded));
  frames(5);
  EXPECT_EQ(rewards, 1);
  // The test runs on the main thread, so equal ids mean the reward was handed over from the worker
  // before the callback ran.
  EXPECT_EQ(rewardedOn, std::this_thread::get_id());
  EXPECT_EQ(Count("Admob Reward ad closed."), 1);
  EXPECT_EQ(Count("Requesting Admob Rewarded ad."), 2) << "the close reloads slot 1";
}

}  // namespace
}  // namespace hunt::test
