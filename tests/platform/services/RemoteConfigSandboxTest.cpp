/*
 * Exercises the remote config sandbox against real files and a small HTTP server on the loopback
 * address. A fetch reads its source on a worker, completes at a simulated time given by Tick, and
 * calls its subscribers when MainThread::Drain runs the posted task; FetchAndComplete wraps that
 * sequence. The origin tells where the values came from: a good answer is a new download and is
 * written to the cache file, while a failed one falls back to that cache, or to the caller's
 * defaults if there is none. Most of the tests vary the way a fetch fails and check the origin,
 * the served value, the log and the cache.
 */
#include "platform/services/RemoteConfigSandbox.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/app/Settings.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/services/RemoteConfigFake.h"
#include "support/Loopback.h"
#include "support/TestWorld.h"

namespace hunt {
namespace {

namespace fs = std::filesystem;

// A missing file reads as an empty string. Binary mode keeps the bytes as they are for comparison.
std::string ReadCacheFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A listening socket on 127.0.0.1. With `answer`, a thread accepts one connection and sends `response`
// after the request; without, nobody ever accepts (the request waits for an answer that never comes).
class LocalServer {
 public:
  explicit LocalServer(std::string response, bool answer = true) {
    // Binding and listening happen before the constructor returns, so a client may connect at once
    // even if the thread has not reached accept yet.
    fd_ = test::BindLoopback(port_);
    ::listen(fd_, 4);
    if (answer) {
      thread_ = std::thread([this, response = std::move(response)] {
        int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) return;
        std::string request;
        char buf[1024];
        // Collects the request until the blank line that ends its headers, since one recv may
        // return just a part of it. A closed connection or an error also ends the wait.
        while (request.find("\r\n\r\n") == std::string::npos) {
          ssize_t n = ::recv(client, buf, sizeof buf, 0);
          if (n <= 0) break;
          request.append(buf, static_cast<std::size_t>(n));
        }
        ::send(client, response.data(), response.size(), MSG_NOSIGNAL);
        ::close(client);
      });
    }
  }
  // The order matters: the shutdown wakes a thread still blocked in accept when no client ever
  // came, which lets the join at the end return.
  ~LocalServer() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    if (thread_.joinable()) thread_.join();
  }
  std::string Address(const std::string& path = "/config") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// Content-Length counts bytes, which is what size gives for a std::string.
std::string HttpOk(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// Gives each test its own temporary folder and a set of options to adjust before building a
// sandbox. The source is left for the test to choose.
class RemoteConfigSandboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::ClearCapture();
    // Tasks left on the queue by an earlier test would otherwise run in this test's Drain.
    MainThread::Clear();
    // FetchAndComplete ticks by this same 0.5 s, so a test that raises the latency must tick
    // further by itself.
    options.latencySeconds = 0.5;
    options.timeoutSeconds = 2;
    options.cacheFolder = (dir.path() / "persistent").string();
  }

  std::string Source(const std::string& name, const std::string& text) {
    auto path = dir.path() / name;
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // One fetch, completed: ticks to its time and runs what the worker posted to the main loop.
  std::vector<ConfigOrigin> FetchAndComplete(RemoteConfigSandbox& sandbox) {
    // The handler writes to this local through a reference, which is why it is unsubscribed before
    // the return. The result holds one origin for each completion seen, so comparing it with a
    // single-element list also proves that handlers ran once.
    std::vector<ConfigOrigin> seen;
    int id = sandbox.SubscribeFetchCompleted([&](ConfigResponse r) { seen.push_back(r.requestOrigin); });
    sandbox.Fetch(UserAttributes{}, AppAttributes{});
    // The HTTP tests rely on Tick waiting for a read that has reached its simulated time: the
    // queue is drained right after it, with no other wait for the network.
    sandbox.Tick(0.5);
    MainThread::Drain();
    sandbox.UnsubscribeFetchCompleted(id);
    return seen;
  }

  test::TempDir dir;
  RemoteConfigSandboxOptions options;
};

using Origins = std::vector<ConfigOrigin>;

TEST_F(RemoteConfigSandboxTest, NewDownloadServesTheDocumentHeldAsAnObjectOrAsText) {
  const struct {
    const char* file;
    const char* document;
  } cases[] = {
      {R"({"RemoteJsonValues":{"Other_Varibles":{"Random_AdsTimer":20}}})", R"({"Other_Varibles":{"Random_AdsTimer":20}})"},
      // Text is answered exactly as it stands, spacing included.
      {R"({"RemoteJsonValues":"{ \"Other_Varibles\": {\"Random_AdsTimer\": 20} }"})",
       R"({ "Other_Varibles": {"Random_AdsTimer": 20} })"},
  };
  for (const auto& c : cases) {
    options.source = Source("config.json", c.file);
    // A value held as an object is written out as compact JSON, while one held as a string is
    // returned with its escapes undone and its spaces kept.
    RemoteConfigSandbox sandbox(options);
    EXPECT_EQ(FetchAndComplete(sandbox), Origins{ConfigOrigin::NewDownload}) << c.file;
    EXPECT_EQ(sandbox.origin(), ConfigOrigin::NewDownload);
    EXPECT_EQ(sandbox.GetJson("RemoteJsonValues", "fallback"), c.document);
    EXPECT_EQ(sandbox.GetJson("Absent", "fallback"), "fallback");
  }
}

