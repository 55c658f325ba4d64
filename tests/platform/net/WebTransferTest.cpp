/*
 * Calls WebTransfer::Run directly, with no engine or frames, against the local servers. One table
 * of addresses, limits and expected outcomes is run twice, into memory and into a file, so that
 * both destinations must agree on what succeeds and what fails. Further tests cover folder
 * creation, the redirect count, the stop flag and the clamping of WebLimits. Run returns only when
 * the transfer is over, so the stop flag has to be raised from another thread.
 */
#include "platform/net/WebTransfer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/Settings.h"
#include "platform/net/WebServerFixture.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

namespace fs = std::filesystem;

// Binary, so that every byte value comes back unchanged. A file that cannot be opened reads as an
// empty string, which then fails the caller's comparison.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Searches subfolders too, so a temporary file is found wherever it was put. Sorted because
// directory iteration has no fixed order.
std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Tight enough for each failure to come quickly. The trickle sends about 10 bytes a second, under
// the 1000 required, and is given up after one second. The cap of 1 << 20 is the 1048576 named in
// the expected errors, and the huge answers are twice that.
WebLimits TestLimits() {
  WebLimits l;
  l.connectTimeoutSeconds = 2;
  l.timeoutSeconds = 10;
  l.lowSpeedBytesPerSecond = 1000;
  l.lowSpeedSeconds = 1;
  l.maxRedirects = 3;
  l.maxBytes = 1 << 20;
  return l;
}

// For the silent server: 0.5 s is shorter than the one-second low-speed window, so the total
// timeout ends the transfer first and the error is "timed out", not "too slow".
WebLimits WithTimeout(double seconds) {
  WebLimits l = TestLimits();
  l.timeoutSeconds = seconds;
  return l;
}

struct Case {
  const char* what;
  std::string url;
  WebLimits limits;
  std::string body;   // the body of a success
  const char* error;  // a fragment of the error of a failure [null: a success]
};

class WebTransferTest : public ::testing::Test {
 protected:
  std::vector<Case> Cases() {
    return {
        {"200 with text", server.Url("/text"), TestLimits(), "hello, hunter", nullptr},
        {"200 with every byte value", server.Url("/bytes"), TestLimits(), WebServer::Bytes(), nullptr},
        {"a redirect followed", server.Url("/hop"), TestLimits(), "hello, hunter", nullptr},
        {"a scheme in capitals", "HTTP" + server.Url("/text").substr(4), TestLimits(), "hello, hunter", nullptr},
        {"500", server.Url("/error"), TestLimits(), "", "answered HTTP 500"},
        {"404", server.Url("/nowhere"), TestLimits(), "", "answered HTTP 404"},
        {"never answers", silent.Url(), WithTimeout(0.5), "", "timed out"},
        {"trickles below the low-speed limit", server.Url("/trickle"), TestLimits(), "", "too slow"},
        {"closes mid-body", server.Url("/cut"), TestLimits(), "", "transfer closed"},
        {"over the cap by its length", server.Url("/huge"), TestLimits(), "", "larger than 1048576 bytes"},
        {"over the cap while streaming", server.Url("/huge-stream"), TestLimits(), "", "larger than 1048576 bytes"},
        {"a redirect loop", server.Url("/loop"), TestLimits(), "", "more than 3 redirects"},
        {"a redirect to a file address", server.Url("/to-file"), TestLimits(), "", "only http and https"},
        {"a file address", "file:///etc/hostname", TestLimits(), "", "only http and https"},
        {"an ftp address", "ftp://127.0.0.1/x", TestLimits(), "", "only http and https"},
        {"no address", "", TestLimits(), "", "only http and https"},
        {"nothing listening", RefusingUrl(), TestLimits(), "", "connect"},
    };
  }

  WebServer server;
  SilentListener silent;
};

