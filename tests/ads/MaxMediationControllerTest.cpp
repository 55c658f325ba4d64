/*
 * Drives MaxMediationController against fake ad, analytics and attribution clients, and checks the
 * calls it sends to MAX, the flags it sets on the AdMob controller and the revenue reports it
 * passes on. The usual path is Start(), an event fired on the MAX fake, then Frame(), because the
 * controller's handlers run on the main loop and not inside the Fire call. Advance() then moves
 * game time for retry delays and for the late clearing of ShowingAd. Both controllers sit on one
 * GameObject, and ShowingAd lives on the AdMob one even when MAX shows the ad.
 */
#include "ads/MaxMediationController.h"

#include <gmock/gmock.h>

#include <thread>

#include "ads/GoogleAdMobController.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"
#include "platform/services/AdMobFake.h"
#include "platform/services/AdjustFake.h"
#include "platform/services/AppsFlyerFake.h"
#include "platform/services/FirebaseFake.h"
#include "platform/services/GameAnalyticsFake.h"
#include "platform/services/MaxFake.h"
#include "platform/services/MaxSandbox.h"
#include "platform/services/SandboxClock.h"
#include "platform/services/Services.h"
#include "progress/Keys.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using J = nlohmann::json;
using Pos = MaxAdViewPosition;

// Each id starts with a different letter, so an expected call such as "load rewarded
// r000000000000001" fails if one format's id is passed to another format's call.
constexpr const char* kBanner = "b000000000000001";
constexpr const char* kInter = "i000000000000001";
constexpr const char* kReward = "r000000000000001";
constexpr const char* kMrec = "m000000000000001";

class MaxMediationControllerTest : public TestWorld {
 protected:
  // Services are registered before the components exist, and the key and ids are filled in while
  // the MAX controller is still disabled. Enabling it is what passes MaxSdkKey to the SDK, so a
  // test that wants another key or id must set it before that.
  void SetUp() override {
    TestWorld::SetUp();
    // The fixture keeps the concrete fake so that tests can fire events and read counters; the
    // cast gives Services the same object as its client interface, with shared ownership.
    Services::Set(std::static_pointer_cast<MaxClient>(max));
    Services::Set(std::static_pointer_cast<AdMobClient>(admobClient));
    Services::Set(std::static_pointer_cast<GameAnalyticsClient>(std::make_shared<GameAnalyticsFake>()));
    Services::Set(std::static_pointer_cast<FirebaseClient>(firebase));
    Services::Set(std::static_pointer_cast<AppsFlyerClient>(appsFlyer));
    Services::Set(std::static_pointer_cast<AdjustClient>(adjust));
    GameObject& go = GameObject::Create("Ads");
    admob = &go.AddComponent<GoogleAdMobController>();
    c = &go.AddComponent<MaxMediationController>();
    c->MaxSdkKey = "an-sdk-key";
    c->BannerAdUnitId = kBanner;
    c->InterstitialAdUnitId = kInter;
    c->RewardedAdUnitId = kReward;
    c->MRecAdUnitId = kMrec;
    c->MREC_Banner_Pos = MaxMediationController::MRECBannerPosition::TopRight;
  }
  // The services stay registered until the base teardown has finished, so code it runs can still
  // reach them. Clearing MainThread at the end keeps work posted by one test from running in the
  // next.
  void TearDown() override {
    TestWorld::TearDown();
    Services::Reset();
    MainThread::Clear();
  }

  // Enables the controller, completes SDK initialisation and runs one frame so that the handler
  // creating and loading the ads has executed. The call list is emptied afterwards, so later
  // checks see just what the test caused. The load counters are not reset, which is why tests read
  // interstitialLoads or rewardedLoads as a baseline first.
  void Start() {
    c->SetEnabled(true);
    ASSERT_TRUE(max->CompleteInit());
    Frame();
    max->calls.clear();
  }
  // Matches the whole text of a line, each hit adding 1, so the same message with another error
  // code is counted separately.
  static int Count(std::string_view line) {
    int n = 0;
    for (const LogLine& l : Log::Peek()) n += l.text == line;
    return n;
  }

