/*
 * Checks that json::Parse returns an empty optional and a short error text for input that is too
 * deep, too large or malformed, and the same value as Json::parse for nested text within the
 * limit. Helpers build text of an exact depth, so the limits are probed one step either side of
 * the boundary.
 */
#include "platform/core/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace hunt::test {
namespace {

std::string Nested(std::size_t depth, char open, char close, const std::string& inner = "1") {
  return std::string(depth, open) + inner + std::string(depth, close);
}

// `depth` objects, each {"a": ...}.
std::string NestedObjects(std::size_t depth) {
  std::string text;
  // The key and opening brace repeat as a unit while the closing braces are one run: depth 2 gives
  // {"a":{"a":1}}.
  for (std::size_t i = 0; i < depth; ++i) text += "{\"a\":";
  return text + "1" + std::string(depth, '}');
}

TEST(JsonReader, AcceptsUpToTheDepthLimitAndRefusesOneLevelMore) {
  struct Case {
    std::string name;
    std::string text;
    const char* error;  // empty: parses
  } cases[] = {
      {"arrays at the limit", Nested(json::kMaxDepth, '[', ']'), ""},
      {"objects at the limit", NestedObjects(json::kMaxDepth), ""},
      {"arrays one too deep", Nested(json::kMaxDepth + 1, '[', ']'), "nested deeper than 64 levels"},
      {"objects one too deep", NestedObjects(json::kMaxDepth + 1), "nested deeper than 64 levels"},
      // What used to overflow the stack: deep inside a field, closed or left open.
      {"deep in a field", "{\"ok\": 1, \"AdIds\": " + Nested(50000, '[', ']') + "}", "nested deeper than 64 levels"},
      {"deep and unclosed", std::string(50000, '['), "nested deeper than 64 levels"},
      {"mixed, one too deep", Nested(32, '[', ']', NestedObjects(33)), "nested deeper than 64 levels"},
  };
  // The mixed case has 32 arrays around 33 objects, 65 levels in all, so both kinds of bracket
  // must share one count.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const std::optional<Json> value = json::Parse(c.text, &error);
    if (*c.error == '\0') {
      ASSERT_TRUE(value.has_value()) << error;
      EXPECT_EQ(value->dump(), Json::parse(c.text).dump());
    } else {
      EXPECT_FALSE(value.has_value());
      EXPECT_EQ(error, c.error);
    }
  }
}

TEST(JsonReader, RefusesTextLargerThanTheLimit) {
  // The two quotes count towards the size, so kMaxBytes - 2 letters make exactly kMaxBytes.
  const std::string big = "\"" + std::string(json::kMaxBytes - 2, 'x') + "\"";
  ASSERT_EQ(big.size(), json::kMaxBytes);
  EXPECT_TRUE(json::Parse(big).has_value());
  std::string error;
  // A trailing space is legal JSON, so only the size, now one byte over, can cause the refusal.
  EXPECT_FALSE(json::Parse(big + " ", &error).has_value());
  EXPECT_EQ(error, "larger than 8388608 bytes");
  // A caller's own, tighter limits.
  EXPECT_FALSE(json::Parse("[1, 2]", &error, {.maxDepth = 64, .maxBytes = 5}).has_value());
  EXPECT_EQ(error, "larger than 5 bytes");
  EXPECT_FALSE(json::Parse("[[1]]", &error, {.maxDepth = 1}).has_value());
  EXPECT_EQ(error, "nested deeper than 1 levels");
}

TEST(JsonReader, SyntaxErrorsNameTheLineAndColumnButNeverQuoteTheText) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "not valid JSON (line 1, column 1)"},
      {"{\n  \"key\": \"S3CRET\",,\n}", "not valid JSON (line 2, column 19)"},
      {"[1, 2", "not valid JSON (line 1, column 6)"},
      {"{} {}", "not valid JSON (line 1, column 4)"},
      {"{\"sdkKey\": S3CRET}", "not valid JSON (line 1, column 12)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(json::Parse(c.text, &error).has_value());
    EXPECT_EQ(error, c.error);
  }
  EXPECT_EQ(json::Parse(" {\"a\": [true, null, 2.5, \"x\"]}\n")->dump(), R"({"a":[true,null,2.5,"x"]})");
}

}  // namespace
}  // namespace hunt::test
