// The path glob of `find`: a pattern (first line) against a path (the rest). Neither may crash or take
// more than linear time, whatever the stars.
#include "FuzzInput.h"
#include "driver/PathGlob.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [pattern, path] = hunt::fuzz::TwoParts(hunt::fuzz::Text(data, size));
  if (pattern.size() > hunt::PathGlob::kMaxLength) return 0;  // refused before a glob is made
  const hunt::PathGlob glob(pattern);
  (void)glob.Matches(path);
  return 0;
}