  std::shared_ptr<MaxFake> max = std::make_shared<MaxFake>();
  std::shared_ptr<AdMobFake> admobClient = std::make_shared<AdMobFake>();
  std::shared_ptr<FirebaseFake> firebase = std::make_shared<FirebaseFake>();
  std::shared_ptr<AppsFlyerFake> appsFlyer = std::make_shared<AppsFlyerFake>();
  std::shared_ptr<AdjustFake> adjust = std::make_shared<AdjustFake>();
  // Non-owning pointers to the components on the "Ads" object, valid once SetUp has run.
  GoogleAdMobController* admob = nullptr;
  MaxMediationController* c = nullptr;
};

// ---- Start-up ----

TEST_F(MaxMediationControllerTest, StartsDisabledThenSetsUpEveryFormatWhenTheSdkIsReady) {
  EXPECT_FALSE(c->enabled());
  EXPECT_EQ(max->initializeCalls, 0);
  // Switching off and on again before the SDK is ready must not initialise it a second time:
  // initializeCalls stays at 1 after two enablings.
  c->SetEnabled(true);
  c->SetEnabled(false);
  c->SetEnabled(true);
  EXPECT_EQ(max->initializeCalls, 1);
  EXPECT_EQ(max->sdkKey, "an-sdk-key");
  max->CompleteInit();
  EXPECT_THAT(max->calls, ElementsAre("init")) << "the handler runs on the main loop";
  Frame();
  EXPECT_EQ(Count("MAX SDK Initialized"), 1);
  // ElementsAre compares position by position, so the set-up order is part of the contract:
  // banner, interstitial, MREC, rewarded. TopRight comes from MREC_Banner_Pos in the fixture,
  // while BottomCenter is the controller's own choice.
  EXPECT_THAT(max->calls, ElementsAre("init", "create banner b000000000000001 BottomCenter",
                                      "load interstitial i000000000000001", "create mrec m000000000000001 TopRight",
                                      "load rewarded r000000000000001"));
  EXPECT_FALSE(max->banners[kBanner].visible) << "shown only when a placement asks";

  // The handlers each format subscribes.
  EXPECT_TRUE(max->HasHandler(MaxAdFormat::Banner, "revenuePaid"));
  // The subscriptions differ by format: a banner has no "hidden" handler and an interstitial no
  // "displayed" one, while the rewarded ad takes all eight events in the loop below.
  EXPECT_FALSE(max->HasHandler(MaxAdFormat::Banner, "hidden"));
  EXPECT_TRUE(max->HasHandler(MaxAdFormat::MRec, "clicked"));
  EXPECT_TRUE(max->HasHandler(MaxAdFormat::Interstitial, "displayFailed"));
  EXPECT_FALSE(max->HasHandler(MaxAdFormat::Interstitial, "displayed"));
  for (const char* e : {"loaded", "loadFailed", "displayFailed", "displayed", "clicked", "hidden", "receivedReward",
                        "revenuePaid"})
    EXPECT_TRUE(max->HasHandler(MaxAdFormat::Rewarded, e)) << e;
}

TEST_F(MaxMediationControllerTest, RemoveAdsAtSdkStartSetsUpOnlyTheRewardedAd) {
  // Stored before the SDK comes up, so that the start-up handler already sees it and skips banner,
  // interstitial and MREC.
  PlayerPrefs::SetInt(keys::kRemoveAds, 1);
  c->SetEnabled(true);
  max->CompleteInit();
  Frame();
  EXPECT_THAT(max->calls, ElementsAre("init", "load rewarded r000000000000001"));
  max->calls.clear();
  // Marked ready so that readiness cannot be the reason nothing shows. ShowingAd staying false
  // also rules out the AdMob fallback, which would set it.
  max->interstitialReady = true;
  c->Show_MAX_Banner(Pos::TopLeft);
  c->Hide_MAX_Banner();
  c->ShowMaxSqaureBanner(Pos::Centered);
  c->HideMaxSqaureBanner();
  c->ShowInterstitial();
  EXPECT_THAT(max->calls, IsEmpty());
  EXPECT_FALSE(admob->ShowingAd);
}

