/*
 * Parses a size-checked text completely with simdjson, then walks the resulting tree depth first
 * and turns each node into handler calls. The parser owns the tree and its decoded strings, so it
 * has to outlive the walk.
 */
#include "platform/core/JsonEvents.h"

#include <simdjson.h>

#include <algorithm>

namespace hunt {
namespace {

// Walks a checked document; its depth is bounded by the parser's, so the recursion is too.
void Walk(simdjson::dom::element e, JsonEvents& h) {
  using simdjson::dom::element_type;
  switch (e.type()) {
    case element_type::OBJECT:
      h.StartObject();
      // Fields come in document order and a repeated key is sent each time: {"a":1,"a":2} gives
      // Key, Integer, Key, Integer.
      for (simdjson::dom::key_value_pair field : simdjson::dom::object(e)) {
        h.Key(field.key);
        Walk(field.value, h);
      }
      h.EndObject();
      return;
    case element_type::ARRAY:
      h.StartArray();
      for (simdjson::dom::element item : simdjson::dom::array(e)) Walk(item, h);
      h.EndArray();
      return;
    case element_type::STRING: h.String(std::string_view(e)); return;
    case element_type::INT64: h.Integer(std::int64_t(e)); return;
    case element_type::UINT64: h.Unsigned(std::uint64_t(e)); return;
    case element_type::DOUBLE: h.Float(double(e)); return;
    case element_type::BOOL: h.Bool(bool(e)); return;
    case element_type::NULL_VALUE: h.Null(); return;
  }
}

}  // namespace

bool ReadJsonEvents(std::string_view text, JsonEvents& handler, std::string& error, const json::ReadLimits& limits) {
  if (text.size() > limits.maxBytes) {
    error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
    return false;
  }
  // Holds the depth between 1 and 1024, which also bounds Walk's recursion: 0 becomes 1, 5000
  // becomes 1024, and the error sentence names the adjusted number.
  const std::size_t depth = std::clamp<std::size_t>(limits.maxDepth, 1, 1024);
  simdjson::dom::parser parser(std::max<std::size_t>(text.size(), 64));
  if (parser.allocate(std::max<std::size_t>(text.size(), 64), depth) != simdjson::SUCCESS) {
    error = "not enough memory to read the text";
    return false;
  }
  // simdjson may read some bytes beyond the end of its input, so the text is copied into a buffer
  // with that padding.
  const simdjson::padded_string padded(text);
  simdjson::dom::element root;
  if (const auto code = parser.parse(padded).get(root); code != simdjson::SUCCESS) {
    error = code == simdjson::DEPTH_ERROR ? "nested deeper than " + std::to_string(depth) + " levels"
                                          : std::string("not valid JSON (") + simdjson::error_message(code) + ")";
    return false;
  }
  Walk(root, handler);
  return true;
}

}  // namespace hunt
