#include "driver/PathGlob.h"

#include <cstdint>
#include <vector>

namespace hunt {
namespace {

// Matching with a table of (pattern position, path position) results, so that patterns with many
// stars stay cheap on long paths [time and memory: pattern length x path length].
class Matcher {
 public:
  Matcher(std::string_view pattern, std::string_view path)
      : p_(pattern), s_(path), memo_((p_.size() + 1) * (s_.size() + 1), kUnknown) {}

  bool Match(std::size_t pi, std::size_t si) {
    std::int8_t& known = memo_[pi * (s_.size() + 1) + si];
    if (known != kUnknown) return known == kYes;
    const bool result = Compute(pi, si);
    known = result ? kYes : kNo;
    return result;
  }

 private:
  static constexpr std::int8_t kUnknown = -1, kNo = 0, kYes = 1;

  // Each star either ends here or takes one more character, so every (pi, si) pair is worked out once.
  bool Compute(std::size_t pi, std::size_t si) {
    if (pi == p_.size()) return si == s_.size();
    if (p_[pi] == '*' && pi + 1 < p_.size() && p_[pi + 1] == '*') {
      const std::size_t next = pi + 2;
      // "**/" at the start of a segment may stand for no segment at all.
      const bool segmentStart = pi == 0 || p_[pi - 1] == '/';
      if (segmentStart && next < p_.size() && p_[next] == '/' && Match(next + 1, si)) return true;
      return Match(next, si) || (si < s_.size() && Match(pi, si + 1));
    }
    if (p_[pi] == '*') return Match(pi + 1, si) || (si < s_.size() && s_[si] != '/' && Match(pi, si + 1));
    return si < s_.size() && s_[si] == p_[pi] && Match(pi + 1, si + 1);
  }

  std::string_view p_;
  std::string_view s_;
  std::vector<std::int8_t> memo_;
};

std::string_view WithoutLeadingSlash(std::string_view text) {
  return !text.empty() && text.front() == '/' ? text.substr(1) : text;
}

}  // namespace

PathGlob::PathGlob(std::string_view pattern) : pattern_(WithoutLeadingSlash(pattern)) {}

bool PathGlob::Matches(std::string_view path) const {
  if (pattern_.empty()) return false;
  return Matcher(pattern_, WithoutLeadingSlash(path)).Match(0, 0);
}

}  // namespace hunt