TEST_F(MaxMediationControllerTest, MrecPositionsMapByNameAndUnknownOnesGoCentreLeft) {
  using M = MaxMediationController::MRECBannerPosition;
  EXPECT_EQ(MaxMediationController::ToMaxPosition(M::TopLeft), Pos::TopLeft);
  EXPECT_EQ(MaxMediationController::ToMaxPosition(M::BottomRight), Pos::BottomRight);
  // The casts make numbers on both sides of the named positions; both must still end in a valid
  // MAX position.
  EXPECT_EQ(MaxMediationController::ToMaxPosition(static_cast<M>(9)), Pos::CenterLeft);
  EXPECT_EQ(MaxMediationController::ToMaxPosition(static_cast<M>(-1)), Pos::CenterLeft);
}

// ---- Banner and MREC ----

TEST_F(MaxMediationControllerTest, CentredBannersTurnAdaptiveAndStaySo) {
  Start();
  // TopCenter sets adaptive_banner between the move and the show. The following TopLeft call sends
  // no extra parameter, so the earlier "true" stays in force for that banner.
  c->Show_MAX_Banner(Pos::TopCenter);
  c->Show_MAX_Banner(Pos::TopLeft);
  c->Hide_MAX_Banner();
  EXPECT_THAT(max->calls, ElementsAre("move banner b000000000000001 TopCenter",
                                      "extra banner b000000000000001 adaptive_banner=true",
                                      "show banner b000000000000001", "move banner b000000000000001 TopLeft",
                                      "show banner b000000000000001", "hide banner b000000000000001"));
  EXPECT_EQ(max->banners[kBanner].extras["adaptive_banner"], "true");
  max->calls.clear();
  c->ShowMaxSqaureBanner(Pos::BottomLeft);
  c->HideMaxSqaureBanner();
  EXPECT_THAT(max->calls, ElementsAre("move mrec m000000000000001 BottomLeft", "show mrec m000000000000001",
                                      "hide mrec m000000000000001"));
}

// ---- Interstitial ----

TEST_F(MaxMediationControllerTest, LoadFailuresBackOffTwoToSixtyFourSecondsOnGameTime) {
  Start();
  // The delay is two to the power of the attempt number, capped at 64: the first failure waits 2
  // s, the sixth 64 s, and the seventh also 64 s although the counter goes on to 7.
  const float expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (float delay : expected) {
    const int loads = max->interstitialLoads;
    max->FireLoadFailed(MaxAdFormat::Interstitial, kInter, 204, "NO_FILL");
    // The failure is handled in this frame and the wait starts here. It is then checked from both
    // sides: for an 8 s delay there is no load at 7.9 s and exactly one more at 8.1 s.
    Frame();
    Advance(delay - 0.1);
    EXPECT_EQ(max->interstitialLoads, loads) << "not before " << delay << " s";
    Advance(0.2);
    EXPECT_EQ(max->interstitialLoads, loads + 1) << "after " << delay << " s";
  }
  EXPECT_EQ(c->interstitialRetryAttempt, 7);
  EXPECT_EQ(Count("MAX Interstitial failed to load with error code: NO_FILL"), 7);

  // A successful load puts the counter back to 0, so the next failure is attempt 1 again. The 2.1
  // s advance further down would be far too short if the 64 s delay still applied.
  max->FireLoaded(MaxAdFormat::Interstitial, kInter);
  Frame();
  EXPECT_EQ(c->interstitialRetryAttempt, 0);
  const int loads = max->interstitialLoads;
  max->FireLoadFailed(MaxAdFormat::Interstitial, kInter, -1, "");
  Frame();
  EXPECT_EQ(Count("MAX Interstitial failed to load with error code: -1"), 1) << "a code without a name";
  Advance(2.1);
  EXPECT_EQ(max->interstitialLoads, loads + 1) << "a success starts the sequence again";
}