TEST_F(WebTransferTest, IntoMemoryTakesWholeAnswersOnlyAndNamesEveryFailure) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    const WebResponse r = WebTransfer::Run(c.url, "", c.limits);
    EXPECT_FALSE(r.cancelled);
    // Both time limits must set timedOut, and no other failure may. The null check comes first, as
    // a string_view cannot be made from a null pointer.
    const bool tooLate = c.error && (std::string_view(c.error) == "timed out" || std::string_view(c.error) == "too slow");
    EXPECT_EQ(r.timedOut, tooLate);
    if (!c.error) {
      EXPECT_TRUE(r.ok) << r.error;
      EXPECT_EQ(r.status, 200);
      EXPECT_EQ(r.body, c.body);
      // 13 for the text, 256 * 64 = 16384 for the bytes.
      EXPECT_EQ(r.bytes, static_cast<std::int64_t>(c.body.size()));
      EXPECT_TRUE(r.error.empty());
    } else {
      EXPECT_FALSE(r.ok);
      EXPECT_TRUE(r.body.empty()) << "a failed answer keeps none of its body";
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
  }
}

TEST_F(WebTransferTest, IntoAFileReplacesTheTargetOnlyWhenTheAnswerIsWhole) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    // A new folder per case, so that the file list at the end shows only what this case left.
    TempDir dir;
    const fs::path target = dir.path() / "cache" / "promo.bin";
    fs::create_directories(target.parent_path());
    // The unnamed stream closes at the end of the statement, so the old content is on disk before
    // the transfer starts.
    std::ofstream(target, std::ios::binary) << "the earlier download";
    const WebResponse r = WebTransfer::Run(c.url, target.string(), c.limits);
    EXPECT_TRUE(r.body.empty()) << "a file's body never comes back in memory";
    if (!c.error) {
      EXPECT_TRUE(r.ok) << r.error;
      EXPECT_EQ(r.file, target.string());
      EXPECT_EQ(ReadFile(target), c.body);
    } else {
      EXPECT_FALSE(r.ok);
      EXPECT_TRUE(r.file.empty());
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
      EXPECT_EQ(ReadFile(target), "the earlier download") << "a failed download leaves the target as it was";
    }
    // Holds for successes as well: the new content must have taken the target's name, with no
    // second file beside it.
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"promo.bin"}) << "no partial file is left behind";
  }
}

TEST_F(WebTransferTest, ADownloadMakesItsFoldersAndFailsCleanlyWhereItCannotWrite) {
  TempDir dir;
  const fs::path deep = dir.path() / "a" / "b" / "icon.png";
  const WebResponse made = WebTransfer::Run(server.Url("/bytes"), deep.string(), TestLimits());
  // The second half needs this file to exist: without it, the path could become a folder and the
  // blocked download would succeed.
  ASSERT_TRUE(made.ok) << made.error;
  EXPECT_EQ(ReadFile(deep), WebServer::Bytes());

  // A target under a plain file: no folder can be made there.
  const fs::path blocked = deep / "under-a-file.png";
  const WebResponse r = WebTransfer::Run(server.Url("/bytes"), blocked.string(), TestLimits());
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("cannot create"), std::string::npos) << r.error;
}

TEST_F(WebTransferTest, ARedirectLoopStopsAtTheLimit) {
  // Zero means that no redirect is followed, not that there is no limit. The expected hits are 1,
  // 3 and 6.
  for (int limit : {0, 2, 5}) {
    SCOPED_TRACE(limit);
    // The server counts over its whole life, so each round starts again from zero.
    server.loopHits = 0;
    WebLimits l = TestLimits();
    l.maxRedirects = limit;
    const WebResponse r = WebTransfer::Run(server.Url("/loop"), "", l);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(server.loopHits.load(), limit + 1) << "the first request and one per redirect followed";
  }
}

