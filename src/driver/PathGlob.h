#pragma once
// Object-path patterns of the driver's `find`: `*` matches any run of characters within one path
// segment, `**` any run across segments ("Canvas/**/Button"); a `**/` that starts a segment also
// matches no segment at all, so "Canvas/**/Button" finds "Canvas/Button" too. Every other character,
// '?' and '[' included, matches itself. A leading '/' is ignored, as in object addresses.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hunt {

class PathGlob {
 public:
  // Longest pattern taken [characters, after the leading '/'; a longer one matches nothing].
  static constexpr std::size_t kMaxLength = 1024;

  // [pattern: any text; an empty one, or one over kMaxLength, matches nothing]
  explicit PathGlob(std::string_view pattern);

  // True when the whole of `path` ("Canvas/HUD/Akill") matches [time: path length x pattern steps, a
  // run of stars being one step, so linear in the path for a pattern within kMaxLength; memory: pattern
  // steps; no recursion].
  bool Matches(std::string_view path) const;
  const std::string& pattern() const { return pattern_; }

 private:
  struct Step {
    enum class Kind { Char, Star, AnyRun };
    Kind kind;
    char c;         // Char: the character itself
    bool vanishes;  // AnyRun: a "**/" starting a segment, which may also match no segment at all
  };
  std::string pattern_;
  std::vector<Step> steps_;
};

}  // namespace hunt