TEST_F(MaxMediationControllerTest, BackOffCountsScaledGameTime) {
  Start();
  max->FireLoadFailed(MaxAdFormat::Rewarded, kReward, 204, "NO_FILL");
  Frame();
  const int loads = max->rewardedLoads;
  // Slowed down after the failure was handled, so the wait already running has to follow the
  // scale. 3.5 s at half speed are 1.75 s of game time, short of the 2 s delay; the further 0.7 s
  // bring it to 2.1 s.
  Time::SetTimeScale(0.5f);
  Advance(3.5);
  EXPECT_EQ(max->rewardedLoads, loads) << "2 s of game time take 4 s at half speed";
  Advance(0.7);
  EXPECT_EQ(max->rewardedLoads, loads + 1);
  // The scale is set through a static call and outlives the controller, so it is put back for
  // whatever runs next.
  Time::SetTimeScale(1);
}

TEST_F(MaxMediationControllerTest, ReadyInterstitialShowsAndItsDismissalClearsShowingAdLaterAndReloads) {
  Start();
  max->interstitialReady = true;
  // Set by hand so that its clearing on dismissal can be seen.
  admob->CallAd = true;
  c->ShowInterstitial();
  EXPECT_TRUE(admob->ShowingAd);
  EXPECT_EQ(max->interstitialShows, 1);
  const int loads = max->interstitialLoads;
  max->FireHidden(MaxAdFormat::Interstitial, kInter);
  Frame();
  EXPECT_FALSE(admob->CallAd);
  EXPECT_EQ(max->interstitialLoads, loads + 1);
  // Dismissal works in two stages: CallAd is cleared and a new load requested in the same frame,
  // while ShowingAd stays true until a delay of about one second has passed.
  EXPECT_TRUE(admob->ShowingAd);
  Advance(1.1);
  EXPECT_FALSE(admob->ShowingAd);
}

TEST_F(MaxMediationControllerTest, InterstitialNotReadyFallsBackToAdMobWithoutAMaxLoad) {
  Start();
  // The fake is not marked ready, so the request goes to AdMob. Unlike the rewarded path, this one
  // starts no MAX load of its own.
  const int loads = max->interstitialLoads;
  c->ShowInterstitial();
  EXPECT_EQ(max->interstitialShows, 0);
  EXPECT_EQ(max->interstitialLoads, loads);
  EXPECT_TRUE(admob->ShowingAd) << "AdMob's ShowInterstitialAd with nothing loaded";
  EXPECT_TRUE(admob->interstitialAd) << "AdMob requests its slot 1";
  EXPECT_EQ(Count("MAX Interstitial Ad not ready"), 1);
}

TEST_F(MaxMediationControllerTest, DisplayFailuresReloadAtOnceWithoutTouchingTheCounter) {
  Start();
  // Starting from 3 makes either kind of change visible: a reset would give 0 and a counted
  // failure 4. There is no Advance() either, since the reload belongs to the frame that handles
  // the failure.
  c->interstitialRetryAttempt = 3;
  const int loads = max->interstitialLoads;
  const int rewardedLoads = max->rewardedLoads;
  max->FireDisplayFailed(MaxAdFormat::Interstitial, kInter, -24, "FULLSCREEN_AD_NOT_READY");
  max->FireDisplayFailed(MaxAdFormat::Rewarded, kReward, -24, "FULLSCREEN_AD_NOT_READY");
  Frame();
  EXPECT_EQ(max->interstitialLoads, loads + 1);
  EXPECT_EQ(max->rewardedLoads, rewardedLoads + 1);
  EXPECT_EQ(c->interstitialRetryAttempt, 3);
  EXPECT_EQ(Count("MAX Interstitial failed to display with error code: FULLSCREEN_AD_NOT_READY"), 1);
  EXPECT_EQ(Count("MAX Rewarded ad failed to display with error code: FULLSCREEN_AD_NOT_READY"), 1);
}

// ---- Rewarded ----

