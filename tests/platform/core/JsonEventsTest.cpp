/*
 * Checks that ReadJsonEvents turns a JSON text into a series of calls on a JsonEvents handler, and
 * that a text it refuses causes no call at all. Recorder overrides each event and writes it as a
 * line, so a whole reading can be compared as one list. Refusals cover bad syntax as well as the
 * limits on depth and size, and are reported by a false result and an error text.
 */
#include "platform/core/JsonEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hunt {
namespace {

// Writes every event down, so that the order and the values can be compared as one text.
struct Recorder : JsonEvents {
  std::vector<std::string> seen;
  void StartObject() override { seen.push_back("{"); }
  // The view is copied into a string of its own, as the text behind it need not outlast the call.
  void Key(std::string_view k) override { seen.push_back("key " + std::string(k)); }
  void EndObject() override { seen.push_back("}"); }
  void StartArray() override { seen.push_back("["); }
  void EndArray() override { seen.push_back("]"); }
  void String(std::string_view s) override { seen.push_back("\"" + std::string(s) + "\""); }
  void Integer(std::int64_t v) override { seen.push_back("int " + std::to_string(v)); }
  void Unsigned(std::uint64_t v) override { seen.push_back("uint " + std::to_string(v)); }
  // std::to_string writes six decimals, which is why 2.5 is expected as "float 2.500000".
  void Float(double v) override { seen.push_back("float " + std::to_string(v)); }
  void Bool(bool v) override { seen.push_back(v ? "true" : "false"); }
  void Null() override { seen.push_back("null"); }
};

TEST(JsonEvents, AWellFormedTextGivesItsEventsInDocumentOrder) {
  Recorder r;
  std::string error;
  ASSERT_TRUE(ReadJsonEvents(R"({"a":[1,-2,18446744073709551615,2.5,"x\u00e9",true,null],"a":{}})", r, error)) << error;
  const std::vector<std::string> want = {"{", "key a", "[", "int 1", "int -2", "uint 18446744073709551615", "float 2.500000",
                                         "\"x\xc3\xa9\"", "true", "null", "]", "key a", "{", "}", "}"};
  EXPECT_EQ(r.seen, want);  // a duplicate key comes twice, in order
}

TEST(JsonEvents, ABadTextSendsNoEventAndSaysWhy) {
  // One level more than the default limit of 64; the last check below shows that exactly 64 pass.
  const std::string deep = std::string(65, '[') + std::string(65, ']');
  struct Case {
    std::string text;
    json::ReadLimits limits;
    std::string error;
  };
  const std::vector<Case> cases = {
      {R"({"a":1,})", {}, "not valid JSON"},
      {R"({"a":1} {"b":2})", {}, "not valid JSON"},
      {"", {}, "not valid JSON"},
      {deep, {}, "nested deeper than 64 levels"},
      {std::string(10, '[') + std::string(10, ']'), {.maxDepth = 9}, "nested deeper than 9 levels"},
      {R"(["long enough"])", {.maxBytes = 8}, "larger than 8 bytes"},
  };
  for (const Case& c : cases) {
    Recorder r;
    std::string error;
    EXPECT_FALSE(ReadJsonEvents(c.text, r, error, c.limits)) << c.text.substr(0, 40);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // In the first case the fault is the comma near the end, so the text has to be checked as a
    // whole before the first event goes out.
    EXPECT_TRUE(r.seen.empty()) << c.text.substr(0, 40);
  }
  Recorder r;
  std::string error;
  EXPECT_TRUE(ReadJsonEvents(std::string(64, '[') + std::string(64, ']'), r, error)) << "64 levels are allowed: " << error;
}

}  // namespace
}  // namespace hunt
