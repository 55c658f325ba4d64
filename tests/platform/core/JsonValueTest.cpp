/*
 * Checks how json::Read converts a parsed value into a typed variable: it returns a Fault, and a
 * refused read leaves the variable as it was. ReadAs runs one such read from a known start value
 * and hands back both results, so the tests can compare the fault and the untouched target
 * together. The last test covers the helpers that look up members and build the paths of nested
 * values.
 */
#include "platform/core/JsonValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace hunt::test {
namespace {

using json::Fault;

// Reads `text` as a V starting from `start`; the fault, and the value afterwards.
template <class V>
std::pair<Fault, V> ReadAs(const char* text, V start) {
  // The read works on a copy of the start value, so a target that was wrongly written shows up as
  // a difference from it.
  V v = start;
  Fault f = json::Read(Json::parse(text), v);
  return {f, v};
}

TEST(JsonValue, WholeNumbersCheckTypeAndRangeOfTheTarget) {
  struct Case {
    const char* text;
    Fault fault;
    int value;  // afterwards, from 7
  } cases[] = {
      {"42", Fault::None, 42},
      {"-2147483648", Fault::None, INT32_MIN},
      {"2147483648", Fault::OutOfRange, 7},
      {"-2147483649", Fault::OutOfRange, 7},
      // Regression: the largest unsigned 64-bit number used to read as -1.
      {"18446744073709551615", Fault::OutOfRange, 7},
      {"1.5", Fault::WrongType, 7},
      {"2.0", Fault::WrongType, 7},
      {"\"3\"", Fault::WrongType, 7},
      {"true", Fault::WrongType, 7},
  };
  // The limits are those of a 32-bit int: 2147483647 is the largest value that fits, so 2147483648
  // is out of range. 2.0 is refused as a type although it is whole, because it is written as a
  // fraction.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    auto [fault, value] = ReadAs<int>(k.text, 7);
    EXPECT_EQ(fault, k.fault);
    EXPECT_EQ(value, k.value);
  }
  EXPECT_EQ(ReadAs<std::uint8_t>("255", 0).first, Fault::None);
  EXPECT_EQ(ReadAs<std::uint8_t>("256", 0).first, Fault::OutOfRange);
  EXPECT_EQ(ReadAs<unsigned>("-1", 0).first, Fault::OutOfRange);
  EXPECT_EQ(ReadAs<std::uint64_t>("18446744073709551615", 0).second, std::numeric_limits<std::uint64_t>::max());
}

TEST(JsonValue, NumbersFitTheirFloatAndOtherTypesAreStrict) {
  EXPECT_EQ(ReadAs<float>("3", 0.f), (std::pair{Fault::None, 3.f}));
  EXPECT_EQ(ReadAs<float>("-0.25", 0.f), (std::pair{Fault::None, -0.25f}));
  // About 1.8e19 is far below a float's maximum of about 3.4e38, so it is accepted even though a
  // float can't hold all its digits.
  EXPECT_EQ(ReadAs<float>("18446744073709551615", 0.f).first, Fault::None);
  // Beyond a float's range: refused before the conversion, the target kept.
  EXPECT_EQ(ReadAs<float>("1e300", 2.f), (std::pair{Fault::OutOfRange, 2.f}));
  EXPECT_EQ(ReadAs<float>("-1e39", 2.f), (std::pair{Fault::OutOfRange, 2.f}));
  EXPECT_EQ(ReadAs<double>("1e300", 0.0), (std::pair{Fault::None, 1e300}));
  float f = 2;
  // JSON text has no infinity, so the value is built directly instead of going through ReadAs.
  EXPECT_EQ(json::Read(Json(std::numeric_limits<double>::infinity()), f), Fault::OutOfRange);
  EXPECT_EQ(ReadAs<float>("\"1\"", 2.f).first, Fault::WrongType);

  EXPECT_EQ(ReadAs<bool>("true", false), (std::pair{Fault::None, true}));
  EXPECT_EQ(ReadAs<bool>("1", false), (std::pair{Fault::WrongType, false}));
  EXPECT_EQ(ReadAs<std::string>("\"deer\"", std::string()), (std::pair{Fault::None, std::string("deer")}));
  EXPECT_EQ(ReadAs<std::string>("5", std::string("x")), (std::pair{Fault::WrongType, std::string("x")}));
}

TEST(JsonValue, VectorsAreListsOfExactlyTheirNumbers) {
  const Vector3 start{9, 9, 9};
  EXPECT_EQ(ReadAs<Vector3>("[1, 2.5, -3]", start), (std::pair{Fault::None, Vector3{1, 2.5f, -3}}));
  for (const char* text : {"[1, 2]", "[1, 2, 3, 4]", "[1, \"2\", 3]", "{\"x\": 1}", "3"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ReadAs<Vector3>(text, start), (std::pair{Fault::WrongType, start}));
  }
  // The 1 at the front is valid, yet x stays 9: a vector is replaced as a whole or not at all. The
  // 1e300 comes before the string, so the fault is OutOfRange and not WrongType.
  EXPECT_EQ(ReadAs<Vector3>("[1, 1e300, \"a\"]", start), (std::pair{Fault::OutOfRange, start}))
      << "the first faulty element decides";
  EXPECT_EQ(ReadAs<Vector2>("[4, 5]", Vector2{}).second, (Vector2{4, 5}));
  EXPECT_EQ(ReadAs<Color>("[0.5, 0.25, 1, 1]", Color{}).second, (Color{0.5f, 0.25f, 1, 1}));
}

TEST(JsonValue, MembersAndPaths) {
  const Json doc = Json::parse(R"({"terrain": {"size": 100}})");
  ASSERT_NE(json::Member(doc, "terrain"), nullptr);
  EXPECT_EQ(*json::Member(*json::Member(doc, "terrain"), "size"), 100);
  EXPECT_EQ(json::Member(doc, "size"), nullptr);
  EXPECT_EQ(json::Member(Json::parse("[1]"), "terrain"), nullptr) << "not an object";
  EXPECT_EQ(json::Join("", "species"), "species");
  // Index gives "levels[4]", and Join puts the dot between that and the member name.
  EXPECT_EQ(json::Join(json::Index("levels", 4), "animals"), "levels[4].animals");
}

}  // namespace
}  // namespace hunt::test