TEST_F(MaxMediationControllerTest, ReceivedRewardRunsTheCallbackOnce) {
  Start();
  max->rewardedReady = true;
  int rewards = 0;
  c->ShowRewardedAd([&] { ++rewards; });
  EXPECT_TRUE(admob->ShowingAd);
  EXPECT_EQ(max->rewardedShows, 1);
  // Both events are fired before the frame, so they are handled one after the other. The first has
  // to leave RewardedCallBack empty, or the second would pay again.
  max->FireReceivedReward(kReward);
  max->FireReceivedReward(kReward);
  Frame();
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(c->RewardedCallBack);
}

TEST_F(MaxMediationControllerTest, RewardedClosedBeforeItsRewardPaysNothingAndClearsShowingAdLater) {
  Start();
  max->rewardedReady = true;
  int rewards = 0;
  c->ShowRewardedAd([&] { ++rewards; });
  const int loads = max->rewardedLoads;
  // Hidden arrives with no received-reward event before it, which is how closing early looks to
  // the controller. It reloads at once but must not run the callback.
  max->FireHidden(MaxAdFormat::Rewarded, kReward);
  Frame();
  EXPECT_EQ(max->rewardedLoads, loads + 1);
  Advance(0.9);
  EXPECT_TRUE(admob->ShowingAd);
  Advance(0.2);
  EXPECT_FALSE(admob->ShowingAd);
  EXPECT_EQ(rewards, 0);
}

TEST_F(MaxMediationControllerTest, RewardedNotReadyAsksAdMobWithTheSameCallbackAndLoadsAtOnce) {
  Start();
  const int loads = max->rewardedLoads;
  int rewards = 0;
  c->ShowRewardedAd([&] { ++rewards; });
  EXPECT_TRUE(admob->ShowingAd);
  EXPECT_EQ(max->rewardedShows, 0);
  EXPECT_EQ(max->rewardedLoads, loads + 1);
  EXPECT_EQ(Count("MAX Rewarded Ad not ready"), 1);
  // Guards the direct call on the next line, which stands in for AdMob finishing its own video.
  ASSERT_TRUE(admob->RewardedCallBack);
  admob->RewardedCallBack();
  EXPECT_EQ(rewards, 1) << "AdMob holds the screen's own callback";
  EXPECT_TRUE(c->RewardedCallBack) << "kept here too, until the next request replaces it";
}

// ---- Revenue ----

TEST_F(MaxMediationControllerTest, RevenueGoesToFirebaseAppsFlyerAndAdjustWithTheExactPayloads) {
  Start();
  // The fields reappear below as ad_unit_name, ad_source, ad_format and value. The source is
  // "AdMob" here, yet ad_platform is still "AppLovin", because it names the mediator and not the
  // network that filled the ad.
  max->FireRevenuePaid(MaxAdFormat::Rewarded, MaxAdInfo{kReward, "AdMob", "REWARDED", 0.0125});
  Frame();
  EXPECT_EQ(Count("MAX Rewarded ad revenue paid"), 1);

  const J params{{"ad_platform", "AppLovin"}, {"ad_source", "AdMob"}, {"ad_unit_name", kReward},
                 {"ad_format", "REWARDED"},   {"value", 0.0125},      {"currency", "USD"}};
  ASSERT_EQ(firebase->logged.size(), 2u);
  EXPECT_EQ(firebase->logged[0].name, "ad_impression");
  EXPECT_EQ(firebase->logged[1].name, "paid_ad_impression");
  // nlohmann::json sorts object keys, so comparing with params cannot show the order in which they
  // were sent; the names are taken from the raw parameter list instead.
  std::vector<std::string> order;
  for (const auto& p : firebase->logged[0].params) order.push_back(p.name);
  EXPECT_THAT(order, ElementsAre("ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"));
  EXPECT_EQ(std::get<double>(firebase->logged[0].params[4].value), 0.0125) << "a number parameter";
  ASSERT_EQ(firebase->events.size(), 2u);
  EXPECT_EQ(firebase->events[1]["params"], params);

  // AppsFlyer gets the value as the text "0.0125" in its string map, while the separate revenue
  // field stays a number.
  const J values{{"ad_platform", "AppLovin"}, {"ad_source", "AdMob"}, {"ad_unit_name", kReward},
                 {"ad_format", "REWARDED"},   {"value", "0.0125"},    {"currency", "USD"}};
  EXPECT_THAT(appsFlyer->events,
              ElementsAre(J{{"service", "AppsFlyer"}, {"type", "event"}, {"name", "paid_ad_impression"}, {"values", values}},
                          J{{"service", "AppsFlyer"}, {"type", "adRevenue"}, {"network", "AppLovin"},
                            {"mediation", "ApplovinMax"}, {"revenue", 0.0125}, {"currency", "USD"}, {"params", values}}));
  EXPECT_THAT(adjust->events,
              ElementsAre(J{{"service", "Adjust"}, {"type", "adRevenue"}, {"source", "applovin_max_sdk"},
                            {"revenue", 0.0125}, {"currency", "USD"}, {"network", "AdMob"},
                            {"unit", std::string("REWARDED_") + kReward}}));
}