TEST_F(WebTransferTest, AStopFlagEndsATransferOnASilentConnection) {
  auto stop = std::make_shared<std::atomic<bool>>(false);
  std::thread raiser([stop] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    stop->store(true);
  });
  WebLimits l = TestLimits();
  // The one-second low-speed limit from TestLimits stays in force. The flag goes up after 200 ms,
  // ahead of both limits, and `cancelled` shows that it was what ended the transfer.
  l.timeoutSeconds = 30;
  const WebResponse r = WebTransfer::Run(silent.Url(), "", l, stop);
  raiser.join();
  EXPECT_TRUE(r.cancelled) << r.error;
  EXPECT_FALSE(r.ok);
}

// libcurl reads a zero timeout or low-speed value as "no limit" or as its own default, and a
// redirect limit of -1 as endless. Values from the settings must therefore land on a small
// positive bound, or on 0 for redirects.
TEST(WebLimits, EveryBoundIsClampedIntoARangeCurlReadsAsALimit) {
  struct Case {
    const char* setting;
    nlohmann::json value;
    // A pointer to member, so that each row names the field its setting should reach.
    double WebLimits::*seconds;
    double expected;
  } cases[] = {
      {"web.connectTimeoutSeconds", 0, &WebLimits::connectTimeoutSeconds, 0.05},
      {"web.connectTimeoutSeconds", -3, &WebLimits::connectTimeoutSeconds, 0.05},
      {"web.connectTimeoutSeconds", 4.5, &WebLimits::connectTimeoutSeconds, 4.5},
      {"web.timeoutSeconds", 0, &WebLimits::timeoutSeconds, 0.05},
      {"web.timeoutSeconds", 1e300, &WebLimits::timeoutSeconds, 86400},
      {"web.lowSpeedSeconds", 0, &WebLimits::lowSpeedSeconds, 1},
      {"web.lowSpeedSeconds", 1e12, &WebLimits::lowSpeedSeconds, 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + " = " + c.value.dump());
    // Clears the previous row's setting, so that each row is judged alone.
    Settings::Reset();
    Settings::Set(c.setting, c.value);
    EXPECT_DOUBLE_EQ(WebLimits::FromSettings(false).*c.seconds, c.expected);
  }
  Settings::Reset();
  Settings::Set("web.lowSpeedBytesPerSecond", 0);
  Settings::Set("web.maxRedirects", 1000000);
  Settings::Set("web.maxTextBytes", 0);
  // Far beyond what a 64-bit integer holds, so it has to be limited before it is converted. The
  // ceiling is 1 << 40 bytes, or 1 TiB.
  Settings::Set("web.maxFileBytes", 1e30);
  EXPECT_EQ(WebLimits::FromSettings(false).lowSpeedBytesPerSecond, 1);
  EXPECT_EQ(WebLimits::FromSettings(false).maxRedirects, 20);
  EXPECT_EQ(WebLimits::FromSettings(false).maxBytes, 1);
  EXPECT_EQ(WebLimits::FromSettings(true).maxBytes, std::int64_t{1} << 40);
  // Shows the defaults next, and leaves no setting behind for other tests.
  Settings::Reset();
  EXPECT_EQ(WebLimits::FromSettings(false).maxBytes, std::int64_t{8} << 20) << "text: 8 MiB unless set";
  EXPECT_EQ(WebLimits::FromSettings(true).maxBytes, std::int64_t{256} << 20) << "files: 256 MiB unless set";
  EXPECT_EQ(WebLimits::FromSettings(true).maxRedirects, 5);

  // Limits filled in by code skip the settings and need the same bounds. NaN compares false with
  // every bound, so a plain clamp would let it through; it gets the default instead.
  WebLimits raw;
  raw.timeoutSeconds = std::numeric_limits<double>::quiet_NaN();
  raw.maxBytes = -1;
  raw.maxRedirects = -4;
  const WebLimits s = raw.Sanitized();
  EXPECT_EQ(s.timeoutSeconds, WebLimits().timeoutSeconds) << "not a number: the default";
  EXPECT_EQ(s.maxBytes, 1);
  EXPECT_EQ(s.maxRedirects, 0);
}

}  // namespace
}  // namespace hunt::test
