/*
 * Three reports and one send go through the AppMetrica sandbox, and the same calls are then
 * checked in two places: the JSON-lines file, byte for byte, and the entries held by the Recorder.
 * The Recorder is shared between tests, so it is cleared before the sandbox is used. No file
 * exists until SendEventsBuffer, which writes the reports in call order and adds a flush entry of
 * its own at the end.
 */
#include "platform/services/AppMetricaSandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/Recorder.h"
#include "support/TestWorld.h"

namespace hunt {
namespace {

// A file that cannot be opened reads as an empty string, so a missing one shows as a mismatch.
std::string ReadMetricaFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(AppMetricaSandbox, KeepsTheAttributeTextAsBuiltAndFlushesTheFileOnSend) {
  test::TempDir dir;
  Recorder::AnalyticsEvents().Clear();
  AppMetricaSandbox sandbox(dir.path().string());
  auto file = dir.path() / "analytics" / "AppMetrica.jsonl";

  sandbox.ReportEvent("Open_First");
  // Odd spacing and an unparseable text: the sandbox stores the text, it does not re-encode it.
  sandbox.ReportEvent("GameEvents", "{ \"Design\" :\"Play_Button\"}");
  sandbox.ReportEvent("GameEvents", "{\"broken\":");
  EXPECT_FALSE(std::filesystem::exists(file)) << "written before the send";

  sandbox.SendEventsBuffer();
  const std::string expected =
      R"({"service":"AppMetrica","type":"event","name":"Open_First"})" "\n"
      R"({"service":"AppMetrica","type":"event","name":"GameEvents","json":"{ \"Design\" :\"Play_Button\"}"})" "\n"
      R"({"service":"AppMetrica","type":"event","name":"GameEvents","json":"{\"broken\":"})" "\n"
      R"({"service":"AppMetrica","type":"flush"})" "\n";
  EXPECT_EQ(ReadMetricaFile(file), expected);

  auto recorded = Recorder::AnalyticsEvents().Take();
  ASSERT_EQ(recorded.size(), 4u);
  EXPECT_EQ(recorded[1]["json"], "{ \"Design\" :\"Play_Button\"}");
  // Without attributes the json key is left out, not written empty.
  EXPECT_FALSE(recorded[0].contains("json"));
  EXPECT_EQ(recorded[3], (nlohmann::json{{"service", "AppMetrica"}, {"type", "flush"}}));
}

}  // namespace
}  // namespace hunt