TEST_F(MaxMediationControllerTest, EveryFormatReportsRevenueUnderItsOwnLine) {
  Start();
  const std::pair<MaxAdFormat, const char*> cases[] = {
      {MaxAdFormat::Banner, "MAX Banner ad revenue paid"},
      {MaxAdFormat::MRec, "MAX MRec ad revenue paid"},
      {MaxAdFormat::Interstitial, "MAX Interstitial revenue paid"},
      {MaxAdFormat::Rewarded, "MAX Rewarded ad revenue paid"},
  };
  for (const auto& [format, line] : cases) {
    // The ad info says "BANNER" in each case, so the log line must be chosen by the format whose
    // event fired and not by the info's text.
    max->FireRevenuePaid(format, MaxAdInfo{"x", "AppLovin", "BANNER", 0.001});
    Frame();
    EXPECT_EQ(Count(line), 1) << line;
  }
  // Four paid events give one Adjust report each and two Firebase events each, hence 4 and 8.
  EXPECT_EQ(adjust->events.size(), 4u);
  EXPECT_EQ(firebase->logged.size(), 8u);
}

TEST_F(MaxMediationControllerTest, TheSdkKeyIsNeverLogged) {
  c->MaxSdkKey = "KXPDZpAemm1za7v0fHhvjwdbT2Hw";
  Start();
  // Searches for the first characters only, so a shortened key in a log line would be found too.
  for (const LogLine& l : Log::Peek()) EXPECT_EQ(l.text.find("KXPDZ"), std::string::npos) << l.text;
}

// ---- Threads ----

TEST_F(MaxMediationControllerTest, SandboxRewardFromItsWorkerRunsOnceOnTheMainThread) {
  auto sandbox = std::make_shared<MaxSandbox>(0.5);
  // Replaces the fake before the controller is enabled, so that initialisation already goes to the
  // sandbox.
  Services::Set(std::static_pointer_cast<MaxClient>(sandbox));
  c->RewardedAdUnitId = "0123456789abcdef";
  // Ticks the sandboxes before each frame, so that what a tick posts to the main thread can be
  // handled in the same step.
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      TickSandboxes(1.0 / 60);
      Frame();
    }
  };
  c->SetEnabled(true);
  // 80 steps of 1/60 s give about 1.33 s of sandbox time for initialisation and the first load,
  // which the assertion below relies on.
  frames(80);
  ASSERT_TRUE(sandbox->IsRewardedAdReady("0123456789abcdef"));
  int rewards = 0;
  // A default-constructed id stands for no thread, so the comparison at the end also fails if the
  // callback did not run.
  std::thread::id rewardedOn;
  c->ShowRewardedAd([&] {
    ++rewards;
    rewardedOn = std::this_thread::get_id();
  });
  frames(2);
  ASSERT_TRUE(sandbox->Complete(SandboxAdFormat::Rewarded));
  frames(3);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(rewardedOn, std::this_thread::get_id());
  EXPECT_EQ(Count("MAX Rewarded ad dismissed"), 1);
}

}  // namespace
}  // namespace hunt::test
