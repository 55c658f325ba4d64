/*
 * Drives WebClient through the engine's frames against the local servers. Get and Download return
 * a request that is still open; a worker does the transfer, and its answer reaches the request,
 * its handler or a waiting coroutine while a frame runs. Tests therefore alternate short sleeps
 * with Frame() until the state they want appears. Abort is the exception: it answers inside the
 * call. Ending the engine drops open requests without calling their handlers.
 */
#include "platform/net/WebClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/net/WebServerFixture.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class WebClientTest : public TestWorld {
 protected:
  void TearDown() override {
    TestWorld::TearDown();  // the engine, and its client, end first
    // Settings are static and outlive the fixture: the 5-byte text cap set by one test would make
    // a later fetch of the 13-byte "hello, hunter" fail.
    Settings::Reset();
  }

  // Runs frames, with a little wall time for the worker, until `done()` [bounded].
  template <class F>
  bool FramesUntil(F done) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!done() && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frame();
    }
    // Asked once more after the loop, so that an answer delivered by the last frame before the
    // deadline still counts.
    return done();
  }

  // Limits far longer than a test lasts, so that a silent or trickling request ends by Abort or
  // with the engine and not by a limit of its own.
  static WebLimits Patient() {
    WebLimits l;
    l.timeoutSeconds = 30;
    l.lowSpeedSeconds = 30;
    return l;
  }

  // Members are destroyed after TearDown, so both servers still exist while the client ends.
  WebServer server;
  SilentListener silent;
};

TEST_F(WebClientTest, AnswersArriveOnTheMainLoopOncePerRequest) {
  WebClient& client = engine->Use<WebClient>();
  struct Seen {
    int calls = 0;
    bool onMainThread = false;
    WebResponse response;
  };
  // One slot per request: 0 for the text, 1 to 6 for the downloads, 7 for the download without a
  // file. Answers are stored by index, so the order in which transfers finish does not matter.
  std::vector<Seen> seen(8);
  auto handler = [&](int i) {
    return [&seen, i](const WebResponse& r) {
      ++seen[i].calls;
      seen[i].onMainThread = MainThread::IsMainThread();
      seen[i].response = r;
    };
  };
  const std::string folder = (dir.path() / "cache").string();
  auto text = client.Get(server.Url("/text"), handler(0));
  // More downloads than run at once: the rest wait their turn. Nobody holds these requests but the client.
  for (int i = 1; i <= 6; ++i) client.Download(server.Url("/bytes"), folder + "/" + std::to_string(i), handler(i));
  client.Download(server.Url("/bytes"), "", handler(7));
  EXPECT_FALSE(text->isDone()) << "an answer is delivered by the main loop, never inside the call";
  // 1 text + 6 downloads + 1 without a file. The count is exact even if a transfer has already
  // finished, because no frame has run to deliver it.
  EXPECT_EQ(client.pending(), 8u);

  ASSERT_TRUE(FramesUntil([&] { return client.pending() == 0; }));
  EXPECT_TRUE(text->isDone());
  EXPECT_EQ(text->response().body, "hello, hunter");
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].calls, 1);
    EXPECT_TRUE(seen[i].onMainThread);
  }
  for (int i = 1; i <= 6; ++i) {
    ASSERT_TRUE(seen[i].response.ok) << seen[i].response.error;
    std::ifstream in(seen[i].response.file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), WebServer::Bytes());
  }
  EXPECT_FALSE(seen[7].response.ok) << "a download with no file is not a GET into memory";
  EXPECT_NE(seen[7].response.error.find("no file"), std::string::npos);
  // More frames, in which a second delivery would raise a count to 2.
  Advance(0.1);
  for (const Seen& s : seen) EXPECT_EQ(s.calls, 1) << "no answer twice";
}

// What QA reads through the driver: each answered request once, in the order answered; and a device with
// no network fails at once, without a transfer.
TEST_F(WebClientTest, AnsweredRequestsAreKeptInOrderAndAnOfflineDeviceFailsAtOnce) {
  WebClient& client = engine->Use<WebClient>();
  auto first = client.Get(server.Url("/text"));
  // Each request is answered before the next one starts, which fixes the order the history is
  // checked against: 200, 404, then the offline failure.
  ASSERT_TRUE(FramesUntil([&] { return first->isDone(); }));
  auto missing = client.Get(server.Url("/absent"));
  ASSERT_TRUE(FramesUntil([&] { return missing->isDone(); }));
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  auto offline = client.Get(server.Url("/text"));
  EXPECT_TRUE(client.WaitForAnswers(std::chrono::seconds(5))) << "nothing reaches the worker";
  Frame();
  // Restored before the assertion below, which would otherwise leave the static reachability at
  // NotReachable for later tests when it fails.
  Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  ASSERT_TRUE(offline->isDone());
  EXPECT_EQ(offline->response().error, "no network connection");
  auto aborted = client.Get(server.Url("/text"));
  aborted->Abort();
  Frame();
  ASSERT_EQ(client.history().size(), 3u) << "an aborted request is not kept";
  EXPECT_EQ(client.history()[0].url, server.Url("/text"));
  EXPECT_TRUE(client.history()[0].ok);
  EXPECT_EQ(client.history()[0].status, 200);
  EXPECT_EQ(client.history()[1].status, 404);
  EXPECT_FALSE(client.history()[1].ok);
  // No HTTP answer came, so there is no status to keep.
  EXPECT_EQ(client.history()[2].status, 0);
}

