/*
 * Runs a simulated ad service through whole ad lives on a clock the tests move by hand. An ad is
 * created, given handlers and loaded, and its events arrive when TickSandboxes moves time on: a
 * tick of 0.5 brings a load in, a tick of 0 brings what is already due. Events come on another
 * thread, so they gather in a locked list that the tests empty between steps. The calls made on
 * the service are checked apart from that, through a recorder shared by the tests.
 */
#include "platform/services/AdMobSandbox.h"

#include <gmock/gmock.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/Recorder.h"
#include "platform/services/SandboxClock.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sixteen digits, a slash and ten digits: the form that fills when no outcome is forced.
constexpr const char* kGoodId = "ca-app-pub-1234567890123456/1234567890";
constexpr const char* kTestUnit = "ca-app-pub-3940256099942544/1033173712";

// Events of one ad as lines ("loaded", "failedToLoad:No fill.", "paid:18000 USD"), with the thread they came on.
struct Events {
  // Guards both lists: callbacks fill them on the worker thread while the test reads them on its
  // own.
  std::mutex mutex;
  std::vector<std::string> lines;
  std::vector<std::thread::id> threads;

  // Runs on the thread that delivers the event, so the id stored is the deliverer's. Both lists
  // grow together: threads[i] belongs to lines[i].
  void Add(std::string line) {
    std::lock_guard lock(mutex);
    lines.push_back(std::move(line));
    threads.push_back(std::this_thread::get_id());
  }
  // Hands over the lines so far and leaves both lists empty, so the next expectation sees just
  // what came since. Thread ids are lost here; a test that needs them must read them first.
  std::vector<std::string> Take() {
    std::lock_guard lock(mutex);
    threads.clear();
    return std::exchange(lines, {});
  }
  // The handlers hold a bare pointer to this object, so it must outlive every delivery to them.
  AdMobAdEvents Handlers() {
    AdMobAdEvents ev;
    ev.onLoaded = [this] { Add("loaded"); };
    ev.onFailedToLoad = [this](const std::string& m) { Add("failedToLoad:" + m); };
    ev.onOpening = [this] { Add("opening"); };
    ev.onClosed = [this] { Add("closed"); };
    ev.onImpression = [this] { Add("impression"); };
    ev.onFailedToShow = [this](const std::string& m) { Add("failedToShow:" + m); };
    // The value is in millionths of the currency: 18000 is 0.018 USD.
    ev.onPaid = [this](const AdMobAdValue& v) { Add("paid:" + std::to_string(v.valueMicros) + " " + v.currencyCode); };
    // Cut to a whole number because to_string of a double would give "reward:10.000000".
    ev.onEarnedReward = [this](double a) { Add("reward:" + std::to_string(static_cast<int>(a))); };
    return ev;
  }
};

class AdMobSandboxTest : public ::testing::Test {
 protected:
  // The recorder outlives a single test, so calls left by another would show up in
  // RecordsEveryCallInOrder.
  void SetUp() override { Recorder::AdCalls().Clear(); }
  void TearDown() override { Recorder::AdCalls().Clear(); }

  // Handlers go on before the load, and the tick matches the fixture's latency. The "loaded" line
  // is thrown away, so a test starts with an empty list; whether the load worked is not checked
  // here.
  std::shared_ptr<AdMobAd> Loaded(std::shared_ptr<AdMobAd> ad) {
    ad->SetEvents(events.Handlers());
    ad->LoadAd({});
    TickSandboxes(0.5);
    events.Take();
    return ad;
  }

  // The latency of a load. The ticks in the tests are sized to it.
  AdMobSandbox sandbox{0.5};
  Events events;
};

TEST_F(AdMobSandboxTest, WellFormedIdsFillAfterTheLatencyOnTheWorkerThread) {
  auto ad = sandbox.CreateInterstitial(kGoodId);
  ad->SetEvents(events.Handlers());
  ad->LoadAd({});
  TickSandboxes(0.4);
  EXPECT_THAT(events.Take(), IsEmpty());
  EXPECT_FALSE(ad->IsLoaded());
  // 0.4 + 0.1 reaches the latency of 0.5 exactly, so a load is due at its latency, not after it.
  TickSandboxes(0.1);
  {
    // Read in place rather than with Take, which would drop the thread ids.
    std::lock_guard lock(events.mutex);
    ASSERT_THAT(events.lines, ElementsAre("loaded"));
    EXPECT_NE(events.threads[0], std::this_thread::get_id());
  }
  EXPECT_TRUE(ad->IsLoaded());
}

