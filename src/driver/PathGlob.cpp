#include "driver/PathGlob.h"

#include <cstdint>
#include <vector>

namespace hunt {
namespace {

std::string_view WithoutLeadingSlash(std::string_view text) {
  return !text.empty() && text.front() == '/' ? text.substr(1) : text;
}

}  // namespace

PathGlob::PathGlob(std::string_view pattern) : pattern_(WithoutLeadingSlash(pattern)) {
  if (pattern_.size() > kMaxLength) return;  // matches nothing; `find` refuses it with its own sentence
  for (std::size_t i = 0; i < pattern_.size();) {
    if (pattern_[i] != '*') {
      steps_.push_back({Step::Kind::Char, pattern_[i], false});
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < pattern_.size() && pattern_[end] == '*') ++end;
    const std::size_t run = end - i;
    // One star stays in its segment; two or more cross segments. Only a bare "**/" that starts a
    // segment may also stand for no segment at all ("***/" may not: its stars pair up as "**" then "*").
    const bool segmentStart = i == 0 || pattern_[i - 1] == '/';
    const bool vanishes = run == 2 && segmentStart && end < pattern_.size() && pattern_[end] == '/';
    steps_.push_back({run == 1 ? Step::Kind::Star : Step::Kind::AnyRun, '\0', vanishes});
    i = end;
  }
}

// The pattern is run as a set of positions in it, moved forward one path character at a time: no
// recursion and no backtracking.
bool PathGlob::Matches(std::string_view path) const {
  if (pattern_.empty() || pattern_.size() > kMaxLength) return false;
  path = WithoutLeadingSlash(path);
  const std::size_t n = steps_.size();
  std::vector<std::uint8_t> now(n + 1, 0), next(n + 1, 0);
  // Adds what a star reaches by matching nothing; a star only ever leads forward, so one pass does.
  const auto close = [&](std::vector<std::uint8_t>& at) {
    for (std::size_t i = 0; i < n; ++i) {
      if (!at[i] || steps_[i].kind == Step::Kind::Char) continue;
      at[i + 1] = 1;
      if (steps_[i].vanishes) at[i + 2] = 1;  // past the '/' that follows
    }
  };
  now[0] = 1;
  close(now);
  for (const char c : path) {
    std::fill(next.begin(), next.end(), 0);
    bool any = false;
    for (std::size_t i = 0; i < n; ++i) {
      if (!now[i]) continue;
      const Step& s = steps_[i];
      if (s.kind == Step::Kind::Char) {
        if (s.c == c) next[i + 1] = 1, any = true;
      } else if (s.kind == Step::Kind::AnyRun || c != '/') {
        next[i] = 1, any = true;
      }
    }
    if (!any) return false;
    close(next);
    now.swap(next);
  }
  return now[n] != 0;
}

}  // namespace hunt
