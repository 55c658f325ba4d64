/*
 * Plays ad sessions against the MAX sandbox and checks which callbacks arrive, in what order and
 * when. The fixture gives the same handlers to four ad formats; they turn callbacks into lines of
 * text in one list, so a test can compare a whole sequence at once. Loads finish after half a
 * second of simulated time, moved on by TickSandboxes, and callbacks are delivered during a tick
 * from a worker thread. Tests therefore follow a pattern of call, tick, then Take. Calls on the
 * ads are also logged in the shared Recorder, which is cleared around each fixture test.
 */
#include "platform/services/MaxSandbox.h"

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

// Sixteen hexadecimal digits, the form that IsWellFormedAdUnitId accepts.
constexpr const char* kId = "0123456789abcdef";

class MaxSandboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Recorder::AdCalls().Clear();
    for (MaxAdFormat f : {MaxAdFormat::Banner, MaxAdFormat::MRec, MaxAdFormat::Interstitial, MaxAdFormat::Rewarded})
      sandbox.SetEvents(f, Handlers());
  }
  void TearDown() override { Recorder::AdCalls().Clear(); }

  // Runs on the thread that delivers the callback, hence the lock and the note of the thread id.
  void Add(std::string line) {
    std::lock_guard lock(mutex);
    lines.push_back(std::move(line));
    threads.push_back(std::this_thread::get_id());
  }
  // Hands over the lines so far and leaves the list empty, so that the next check sees just what
  // came after. The thread ids are kept.
  std::vector<std::string> Take() {
    std::lock_guard lock(mutex);
    return std::exchange(lines, {});
  }
  // The text carries only what the tests compare. Revenue goes through std::to_string, which
  // prints six decimals, so 0.0185 reads as 0.018500.
  MaxAdEvents Handlers() {
    MaxAdEvents ev;
    auto info = [](const MaxAdInfo& i) {
      return i.adUnitIdentifier + " " + i.networkName + " " + i.adFormat + " " + std::to_string(i.revenue);
    };
    ev.onLoaded = [this](const std::string& id, const MaxAdInfo&) { Add("loaded " + id); };
    ev.onLoadFailed = [this](const std::string& id, const MaxErrorInfo& e) {
      Add("loadFailed " + id + " " + std::to_string(e.code) + " " + e.codeName);
    };
    ev.onDisplayFailed = [this](const std::string&, const MaxErrorInfo& e, const MaxAdInfo&) {
      Add("displayFailed " + e.codeName);
    };
    ev.onDisplayed = [this](const std::string&, const MaxAdInfo&) { Add("displayed"); };
    ev.onHidden = [this](const std::string&, const MaxAdInfo&) { Add("hidden"); };
    ev.onReceivedReward = [this](const std::string&, const MaxReward& r, const MaxAdInfo&) {
      Add("reward " + std::to_string(r.amount));
    };
    ev.onRevenuePaid = [this, info](const std::string&, const MaxAdInfo& i) { Add("revenue " + info(i)); };
    return ev;
  }

  MaxSandbox sandbox{0.5};
  std::mutex mutex;
  std::vector<std::string> lines;
  std::vector<std::thread::id> threads;
};

TEST_F(MaxSandboxTest, InitAndLoadsCompleteAfterTheLatencyFromTheWorker) {
  bool ready = false;
  sandbox.InitializeSdk([&] { ready = true; });
  sandbox.LoadInterstitial(kId);
  // 0.45 s is just short of the 0.5 s latency; the next 0.05 s reaches it for the initialization
  // and the load together.
  TickSandboxes(0.45);
  EXPECT_FALSE(ready);
  EXPECT_FALSE(sandbox.IsInterstitialReady(kId));
  TickSandboxes(0.05);
  EXPECT_TRUE(ready);
  EXPECT_TRUE(sandbox.IsInterstitialReady(kId));
  EXPECT_THAT(Take(), ElementsAre("loaded 0123456789abcdef"));
  std::lock_guard lock(mutex);
  EXPECT_NE(threads.at(0), std::this_thread::get_id());
}

TEST_F(MaxSandboxTest, FailuresCarryACodeAndItsName) {
  struct Case {
    const char* id;
    SandboxFill fill;
    const char* expected;
  };
  // With Auto the form of the id decides, and both a short id and one with a letter beyond f are
  // refused. A forced result overrides that check in either direction: the good id can fail, and
  // the last row loads the malformed 0001.
  const Case cases[] = {
      {"0001", SandboxFill::Auto, "loadFailed 0001 -5603 INVALID_AD_UNIT_ID"},
      {"0123456789abcdeg", SandboxFill::Auto, "loadFailed 0123456789abcdeg -5603 INVALID_AD_UNIT_ID"},
      {kId, SandboxFill::NoFill, "loadFailed 0123456789abcdef 204 NO_FILL"},
      {kId, SandboxFill::Fail, "loadFailed 0123456789abcdef -1000 NETWORK_ERROR"},
      {"0001", SandboxFill::Fill, "loaded 0001"},
  };
  for (const Case& c : cases) {
    sandbox.SetNextLoads(SandboxAdFormat::Rewarded, c.fill);
    sandbox.LoadRewardedAd(c.id);
    TickSandboxes(0.5);
    EXPECT_THAT(Take(), ElementsAre(c.expected)) << c.id;
  }
  // A code without a known name gives an empty string.
  EXPECT_EQ(MaxSandbox::ErrorCodeName(12345), "");
}

