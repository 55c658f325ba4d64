#include "platform/net/InternetProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/net/LocalHttpServer.h"

namespace hunt::test {
namespace {

using Clock = std::chrono::steady_clock;

class InternetProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = http.server();
    s.Get("/generate_204", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    s.Get("/portal", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/login", 302); });
    s.Get("/page", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>Sign in to the hotel network</html>", "text/html");
    });
    s.Get("/success", [](const httplib::Request&, httplib::Response& res) { res.set_content("success", "text/plain"); });
    // One byte past kBodyLimit, the smallest body that crosses it.
    s.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(InternetProbe::kBodyLimit + 1, 'x'), "text/plain");
    });
    http.Start();
  }

  ProbeSettings Probe(const std::string& url, long status = 204, std::string body = "", double timeout = 2) {
    return ProbeSettings{url, status, std::move(body), timeout};
  }

  LocalHttpServer http;
  InternetProbe probe;
};

// An HTTP answer that differs from the expected one means WalledGarden, a 404 included. With no
// HTTP answer at all the result is NoDnsConnection, for a refused port as much as for a name that
// fails.
TEST_F(InternetProbeTest, OnlyTheExpectedAnswerMeansConnected) {
  struct Case {
    const char* what;
    ProbeSettings settings;
    NetStatus expected;
  } cases[] = {
      {"204 as expected", Probe(http.Url("/generate_204")), NetStatus::Connected},
      {"the expected body", Probe(http.Url("/success"), 200, "success"), NetStatus::Connected},
      {"a portal's redirect, not followed", Probe(http.Url("/portal")), NetStatus::WalledGarden},
      {"a portal's page", Probe(http.Url("/page")), NetStatus::WalledGarden},
      {"the right status with another body", Probe(http.Url("/page"), 200, "success"), NetStatus::WalledGarden},
      {"a body past the limit", Probe(http.Url("/huge"), 200), NetStatus::WalledGarden},
      {"not found", Probe(http.Url("/missing")), NetStatus::WalledGarden},
      {"a host that does not resolve", Probe(UnresolvableUrl()), NetStatus::NoDnsConnection},
      {"nothing listening", Probe(RefusingUrl()), NetStatus::NoDnsConnection},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same probe serves all nine cases in turn, so nothing left from one run may colour the
    // next verdict.
    const ProbeVerdict v = probe.Run(c.settings);
    EXPECT_FALSE(v.cancelled);
    EXPECT_EQ(v.status, c.expected) << v.detail;
    EXPECT_FALSE(v.detail.empty());
  }
}

TEST_F(InternetProbeTest, ASilentServerIsBoundedByTheTimeout) {
  SilentListener silent;
  const auto start = Clock::now();
  const ProbeVerdict v = probe.Run(Probe(silent.Url(), 204, "", 0.3));
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_EQ(v.status, NetStatus::NoDnsConnection);
  EXPECT_NE(v.detail.find("no answer within"), std::string::npos) << v.detail;
  // Slightly under the 0.3 s timeout, to allow for timer rounding. It shows that the probe really
  // waited, where a refused connection would have come back at once.
  EXPECT_GE(seconds, 0.25);
  EXPECT_LT(seconds, 5.0) << "the probe must end at its timeout, not wait for the server";
}

TEST_F(InternetProbeTest, CancelAndWakeStopAProbeUnderWay) {
  SilentListener silent;
  std::atomic<bool> cancel{false};
  std::atomic<bool> finished{false};
  // Not atomic: the worker writes it, and it is read only after join(), which orders the two.
  ProbeVerdict v;
  std::thread worker([&] {
    v = probe.Run(Probe(silent.Url(), 204, "", 30), [&] { return cancel.load(); });
    finished = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let it connect and wait
  EXPECT_FALSE(finished.load());
  // The flag goes up before Wake(). The other way round, the probe could wake, still read false
  // and go back to waiting.
  cancel = true;
  probe.Wake();
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (!finished && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // An EXPECT, since leaving the test here would destroy a joinable thread and terminate the
  // process.
  EXPECT_TRUE(finished.load()) << "a cancelled probe must not run to its 30 s timeout";
  worker.join();
  EXPECT_TRUE(v.cancelled);
}

}  // namespace
}  // namespace hunt::test
