/*
 * Checks a log that buffers JSON entries and appends them, one per line, to a file named after the
 * service. Lines reach the disk on Flush or when the log is destroyed, so the tests do one or the
 * other before reading the file back.
 */
#include "platform/services/AnalyticsLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TestWorld.h"

namespace hunt {
namespace {

// Binary mode keeps line ends as written on every platform. A file that cannot be opened reads as
// an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(AnalyticsLog, BuffersLinesUntilFlushedAndAppendsInOrder) {
  test::TempDir dir;
  AnalyticsLog log(dir.path().string(), "AppMetrica");
  EXPECT_EQ(log.path(), (dir.path() / "analytics" / "AppMetrica.jsonl").string());

  // An ordered object, since a plain json would sort its keys and put "name" first.
  nlohmann::ordered_json first;
  first["service"] = "AppMetrica";
  first["type"] = "event";
  first["name"] = "GameEvents";
  log.Append(first);
  EXPECT_FALSE(std::filesystem::exists(log.path())) << "written before any flush";

  ASSERT_TRUE(log.Flush());
  log.Append(nlohmann::ordered_json{{"service", "AppMetrica"}, {"type", "flush"}});
  ASSERT_TRUE(log.Flush());
  // Keys keep the order they were given in, one compact line each.
  EXPECT_EQ(ReadAll(log.path()),
            "{\"service\":\"AppMetrica\",\"type\":\"event\",\"name\":\"GameEvents\"}\n"
            "{\"service\":\"AppMetrica\",\"type\":\"flush\"}\n");
}

TEST(AnalyticsLog, DestructionWritesWhatIsBufferedAndLaterRunsAppend) {
  test::TempDir dir;
  std::string path;
  for (int run = 0; run < 2; ++run) {
    // Destroyed at the end of each pass, which writes its line. The second pass opens the same
    // file and must not truncate it, or run 0 would be lost.
    AnalyticsLog log(dir.path().string(), "Adjust");
    path = log.path();
    log.Append(nlohmann::ordered_json{{"run", run}});
  }
  EXPECT_EQ(ReadAll(path), "{\"run\":0}\n{\"run\":1}\n");
}

TEST(AnalyticsLog, NoFolderKeepsNoFile) {
  AnalyticsLog log("", "GameAnalytics");
  log.Append(nlohmann::ordered_json{{"a", 1}});
  EXPECT_TRUE(log.path().empty());
  // With nowhere to write, flushing counts as success, not failure.
  EXPECT_TRUE(log.Flush());
}

TEST(AnalyticsLog, UnwritableFileIsOneErrorNotACrash) {
  test::TempDir dir;
  // A folder where the file should be.
  std::filesystem::create_directories(dir.path() / "analytics" / "Firebase.jsonl");
  // Drops lines captured earlier so that the count below covers this log alone.
  Log::ClearCapture();
  AnalyticsLog log(dir.path().string(), "Firebase");
  log.Append(nlohmann::ordered_json{{"a", 1}});
  EXPECT_FALSE(log.Flush());
  log.Append(nlohmann::ordered_json{{"a", 2}});
  // Fails again but is not reported again: two failed flushes, one error line.
  EXPECT_FALSE(log.Flush());
  int errors = 0;
  for (const auto& line : Log::Take())
    if (line.level == LogLevel::Error && line.text.find("Firebase.jsonl") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
}

TEST(AnalyticsLog, InvalidUtf8IsReplacedNotThrown) {
  test::TempDir dir;
  std::string path;
  {
    AnalyticsLog log(dir.path().string(), "AppsFlyer");
    path = log.path();
    // The byte 0xFF cannot occur in UTF-8 and becomes U+FFFD, the bytes EF BF BD. The literal is
    // split because "\xffb" would read the b as another hex digit.
    log.Append(nlohmann::ordered_json{{"name", std::string("a\xff" "b")}});
  }
  EXPECT_EQ(ReadAll(path), "{\"name\":\"a\xEF\xBF\xBD" "b\"}\n");
}

}  // namespace
}  // namespace hunt