// Auto judges by the id's form. A forced outcome wins over the form both ways: NoFill and Fail
// stop a good id, Fill lets "0001" load.
TEST_F(AdMobSandboxTest, LoadOutcomesFollowTheIdFormAndTheControls) {
  struct Case {
    const char* id;
    SandboxFill fill;
    const char* expected;
  };
  const Case cases[] = {
      {"0001", SandboxFill::Auto, "failedToLoad:Invalid ad unit id."},
      {"ca-app-pub-123/456", SandboxFill::Auto, "failedToLoad:Invalid ad unit id."},
      {kGoodId, SandboxFill::NoFill, "failedToLoad:No fill."},
      {kGoodId, SandboxFill::Fail, "failedToLoad:Network error."},
      {"0001", SandboxFill::Fill, "loaded"},
      {kTestUnit, SandboxFill::NoFill, "loaded"},  // the public test units always fill
  };
  for (const Case& c : cases) {
    // Set before the load it governs, and again for every case, so no outcome carries over from
    // the case before.
    sandbox.SetNextLoads(SandboxAdFormat::Interstitial, c.fill);
    auto ad = sandbox.CreateInterstitial(c.id);
    ad->SetEvents(events.Handlers());
    ad->LoadAd({});
    TickSandboxes(0.5);
    EXPECT_THAT(events.Take(), ElementsAre(c.expected)) << c.id;
  }
}

TEST_F(AdMobSandboxTest, ShownRewardedAdOpensAndOnCompletePaysRewardRevenueThenCloses) {
  auto ad = Loaded(sandbox.CreateRewarded(kGoodId));
  ad->Show();
  // Holds straight after Show, before any tick, while the opening events still wait for one.
  EXPECT_FALSE(ad->IsLoaded()) << "a full-screen ad is shown once";
  TickSandboxes(0);
  EXPECT_THAT(events.Take(), ElementsAre("opening", "impression"));
  // True means an ad of this format was on screen to complete. The reward comes before the
  // revenue, and closing comes last.
  EXPECT_TRUE(sandbox.Complete(SandboxAdFormat::Rewarded));
  TickSandboxes(0);
  EXPECT_THAT(events.Take(), ElementsAre("reward:10", "paid:18000 USD", "closed"));
  EXPECT_FALSE(sandbox.Complete(SandboxAdFormat::Rewarded)) << "it has left the screen";
}

TEST_F(AdMobSandboxTest, CloseEndsWithoutRewardAndShowingAnUnloadedAdFails) {
  auto ad = Loaded(sandbox.CreateInterstitial(kGoodId));
  ad->Show();
  // Closed before any tick, yet opening and impression still arrive, ahead of closed: events queue
  // in the order they were caused. No revenue is paid.
  EXPECT_TRUE(sandbox.Close(SandboxAdFormat::Interstitial));
  TickSandboxes(0);
  EXPECT_THAT(events.Take(), ElementsAre("opening", "impression", "closed"));

  ad->Show();  // used up
  TickSandboxes(0);
  EXPECT_THAT(events.Take(), ElementsAre("failedToShow:Ad is not ready."));
}

TEST_F(AdMobSandboxTest, BannerViewIsOnScreenOnceLoadingUntilHiddenAndPaysOnRequest) {
  // The size picks the format the controls know the view by: this one answers to Square, not
  // Banner.
  auto view = sandbox.CreateBannerView(kGoodId, AdMobAdSize::MediumRectangle, AdMobPosition::BottomLeft);
  Loaded(view);
  EXPECT_FALSE(sandbox.Paid(SandboxAdFormat::Banner)) << "a medium rectangle is the square banner";
  EXPECT_TRUE(sandbox.Paid(SandboxAdFormat::Square));
  TickSandboxes(0);
  EXPECT_THAT(events.Take(), ElementsAre("paid:2500 USD"));
  view->Hide();
  // Hiding takes the view off screen but keeps its ad: Show makes it payable again with no new
  // load or tick.
  EXPECT_FALSE(sandbox.Paid(SandboxAdFormat::Square));
  view->Show();
  EXPECT_TRUE(sandbox.Paid(SandboxAdFormat::Square));
  EXPECT_FALSE(sandbox.Complete(SandboxAdFormat::Square)) << "banners are not watched to the end";
}

