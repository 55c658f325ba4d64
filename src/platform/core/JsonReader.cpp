#include "platform/core/JsonReader.h"

#include <algorithm>
#include <fmt/format.h>

namespace hunt::json {
namespace {

// A first pass that builds nothing: it counts the nesting and stops at the first level too many, or at
// the first syntax error (keeping its position). nlohmann's parser runs on an explicit stack, so this
// pass is safe at any depth; only the values built afterwards are not.
class Check final : public nlohmann::json_sax<Json> {
 public:
  explicit Check(std::size_t maxDepth) : maxDepth_(maxDepth) {}

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Open(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    syntaxError_ = true;
    position_ = position;
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  bool syntaxError() const { return syntaxError_; }
  std::size_t position() const { return position_; }

 private:
  bool Open() {
    if (++depth_ <= maxDepth_) return true;
    tooDeep_ = true;
    return false;
  }
  bool Close() {
    --depth_;
    return true;
  }

  std::size_t maxDepth_;
  std::size_t depth_ = 0;
  bool tooDeep_ = false;
  bool syntaxError_ = false;
  std::size_t position_ = 0;
};

// "line L, column C" of the character the parser stopped at [`read`: characters read, that one included].
std::string Where(std::string_view text, std::size_t read) {
  const std::size_t at = std::min(read > 0 ? read - 1 : 0, text.size());
  const auto before = text.substr(0, at);
  const auto line = 1 + std::count(before.begin(), before.end(), '\n');
  const std::size_t lastNl = before.rfind('\n');
  const std::size_t column = at - (lastNl == std::string_view::npos ? 0 : lastNl + 1) + 1;
  return fmt::format("line {}, column {}", line, column);
}

std::optional<Json> Fail(ReadError& error, ReadError::Kind kind, std::string text) {
  error.kind = kind;
  error.text = std::move(text);
  return std::nullopt;
}

}  // namespace

std::optional<Json> Parse(std::string_view text, ReadError& error, const ReadLimits& limits) {
  using Kind = ReadError::Kind;
  error = {};
  if (text.size() > limits.maxBytes)
    return Fail(error, Kind::TooLarge, fmt::format("larger than {} bytes", limits.maxBytes));
  Check check(limits.maxDepth);
  const bool valid = Json::sax_parse(text.begin(), text.end(), &check, nlohmann::detail::input_format_t::json,
                                     /*strict=*/true, /*ignore_comments=*/false);
  if (check.tooDeep()) return Fail(error, Kind::TooDeep, fmt::format("nested deeper than {} levels", limits.maxDepth));
  if (!valid) return Fail(error, Kind::NotJson, fmt::format("not valid JSON ({})", Where(text, check.position())));
  Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  // The first pass accepted the text, so this cannot fail; should the two ever disagree, it is still no value.
  if (value.is_discarded()) return Fail(error, Kind::NotJson, "not valid JSON");
  return value;
}

std::optional<Json> Parse(std::string_view text, std::string* error, const ReadLimits& limits) {
  ReadError e;
  std::optional<Json> value = Parse(text, e, limits);
  if (!value && error) *error = std::move(e.text);
  return value;
}

}  // namespace hunt::json
