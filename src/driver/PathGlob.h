#pragma once
// Object-path patterns of the driver's `find`: `*` matches any run of characters within one path
// segment, `**` any run across segments ("Canvas/**/Button"); a `**/` that starts a segment also
// matches no segment at all, so "Canvas/**/Button" finds "Canvas/Button" too. Every other character,
// '?' and '[' included, matches itself. A leading '/' is ignored, as in object addresses.
#include <string>
#include <string_view>

namespace hunt {

class PathGlob {
 public:
  // [pattern: any text; an empty one matches nothing]
  explicit PathGlob(std::string_view pattern);

  // True when the whole of `path` ("Canvas/HUD/Akill") matches [time: pattern length x path length
  // at worst; no backtracking blow-up].
  bool Matches(std::string_view path) const;
  const std::string& pattern() const { return pattern_; }

 private:
  std::string pattern_;
};

}  // namespace hunt
