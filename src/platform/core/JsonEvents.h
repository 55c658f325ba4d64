#pragma once
// The JSON reader's streaming door (json::Parse in JsonReader.h is the other): a text read as a stream of
// events, without building a document, for large texts read once such as the cross-promotion's descriptor
// (a megabyte in about a millisecond rather than eight). Same limits and same error sentences as
// json::Parse. The whole text is checked first: a handler sees events only for a well-formed text within
// the limits, so it never has to undo anything.
//
//   struct Counter : JsonEvents { int strings = 0; void String(std::string_view) override { ++strings; } };
//   Counter c;
//   std::string error;
//   if (!ReadJsonEvents(text, c, error)) Log::Error("...: {}", error);
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/JsonReader.h"

namespace hunt {

// The events of one JSON value, in document order. Keys come before their values; a string or key view
// is valid only during its call.
class JsonEvents {
 public:
  virtual ~JsonEvents() = default;
  virtual void StartObject() {}
  virtual void Key(std::string_view) {}
  virtual void EndObject() {}
  virtual void StartArray() {}
  virtual void EndArray() {}
  virtual void String(std::string_view) {}
  virtual void Integer(std::int64_t) {}    // a whole number within 64 bits (signed)
  virtual void Unsigned(std::uint64_t) {}  // a whole number above the signed range
  virtual void Float(double) {}            // a number with a fraction or an exponent
  virtual void Bool(bool) {}
  virtual void Null() {}
};

// Sends the events of `text` to `handler` [false, with `error` set (worded to follow "is ", as json::Parse
// words it) and no event sent, when the text is not exactly one JSON value, is nested deeper or is longer
// than `limits` allow (json::kMaxDepth levels and json::kMaxBytes by default)].
bool ReadJsonEvents(std::string_view text, JsonEvents& handler, std::string& error, const json::ReadLimits& limits = {});

}  // namespace hunt
