/*
 * Checks InternetChecker in its two ways of working: scripted, where the test sets the status, and
 * real, where a worker probes a URL again and again. Changes of status reach the subscribers
 * through the main-thread queue, so a test has to run frames before it looks at the events the
 * fixture collects. Settings are written before the checker is created, because it decides then
 * whether it probes. The real mode meets a local HTTP server, an address that does not resolve and
 * a listener that never answers.
 */
#include "platform/net/InternetChecker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/net/LocalHttpServer.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using Clock = std::chrono::steady_clock;

class InternetCheckerTest : public TestWorld {
 protected:
  void TearDown() override {
    TestWorld::TearDown();  // the engine, and its checker, end first
    // Both keep their state outside the engine, so without the resets the mode or the reachability
    // of one test would carry over into the next.
    Settings::Reset();
    Application::Reset();
  }

  InternetChecker& Checker() {
    InternetChecker& c = engine->Use<InternetChecker>();
    // The handler writes into the fixture's vector, so the checker must not outlive the fixture;
    // TearDown ends the engine while the vector still exists.
    c.SubscribeStatusChanged([this](NetStatus s) { events.push_back(s); });
    return c;
  }

  // Mode "real", probing `url` with a short timeout and interval.
  InternetChecker& Probing(const std::string& url) {
    Settings::Set("net.mode", "real");
    Settings::Set("net.probeUrl", url);
    Settings::Set("net.timeoutSeconds", 1.0);
    Settings::Set("net.intervalSeconds", 0.5);
    return Checker();
  }

  // Runs frames (with a little wall time for the worker) until `count` events came [bounded].
  bool FramesUntilEvents(std::size_t count) {
    // Bounded by the clock and not by a number of frames, since a probe takes real time while a
    // test frame can pass much faster than a sixtieth of a second. A missing event then fails the
    // test instead of hanging it.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (events.size() < count && Clock::now() < deadline) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return events.size() >= count;
  }

  std::vector<NetStatus> events;
};

TEST_F(InternetCheckerTest, ScriptedStatusFiresOnceEachChangeAtTheNextFrame) {
  InternetChecker& c = Checker();
  EXPECT_FALSE(c.probing());
  EXPECT_EQ(c.status(), NetStatus::Connected);
  c.StartChecking();
  Frame();
  EXPECT_TRUE(events.empty()) << "scripted: starting a check probes nothing and changes nothing";

  // Status and reachability change within the call; only the event waits for the next frame.
  EXPECT_TRUE(c.SetScripted(NetStatus::NoDnsConnection, NetworkReachability::NotReachable));
  EXPECT_EQ(c.status(), NetStatus::NoDnsConnection);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
  EXPECT_TRUE(events.empty()) << "the event comes through the main-thread queue";
  Frame();
  EXPECT_EQ(events, std::vector<NetStatus>{NetStatus::NoDnsConnection});

  // The same status again (only the reachability differs) is no change of status.
  EXPECT_TRUE(c.SetScripted(NetStatus::NoDnsConnection, NetworkReachability::ReachableViaCarrierDataNetwork));
  Frame();
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);

  // Two changes before one frame are delivered as two events in their order and are not merged
  // into the final status.
  c.SetScripted(NetStatus::WalledGarden, NetworkReachability::ReachableViaLocalAreaNetwork);
  c.SetScripted(NetStatus::Connected, NetworkReachability::ReachableViaLocalAreaNetwork);
  Frame();
  EXPECT_EQ(events, (std::vector<NetStatus>{NetStatus::NoDnsConnection, NetStatus::WalledGarden, NetStatus::Connected}));
}