TEST_F(RemoteConfigSandboxTest, CompletesOnlyAtItsSimulatedTimeAndOnTheMainLoop) {
  options.source = Source("config.json", R"({"RemoteJsonValues":{}})");
  RemoteConfigSandbox sandbox(options);
  std::vector<std::thread::id> threads;
  sandbox.SubscribeFetchCompleted([&](ConfigResponse) { threads.push_back(std::this_thread::get_id()); });
  sandbox.Fetch(UserAttributes{}, AppAttributes{});

  // 0.4 s is short of the 0.5 s latency; the later 0.1 s completes the fetch.
  sandbox.Tick(0.4);
  MainThread::Drain();
  EXPECT_TRUE(threads.empty());
  EXPECT_EQ(sandbox.pendingFetches(), 1u);
  EXPECT_EQ(sandbox.GetJson("RemoteJsonValues", "fallback"), "fallback") << "served before completion";

  sandbox.Tick(0.1);
  EXPECT_TRUE(threads.empty()) << "handlers ran off the main loop";
  // The tick has queued exactly one task, and the handler runs when that task is drained.
  EXPECT_EQ(MainThread::pending(), 1u);
  MainThread::Drain();
  ASSERT_EQ(threads.size(), 1u);
  EXPECT_EQ(threads[0], std::this_thread::get_id());
}

TEST_F(RemoteConfigSandboxTest, NewDownloadIsCachedAndServedWhenALaterFetchFails) {
  const std::string file = R"({"RemoteJsonValues":{"AutoAd_Interstitial":{"AdShowTime":90}}})";
  options.source = Source("config.json", file);
  {
    RemoteConfigSandbox first(options);
    FetchAndComplete(first);
    ASSERT_FALSE(first.cachePath().empty());
    // Compared as parsed JSON, so the test does not depend on how the cache is formatted.
    EXPECT_EQ(nlohmann::json::parse(ReadCacheFile(first.cachePath())), nlohmann::json::parse(file));
  }
  // Shares nothing with the first sandbox but the cache folder, so the value served below must
  // have come from disk.
  RemoteConfigSandbox next(options);  // the next start of the game, offline
  next.SetUnreachable();
  EXPECT_EQ(FetchAndComplete(next), Origins{ConfigOrigin::Cached});
  EXPECT_EQ(next.GetJson("RemoteJsonValues", "fallback"), R"({"AutoAd_Interstitial":{"AdShowTime":90}})");
  EXPECT_TRUE(Log::Contains("failed: the service is unreachable"));
}

TEST_F(RemoteConfigSandboxTest, FailureWithoutACacheIsDefaultAndEveryKeyReadsItsFallback) {
  const struct {
    const char* what;
    std::function<void(RemoteConfigSandbox&)> setUp;
    const char* logged;
  } cases[] = {
      {"unreachable", [](RemoteConfigSandbox& s) { s.SetUnreachable(); }, "unreachable"},
      {"missing file", [&](RemoteConfigSandbox& s) { s.SetSource((dir.path() / "nope.json").string()); },
       "cannot be opened"},
  };
  for (const auto& c : cases) {
    Log::ClearCapture();
    RemoteConfigSandbox sandbox(options);
    // Applied after construction, so these cases also show that the source can be replaced before
    // the first fetch.
    c.setUp(sandbox);
    EXPECT_EQ(FetchAndComplete(sandbox), Origins{ConfigOrigin::Default}) << c.what;
    EXPECT_EQ(sandbox.GetJson("RemoteJsonValues", "fallback"), "fallback") << c.what;
    EXPECT_TRUE(Log::Contains(c.logged)) << c.what;
    // A failed fetch must not leave a cache file, which a later start would take for a good one.
    EXPECT_FALSE(fs::exists(sandbox.cachePath())) << c.what;
  }
}

