#pragma once
// Reading JSON values into C++ values: the one type check behind every reader that maps JSON onto records
// (the level and gun files, the ad configuration records, reflected fields written by the driver). The
// check says what was wrong; each reader words its own error from it, with its own file, record and path.
#include <concepts>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace hunt {

using Json = nlohmann::json;

namespace json {

enum class Fault {
  None,        // read: the target holds the value
  WrongType,   // not the JSON type the target needs (a list: not a list, the wrong length or a wrong element)
  OutOfRange,  // a number the target's type cannot hold (a float: beyond its range, or not finite)
};

// Each Read below leaves `out` untouched unless it returns Fault::None.
Fault Read(const Json& j, bool& out);         // a JSON boolean only
Fault Read(const Json& j, float& out);        // any JSON number [finite, within a float's range]
Fault Read(const Json& j, double& out);       // any JSON number [finite]
Fault Read(const Json& j, std::string& out);  // a JSON string
Fault Read(const Json& j, Vector2& out);      // [x, y]
Fault Read(const Json& j, Vector3& out);      // [x, y, z]
Fault Read(const Json& j, Color& out);        // [r, g, b, a]
// A whole number within V's range (a JSON number with a fraction is WrongType).
template <std::integral V>
  requires(!std::same_as<V, bool>)
Fault Read(const Json& j, V& out) {
  if (j.is_number_unsigned()) {
    const auto x = j.get<unsigned long long>();
    if (!std::in_range<V>(x)) return Fault::OutOfRange;
    out = static_cast<V>(x);
    return Fault::None;
  }
  if (!j.is_number_integer()) return Fault::WrongType;
  const auto x = j.get<long long>();
  if (!std::in_range<V>(x)) return Fault::OutOfRange;
  out = static_cast<V>(x);
  return Fault::None;
}
// A list of exactly `n` numbers into out[0..n) [the first faulty element decides; on a fault `out` may be
// partly written].
Fault ReadNumbers(const Json& j, std::size_t n, float* out);

// The member `key` of `object`; null when it is absent or `object` is not an object.
const Json* Member(const Json& object, std::string_view key);

// `value` as compact JSON text. A string holding bytes that are not UTF-8 (a `--set` or driver value may)
// is written with U+FFFD in their place: nlohmann's own dump() throws there, which would end the game.
std::string Text(const Json& value);

// Paths that name a nested field in errors: Join("levels[0]", "name") is "levels[0].name" (Join("", "name")
// is "name"), Index("levels", 2) is "levels[2]".
std::string Join(std::string_view path, std::string_view key);
std::string Index(std::string_view path, std::size_t i);

// Every path an object holds, objects and values alike, parents first ("app", "app.rate"); arrays are
// values [Limit: as deep as the reader allows].
std::vector<std::string> Paths(const Json& object, std::string_view prefix = "");
// The candidate nearest to `name` by edit distance (letters compared without regard to case), when it is
// close enough to be a slip (at most max(2, a quarter of the name's length) edits); null otherwise.
const std::string* Nearest(std::string_view name, const std::vector<std::string>& candidates);

}  // namespace json
}  // namespace hunt