TEST_F(InternetCheckerTest, AnUnsubscribedHandlerHearsNothing) {
  InternetChecker& c = Checker();
  int heard = 0;
  const int id = c.SubscribeStatusChanged([&](NetStatus) { ++heard; });
  c.SetScripted(NetStatus::PendingCheck, NetworkReachability::ReachableViaLocalAreaNetwork);
  c.UnsubscribeStatusChanged(id);  // after the change, before its event is delivered
  Frame();
  EXPECT_EQ(heard, 0);
  // The fixture's own handler did get the event, so the other one's silence comes from
  // unsubscribing and not from a lost event.
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(InternetCheckerTest, UnknownModeOrAddressFallsBackToScripted) {
  struct Case {
    const char* mode;
    // Each case spoils one thing: an unknown mode with a usable address, then mode "real" with a
    // scheme that is not HTTP and with no scheme at all.
    const char* url;
  } cases[] = {{"live", "http://127.0.0.1/"}, {"real", "file:///etc/passwd"}, {"real", "127.0.0.1/generate_204"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.url);
    Settings::Set("net.mode", c.mode);
    Settings::Set("net.probeUrl", c.url);
    // Made directly and not through the engine, so that each case gets a new checker that reads
    // the settings just written.
    InternetChecker checker;
    EXPECT_FALSE(checker.probing());
    EXPECT_EQ(checker.status(), NetStatus::Connected);
    EXPECT_TRUE(Logged("internet checker is scripted"));
    Log::ClearCapture();
  }
}

TEST_F(InternetCheckerTest, ProbingKeepsCheckingAfterASuccess) {
  LocalHttpServer http;
  // Atomic because the handler reads it on the server's thread while the test changes it.
  std::atomic<int> answer{204};
  http.server().Get("/generate_204", [&](const httplib::Request&, httplib::Response& res) {
    if (answer == 302) res.set_redirect("/login", 302);
    else res.status = answer;
  });
  http.Start();
  InternetChecker& c = Probing(http.Url("/generate_204"));
  ASSERT_TRUE(c.probing());
  EXPECT_EQ(c.status(), NetStatus::PendingCheck);
  // Set to the opposite of what is expected, so that the check after the first event proves that
  // the probe's result wrote the reachability.
  Application::SetInternetReachability(NetworkReachability::NotReachable);

  // Called only once in this test; the two later changes must be found by the checker's own timer,
  // set to half a second.
  c.StartChecking();
  ASSERT_TRUE(FramesUntilEvents(1));
  EXPECT_EQ(events.back(), NetStatus::Connected);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);

  answer = 302;  // a portal takes over: the next periodic probe finds it
  ASSERT_TRUE(FramesUntilEvents(2));
  EXPECT_EQ(events.back(), NetStatus::WalledGarden);
  answer = 204;
  ASSERT_TRUE(FramesUntilEvents(3));
  EXPECT_EQ(events.back(), NetStatus::Connected);
  EXPECT_EQ(c.status(), NetStatus::Connected);
}

TEST_F(InternetCheckerTest, ProbingWithNoConnectionSetsTheDeviceUnreachable) {
  InternetChecker& c = Probing(UnresolvableUrl());
  c.StartChecking();
  ASSERT_TRUE(FramesUntilEvents(1));
  EXPECT_EQ(events.back(), NetStatus::NoDnsConnection);
  // A failed name lookup must also reach the reachability in Application, which is kept apart from
  // the checker's own status.
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
  EXPECT_TRUE(Logged("Internet check: nodns"));
  EXPECT_FALSE(c.SetScripted(NetStatus::Connected, NetworkReachability::ReachableViaLocalAreaNetwork))
      << "the probes decide in mode real";
  // The refused call must not have altered the status on its way to returning false.
  EXPECT_EQ(c.status(), NetStatus::NoDnsConnection);
}

TEST_F(InternetCheckerTest, EndingNeverWaitsOnAProbeUnderWay) {
  // Lives until the end of the test, past the engine's end, so the connection stays open and the
  // probe cannot finish early because the listener went away.
  SilentListener silent;
  Settings::Set("net.mode", "real");
  Settings::Set("net.probeUrl", silent.Url());
  Settings::Set("net.timeoutSeconds", 30.0);
  engine->Use<InternetChecker>().StartChecking();
  Frame();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the probe is connected and waiting
  const auto start = Clock::now();
  // Destroys the checker in the middle of its probe. The 5 s allowed are generous for a slow
  // machine yet far below the 30 s that waiting for the timeout would take.
  engine.reset();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_LT(seconds, 5.0) << "the end of the run waited for a probe with a 30 s timeout";
}

}  // namespace
}  // namespace hunt::test