TEST_F(RemoteConfigSandboxTest, AnAnswerThatIsNotAJsonObjectIsAFailedFetchAndLeavesTheCache) {
  options.source = Source("good.json", R"({"RemoteJsonValues":{"k":1}})");
  std::string cache;
  {
    RemoteConfigSandbox good(options);
    FetchAndComplete(good);
    // Kept as text so that the checks below can prove the file was not rewritten at all.
    cache = ReadCacheFile(good.cachePath());
  }
  // Regression: an answer nested 50,000 levels deep was cached, and every later start overflowed the stack.
  const std::string deep = "{\"RemoteJsonValues\": {\"AdIds\": " + std::string(50000, '[') + std::string(50000, ']') + "}}";
  // The three answers after the deep one are valid JSON whose top level is not an object. The last
  // two do not parse, and an empty answer counts among these.
  const std::pair<std::string, const char*> answers[] = {
      {deep, "the answer is nested deeper than 64 levels"},
      {"[1,2]", "not a JSON object"},
      {"\"text\"", "not a JSON object"},
      {"42", "not a JSON object"},
      {"{\"RemoteJsonValues\":", "not valid JSON"},
      {"", "not valid JSON"},
  };
  for (const auto& [text, logged] : answers) {
    Log::ClearCapture();
    RemoteConfigSandbox sandbox(options);
    // Replaces the good source but keeps the cache folder, which still holds the good document.
    sandbox.SetSource(Source("bad.json", text));
    EXPECT_EQ(FetchAndComplete(sandbox), Origins{ConfigOrigin::Cached}) << text;
    EXPECT_EQ(sandbox.GetJson("RemoteJsonValues", "fallback"), R"({"k":1})") << text;
    EXPECT_TRUE(Log::Contains(logged)) << text;
    EXPECT_EQ(ReadCacheFile(sandbox.cachePath()), cache) << text;
  }
}

// Having no configuration counts as a success, not a failure: the origin is a new download, keys
// read their fallback, and the cache is written as an empty object.
TEST_F(RemoteConfigSandboxTest, NoneIsANewDownloadOfNothing) {
  RemoteConfigSandbox sandbox(options);
  sandbox.SetNone();
  EXPECT_EQ(FetchAndComplete(sandbox), Origins{ConfigOrigin::NewDownload});
  EXPECT_EQ(sandbox.GetJson("RemoteJsonValues", "fallback"), "fallback");
  EXPECT_EQ(ReadCacheFile(sandbox.cachePath()), "{}");
}

TEST_F(RemoteConfigSandboxTest, CorruptCacheIsIgnoredWithALine) {
  // No sandbox has written here yet, so the folder is made by hand before the bad cache file is
  // put in it.
  fs::create_directories(options.cacheFolder);
  // A cache too deep to read (left by an older build) is as good as none.
  for (const std::string& text : {std::string("{half"), "{\"RemoteJsonValues\": " + std::string(50000, '[')}) {
    std::ofstream(fs::path(options.cacheFolder) / "remote_config_cache.json") << text;
    Log::ClearCapture();
    RemoteConfigSandbox sandbox(options);
    // The fetch has to fail for the cache to be consulted as the fallback.
    sandbox.SetUnreachable();
    EXPECT_EQ(FetchAndComplete(sandbox), Origins{ConfigOrigin::Default});
    EXPECT_EQ(sandbox.GetJson("RemoteJsonValues", "fallback"), "fallback");
    EXPECT_TRUE(Log::Contains("cache ignored"));
  }
}

TEST_F(RemoteConfigSandboxTest, FetchesOverHttp) {
  // Declared before the sandbox, so the server is still there until the sandbox has been
  // destroyed.
  LocalServer server(HttpOk(R"({"RemoteJsonValues":{"Other_Varibles":{"Check_Device_Internet":false}}})"));
  options.source = server.Address();
  RemoteConfigSandbox sandbox(options);
  EXPECT_EQ(FetchAndComplete(sandbox), Origins{ConfigOrigin::NewDownload});
  EXPECT_EQ(sandbox.GetJson("RemoteJsonValues", ""), R"({"Other_Varibles":{"Check_Device_Internet":false}})");
}

