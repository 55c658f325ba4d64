#pragma once
// What every fuzz target shares: the input as text, and the input cut in two at its first newline.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace hunt::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// (before the first '\n', after it) [the whole input and "" when there is none].
inline std::pair<std::string_view, std::string_view> TwoParts(std::string_view text) {
  const std::size_t cut = text.find('\n');
  if (cut == std::string_view::npos) return {text, {}};
  return {text.substr(0, cut), text.substr(cut + 1)};
}

}  // namespace hunt::fuzz