TEST_F(MaxSandboxTest, ShownRewardedAdCompletesWithRewardRevenueThenHidden) {
  sandbox.LoadRewardedAd(kId);
  TickSandboxes(0.5);
  // Drops the loaded line so that the checks below start from the show.
  Take();
  sandbox.ShowRewardedAd(kId);
  // Showing uses up the loaded ad at once, before any callback is delivered.
  EXPECT_FALSE(sandbox.IsRewardedAdReady(kId));
  // A tick of zero seconds moves no time but still delivers the callbacks that are due.
  TickSandboxes(0);
  EXPECT_THAT(Take(), ElementsAre("displayed"));
  EXPECT_TRUE(sandbox.Complete(SandboxAdFormat::Rewarded));
  TickSandboxes(0);
  EXPECT_THAT(Take(), ElementsAre("reward 10", "revenue 0123456789abcdef AdMob REWARDED 0.018500", "hidden"));
  // Completing the ad has already closed it, so there is nothing left to close.
  EXPECT_FALSE(sandbox.Close(SandboxAdFormat::Rewarded));
}

TEST_F(MaxSandboxTest, ShowingWhatIsNotReadyFailsToDisplay) {
  sandbox.ShowInterstitial(kId);
  TickSandboxes(0);
  EXPECT_THAT(Take(), ElementsAre("displayFailed FULLSCREEN_AD_NOT_READY"));
  // The refused show must not leave an ad open that could then be completed.
  EXPECT_FALSE(sandbox.Complete(SandboxAdFormat::Interstitial));
}

TEST_F(MaxSandboxTest, AdViewsMoveShowHideAndPayWhileShown) {
  sandbox.CreateBanner(kId, MaxAdViewPosition::BottomCenter);
  sandbox.SetBannerExtraParameter(kId, "adaptive_banner", "true");
  sandbox.UpdateBannerPosition(kId, MaxAdViewPosition::TopLeft);
  EXPECT_FALSE(sandbox.Paid(SandboxAdFormat::Banner)) << "created hidden";
  sandbox.ShowBanner(kId);
  EXPECT_TRUE(sandbox.Paid(SandboxAdFormat::Banner));
  sandbox.HideBanner(kId);
  EXPECT_FALSE(sandbox.Paid(SandboxAdFormat::Banner));
  EXPECT_EQ(sandbox.BannerExtraParameter(kId, "adaptive_banner"), "true");
  TickSandboxes(0.5);
  // The payment was made at time zero and the load finishes at 0.5 s, so revenue comes first.
  // There is one revenue line because the two calls to Paid on a hidden banner were refused.
  EXPECT_THAT(Take(), ElementsAre("revenue 0123456789abcdef AppLovin BANNER 0.001500", "loaded 0123456789abcdef"));
  using J = nlohmann::json;
  // Setting the extra parameter and paying leave no entry here; the load entry carries the
  // position given at creation.
  EXPECT_THAT(Recorder::AdCalls().Take(),
              ElementsAre(J{{"network", "MAX"}, {"op", "load"}, {"format", "banner"}, {"adUnitId", kId},
                            {"position", "BottomCenter"}},
                          J{{"network", "MAX"}, {"op", "move"}, {"format", "banner"}, {"adUnitId", kId},
                            {"position", "TopLeft"}},
                          J{{"network", "MAX"}, {"op", "show"}, {"format", "banner"}, {"adUnitId", kId}},
                          J{{"network", "MAX"}, {"op", "hide"}, {"format", "banner"}, {"adUnitId", kId}}));
}

TEST_F(MaxSandboxTest, TheSdkKeyIsNeverRecorded) {
  sandbox.SetSdkKey("secret-sdk-key-value");
  sandbox.InitializeSdk({});
  EXPECT_TRUE(sandbox.sdkKeySet());
  // Searching the dumped text finds the key under whatever name or depth it might be stored.
  for (const auto& entry : Recorder::AdCalls().Take())
    EXPECT_EQ(entry.dump().find("secret-sdk-key-value"), std::string::npos);
}

// Either letter case is accepted, but the length must be exactly 16: the third id has 17 digits,
// and the last has the right length with an X in it.
TEST(MaxSandbox, WellFormedAdUnitIds) {
  EXPECT_TRUE(MaxSandbox::IsWellFormedAdUnitId("0123456789ABCDEF"));
  EXPECT_FALSE(MaxSandbox::IsWellFormedAdUnitId("0001"));
  EXPECT_FALSE(MaxSandbox::IsWellFormedAdUnitId("0123456789abcdef0"));
  EXPECT_FALSE(MaxSandbox::IsWellFormedAdUnitId("0123456789abcdeX"));
}

}  // namespace
}  // namespace hunt::test