TEST_F(RemoteConfigSandboxTest, HttpErrorsAndSilenceAreFailedFetches) {
  {
    // The body is a valid JSON object on purpose: the status alone must make the fetch fail.
    LocalServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
    options.source = server.Address();
    RemoteConfigSandbox sandbox(options);
    EXPECT_EQ(FetchAndComplete(sandbox), Origins{ConfigOrigin::Default});
    EXPECT_TRUE(Log::Contains("answered HTTP 404"));
  }
  {
    // Takes a port that was free a moment ago and closes its listener, so that a connection to it
    // should be refused.
    int port;
    { LocalServer closed("", false); port = closed.port(); }
    options.source = "http://127.0.0.1:" + std::to_string(port) + "/config";
    RemoteConfigSandbox sandbox(options);
    EXPECT_EQ(FetchAndComplete(sandbox), Origins{ConfigOrigin::Default});
  }
  {
    LocalServer silent("", false);  // accepts the connection into its backlog, never answers
    options.source = silent.Address();
    // The timeout runs in real time, unlike the latency, so a short one keeps the test quick.
    options.timeoutSeconds = 0.5;
    Log::ClearCapture();
    RemoteConfigSandbox sandbox(options);
    EXPECT_EQ(FetchAndComplete(sandbox), Origins{ConfigOrigin::Default});
    EXPECT_TRUE(Log::Contains("no answer within 0.5 s"));
  }
}

// Regression: the answer was read into memory whatever its length, and cached whole.
TEST_F(RemoteConfigSandboxTest, AnAnswerOverItsCapIsAFailedFetchAndIsNotCached) {
  const std::string body = R"({"RemoteJsonValues":{"Other_Varibles":{"Check_Device_Internet":false}}})";
  // One byte less than the body, so the answer is over the cap by the smallest possible amount.
  options.maxAnswerBytes = static_cast<std::int64_t>(body.size()) - 1;
  for (bool web : {true, false}) {
    SCOPED_TRACE(web ? "web" : "file");
    // Built in the file round as well, where nobody connects to it; its destructor then has to
    // release the waiting accept.
    LocalServer server(HttpOk(body));
    options.source = web ? server.Address() : Source("big.json", body);
    Log::ClearCapture();
    RemoteConfigSandbox sandbox(options);
    EXPECT_EQ(FetchAndComplete(sandbox), Origins{ConfigOrigin::Default});
    EXPECT_TRUE(Log::Contains("larger than " + std::to_string(options.maxAnswerBytes) + " bytes"));
    EXPECT_FALSE(fs::exists(sandbox.cachePath()));
  }
}

// Regression: 0.0004 s meant no timeout at all to libcurl, and 1e308 overflowed the deadline.
TEST_F(RemoteConfigSandboxTest, TimeoutsOutOfRangeAreBroughtIntoItAndSaidSo) {
  // Pairs of setting and value used: 0.0004 and -1 are raised to 0.5, 1e308 is lowered to 120, and
  // 7 is in range and stays.
  const std::pair<double, double> cases[] = {{0.0004, 0.5}, {1e308, 120}, {-1, 0.5}, {7, 7}};
  for (const auto& [setting, used] : cases) {
    Settings::Set("remoteConfig.timeoutSeconds", setting);
    Log::ClearCapture();
    EXPECT_EQ(RemoteConfigSandboxOptions::FromSettings().timeoutSeconds, used) << setting;
    // Demands a log line when the value was changed and its absence when it was not, as for 7.
    EXPECT_EQ(Log::Contains("Setting remoteConfig.timeoutSeconds"), setting != used) << setting;
  }
  // NaN compares false with both limits, so it cannot be brought to the nearer one; it becomes 5,
  // the same as the default timeout.
  options.timeoutSeconds = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(options.Sanitized().timeoutSeconds, 5);
  Settings::Reset();
}