// The driver's wait: once it returns, every answer is in the main-thread queue, so the next frame holds it.
TEST_F(WebClientTest, WaitingForAnswersPutsEveryAnswerInTheNextFrame) {
  WebClient& client = engine->Use<WebClient>();
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (int i = 0; i < 6; ++i) requests.push_back(client.Download(server.Url("/bytes"), (dir.path() / std::to_string(i)).string()));
  ASSERT_TRUE(client.WaitForAnswers(std::chrono::seconds(10)));
  // A single frame, not FramesUntil: all six answers must already be queued when it starts.
  Frame();
  for (const auto& r : requests) EXPECT_TRUE(r->isDone() && r->response().ok) << r->response().error;
  EXPECT_EQ(client.pending(), 0u);
  auto slow = client.Get(silent.Url(), Patient());
  EXPECT_FALSE(client.WaitForAnswers(std::chrono::milliseconds(50))) << "a silent server keeps its request open";
  slow->Abort();
}

// Get is called without limits of its own, so it takes them from the settings. The body is 13
// bytes against a cap of 5.
TEST_F(WebClientTest, TheSettingsLimitsApply) {
  Settings::Set("web.maxTextBytes", 5);
  auto r = engine->Use<WebClient>().Get(server.Url("/text"));
  ASSERT_TRUE(FramesUntil([&] { return r->isDone(); }));
  EXPECT_FALSE(r->response().ok);
  EXPECT_NE(r->response().error.find("larger than 5 bytes"), std::string::npos) << r->response().error;
}

// The local request keeps the answer reachable across the suspension. `done` is set last, so
// whoever sees it true also finds the body filled in.
class Fetcher : public Component {
  HUNT_COMPONENT(Fetcher)
 public:
  std::string url;
  std::string body;
  bool done = false;
  Routine Fetch() {
    auto request = WebClient::Current().Get(url);
    co_await request;
    body = request->response().body;
    done = true;
  }
};

TEST_F(WebClientTest, ACoroutineWaitsForARequest) {
  Fetcher& f = GameObject::Create("Fetcher").AddComponent<Fetcher>();
  // Set before Fetch() is called, since the coroutine reads the address from the component.
  f.url = server.Url("/text");
  f.StartCoroutine("Fetch", f.Fetch());
  EXPECT_FALSE(f.done);
  ASSERT_TRUE(FramesUntil([&] { return f.done; }));
  EXPECT_EQ(f.body, "hello, hunter");
}

// Covers both states of an open transfer: connected with nothing received, and part of a body
// already in. The two rounds share one target path.
TEST_F(WebClientTest, AbortEndsARequestAtOnceAndKeepsNothing) {
  WebClient& client = engine->Use<WebClient>();
  const fs::path target = dir.path() / "videos" / "promo.mp4";
  for (const std::string& url : {silent.Url(), server.Url("/trickle")}) {
    SCOPED_TRACE(url);
    int calls = 0;
    WebResponse last;
    auto r = client.Download(url, target.string(), Patient(), [&](const WebResponse& w) {
      ++calls;
      last = w;
    });
    // The trickle sends a byte every 100 ms, so two or three have arrived by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // under way: connected, for the trickle some bytes in
    Frame();
    ASSERT_FALSE(r->isDone());
    r->Abort();
    EXPECT_TRUE(r->isDone());
    EXPECT_TRUE(r->response().cancelled);
    // No frame has run since Abort(), so the handler was called from inside it.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(last.cancelled);
    EXPECT_EQ(client.pending(), 0u);
    // The worker drops the transfer and its temporary file promptly, and answers nothing more.
    EXPECT_TRUE(FramesUntil([&] { return !fs::exists(target.parent_path()) || fs::is_empty(target.parent_path()); }));
    // Time for a late answer from the worker, which would make the count 2.
    Advance(0.2);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(WebClientTest, EndingNeverWaitsOnARequestUnderWay) {
  bool answered = false;
  engine->Use<WebClient>().Get(silent.Url(), Patient(), [&](const WebResponse&) { answered = true; });
  engine->Use<WebClient>().Download(server.Url("/trickle"), (dir.path() / "slow.bin").string(), Patient(),
                                    [&](const WebResponse&) { answered = true; });
  // Lets both transfers get under way, so that the engine ends with them open and not merely
  // queued.
  Advance(0.2);
  const auto start = Clock::now();
  engine.reset();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_LT(seconds, 5.0) << "the end of the run waited for requests with a 30 s timeout";
  EXPECT_FALSE(answered);
  // A transfer still winding down gets time to remove its temporary file before the folder is
  // read. The search is for a part of the name, so it finds the target and also a temporary file
  // named after it.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find("slow.bin"), std::string::npos) << "left behind: " << e.path();
}

}  // namespace
}  // namespace hunt::test