TEST_F(AdMobSandboxTest, DestroyedAdsSendNothingMore) {
  auto ad = sandbox.CreateInterstitial(kGoodId);
  ad->SetEvents(events.Handlers());
  ad->LoadAd({});
  ad->Destroy();
  // Twice the latency, so the pending load would have arrived had Destroy not cancelled it.
  TickSandboxes(1);
  EXPECT_THAT(events.Take(), IsEmpty());
  EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(AdMobSandboxTest, AppOpenLoadsArriveLoadedOrWithTheError) {
  std::shared_ptr<AdMobAd> got;
  // Starts as something the callback would not send, so an empty string proves that the callback
  // ran.
  std::string error = "unset";
  sandbox.LoadAppOpenAd(kGoodId, AdMobOrientation::Landscape, {}, [&](std::shared_ptr<AdMobAd> ad, const std::string& e) {
    got = std::move(ad);
    error = e;
  });
  TickSandboxes(0.5);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(got->IsLoaded());
  EXPECT_EQ(got->format(), AdMobFormat::AppOpen);

  sandbox.LoadAppOpenAd("0001", AdMobOrientation::Landscape, {}, [&](std::shared_ptr<AdMobAd> ad, const std::string& e) {
    got = std::move(ad);
    error = e;
  });
  TickSandboxes(0.5);
  // The first ad was still held here, so null shows that the second callback ran and replaced it.
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(error, "Invalid ad unit id.");
}

TEST_F(AdMobSandboxTest, InitAndAppStateCallbacksComeAtTheirTicks) {
  Events app;
  bool ready = false;
  sandbox.Initialize([&] { ready = true; });
  sandbox.SubscribeAppStateChanged([&](AdMobAppState s) { app.Add(std::string(AdMobAppStateName(s))); });
  // Two ticks of 0.25 add up to the latency, which initialising waits for just as loads do.
  TickSandboxes(0.25);
  EXPECT_FALSE(ready);
  TickSandboxes(0.25);
  EXPECT_TRUE(ready);
  sandbox.SetAppState(AdMobAppState::Background);
  sandbox.SetAppState(AdMobAppState::Foreground);
  EXPECT_THAT(app.Take(), IsEmpty());
  // State changes have no latency, but they still wait for a tick and then come in the order they
  // were set.
  TickSandboxes(0);
  EXPECT_THAT(app.Take(), ElementsAre("Background", "Foreground"));
}

// No tick is needed: calls are recorded as they are made, even a load with a bad id or a show of
// an unloaded ad. Creating an ad leaves no entry, and position and size appear on the banner's
// load alone.
TEST_F(AdMobSandboxTest, RecordsEveryCallInOrder) {
  sandbox.Initialize({});
  auto view = sandbox.CreateBannerView(kGoodId, AdMobAdSize::Adaptive, AdMobPosition::Bottom);
  view->LoadAd({});
  view->Hide();
  auto ad = sandbox.CreateRewarded("0001");
  ad->LoadAd({});
  ad->Show();
  ad->Destroy();
  ad->Destroy();  // once is enough
  sandbox.LoadAppOpenAd(kGoodId, AdMobOrientation::Landscape, {}, {});
  using J = nlohmann::json;
  EXPECT_THAT(Recorder::AdCalls().Take(),
              ElementsAre(J{{"network", "AdMob"}, {"op", "init"}},
                          J{{"network", "AdMob"}, {"op", "load"}, {"format", "banner"}, {"adUnitId", kGoodId},
                            {"position", "Bottom"}, {"size", "Adaptive"}},
                          J{{"network", "AdMob"}, {"op", "hide"}, {"format", "banner"}, {"adUnitId", kGoodId}},
                          J{{"network", "AdMob"}, {"op", "load"}, {"format", "rewarded"}, {"adUnitId", "0001"}},
                          J{{"network", "AdMob"}, {"op", "show"}, {"format", "rewarded"}, {"adUnitId", "0001"}},
                          J{{"network", "AdMob"}, {"op", "destroy"}, {"format", "rewarded"}, {"adUnitId", "0001"}},
                          J{{"network", "AdMob"}, {"op", "load"}, {"format", "appopen"}, {"adUnitId", kGoodId}}));
}

TEST(AdMobSandbox, WellFormedAdUnitIds) {
  EXPECT_TRUE(AdMobSandbox::IsWellFormedAdUnitId("ca-app-pub-3940256099942544/6300978111"));
  EXPECT_FALSE(AdMobSandbox::IsWellFormedAdUnitId("0001"));
  EXPECT_FALSE(AdMobSandbox::IsWellFormedAdUnitId(""));
  // Each of these last three breaks one rule: a letter among the sixteen digits, "~" for the
  // slash, eleven digits at the end.
  EXPECT_FALSE(AdMobSandbox::IsWellFormedAdUnitId("ca-app-pub-394025609994254a/6300978111"));
  EXPECT_FALSE(AdMobSandbox::IsWellFormedAdUnitId("ca-app-pub-3940256099942544~6300978111"));
  EXPECT_FALSE(AdMobSandbox::IsWellFormedAdUnitId("ca-app-pub-3940256099942544/63009781111"));
}

// Apply answers with an empty string when the action worked, otherwise with the reason it did not.
TEST(AdNetworkSandbox, ApplyRunsDriverActionsAndNamesBadOnes) {
  AdMobSandbox sandbox{0.5};
  EXPECT_EQ(sandbox.Apply(SandboxAdFormat::Banner, "nofill"), "");
  EXPECT_EQ(sandbox.Apply(SandboxAdFormat::Interstitial, "complete"), "No AdMob interstitial ad is on screen.");
  EXPECT_THAT(sandbox.Apply(SandboxAdFormat::Banner, "explode"), ::testing::HasSubstr("Unknown ad action"));
  EXPECT_EQ(ParseSandboxAdFormat("appopen"), SandboxAdFormat::AppOpen);
  EXPECT_EQ(ParseSandboxAdFormat("Square"), std::nullopt);
}

}  // namespace
}  // namespace hunt::test