// Quitting stops a read under way rather than waiting out its timeout (two minutes here).
TEST_F(RemoteConfigSandboxTest, QuittingNeverWaitsOnARead) {
  LocalServer silent("", false);
  options.source = silent.Address();
  options.timeoutSeconds = RemoteConfigSandboxOptions::kMaxTimeout;
  const auto start = std::chrono::steady_clock::now();
  {
    RemoteConfigSandbox sandbox(options);
    sandbox.Fetch(UserAttributes{}, AppAttributes{});
    // A real sleep, because the worker reads in real time. No Tick follows, so the sandbox is
    // destroyed with the fetch still open.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the read is under way
  }
  // Ten seconds leave room for a slow machine and are still far below the 120 s timeout.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(RemoteConfigSandboxTest, OnlyHttpAndHttpsAreFollowed) {
  // The redirect target exists and holds a valid configuration, so following it would give a new
  // download and a value other than the fallback.
  std::string secret = Source("secret.json", R"({"RemoteJsonValues":{"stolen":true}})");
  LocalServer server("HTTP/1.1 302 Found\r\nLocation: file://" + secret +
                     "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  options.source = server.Address();
  RemoteConfigSandbox sandbox(options);
  EXPECT_EQ(FetchAndComplete(sandbox), Origins{ConfigOrigin::Default});
  EXPECT_EQ(sandbox.GetJson("RemoteJsonValues", "fallback"), "fallback");
}

TEST_F(RemoteConfigSandboxTest, DestroyedBeforeCompletionCallsNobody) {
  options.source = Source("config.json", "{}");
  bool called = false;
  {
    RemoteConfigSandbox sandbox(options);
    sandbox.SubscribeFetchCompleted([&](ConfigResponse) { called = true; });
    sandbox.Fetch(UserAttributes{}, AppAttributes{});
    sandbox.Tick(0.5);  // posted, not yet run
  }
  // The task may still be on the queue after its sandbox has gone; running it must not reach the
  // handler.
  MainThread::Drain();
  EXPECT_FALSE(called);
}

TEST_F(RemoteConfigSandboxTest, SettingsGiveTheSourceTimeoutLatencyAndCacheFolder) {
  // Starts from the defaults, which the first group of checks reads.
  Settings::Reset();
  auto o = RemoteConfigSandboxOptions::FromSettings();
  // Without a setting the source is a file in the data folder. Both sides are compared as
  // normalized paths, so a redundant dot segment makes no difference.
  EXPECT_EQ(fs::path(o.source), (fs::path(Settings::DataFolder()) / "remote_config.json").lexically_normal());
  EXPECT_EQ(o.timeoutSeconds, 5);
  EXPECT_EQ(o.latencySeconds, 0.5);

  Settings::Set("remoteConfig.source", "https://config.example.com/hunt.json");
  Settings::Set("remoteConfig.timeoutSeconds", 1.5);
  Settings::Set("remoteConfig.latencySeconds", 0.0);
  o = RemoteConfigSandboxOptions::FromSettings();
  // A web address is passed through as it stands, without being joined to the data folder.
  EXPECT_EQ(o.source, "https://config.example.com/hunt.json");
  EXPECT_EQ(o.timeoutSeconds, 1.5);
  // Zero is a valid latency and is not replaced by the default 0.5.
  EXPECT_EQ(o.latencySeconds, 0.0);
  Settings::Reset();
}

TEST(RemoteConfigFake, AnswersFromItsConfigurationAndCallsHandlersWhenTold) {
  RemoteConfigFake fake;
  std::vector<ConfigOrigin> seen;
  fake.SubscribeFetchCompleted([&](ConfigResponse r) { seen.push_back(r.requestOrigin); });
  fake.Fetch({}, {});
  // Set after the Fetch, since the fake counts fetches and waits for CompleteFetch to answer them.
  fake.configuration = {{"RemoteJsonValues", "{\"a\":1}"}, {"Obj", {{"b", 2}}}};
  fake.CompleteFetch(ConfigOrigin::Cached);
  EXPECT_EQ(fake.fetches, 1);
  // The handler has already run without a Drain: the fake calls it directly from CompleteFetch.
  EXPECT_EQ(seen, Origins{ConfigOrigin::Cached});
  EXPECT_EQ(fake.GetJson("RemoteJsonValues", ""), "{\"a\":1}");
  // An object is served as compact JSON, while the string above comes back as it was given.
  EXPECT_EQ(fake.GetJson("Obj", ""), "{\"b\":2}");
  EXPECT_EQ(fake.GetJson("None", "fb"), "fb");
  EXPECT_EQ(ConfigOriginName(ConfigOrigin::NewDownload), "new download");
  EXPECT_EQ(ConfigOriginName(ConfigOrigin::Cached), "cached");
  EXPECT_EQ(ConfigOriginName(ConfigOrigin::Default), "default");
}

}  // namespace
}  // namespace hunt
