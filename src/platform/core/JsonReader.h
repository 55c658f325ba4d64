#pragma once
// The one door through which the game reads JSON text: configuration documents (fetched and cached), the
// level and gun files, settings files and `key=value` settings, driver values and reflected fields, the
// cross-promotion descriptor. Text from outside can be deeply nested or huge; nested values are copied,
// compared and written out recursively, so a document past the depth limit would overflow the stack
// later. The reader refuses such text before any value is built.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/JsonValue.h"

namespace hunt::json {

// Deepest nesting of objects and arrays a document may have [levels; `[1]` is 1, `{"a": [1]}` is 2].
inline constexpr std::size_t kMaxDepth = 64;
// Longest text the reader takes [bytes; 8 MiB, the web client's limit on a text answer].
inline constexpr std::size_t kMaxBytes = std::size_t{8} << 20;

struct ReadLimits {
  std::size_t maxDepth = kMaxDepth;  // [>= 1]
  std::size_t maxBytes = kMaxBytes;  // [bytes]
};

// Why a text was refused, and the sentence saying so.
struct ReadError {
  enum class Kind { None, NotJson, TooDeep, TooLarge };
  Kind kind = Kind::None;
  std::string text;  // worded to follow "is " (see Parse)
  // A limit refused the text: it may be JSON, but too deep or too large to be read.
  bool overLimit() const { return kind == Kind::TooDeep || kind == Kind::TooLarge; }
};

// Parses `text` as one JSON value (surrounding white space allowed). On failure answers nullopt and puts
// in `error` (when given) what failed, worded to follow "is ": "not valid JSON (line 2, column 14)",
// "nested deeper than 64 levels", "larger than 8388608 bytes". The text itself is never quoted: it may
// hold a secret. [time and memory: linear in the text; no recursion]
std::optional<Json> Parse(std::string_view text, std::string* error = nullptr, const ReadLimits& limits = {});
// The same, with the kind of fault as well.
std::optional<Json> Parse(std::string_view text, ReadError& error, const ReadLimits& limits = {});

}  // namespace hunt::json
