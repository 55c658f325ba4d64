/*
 * Reads numbers through the reflection parsers and adds the range tests. A number that parses but
 * is out of range has already been written to `out`, so use it only after true.
 */
#include "driver/ArgParse.h"

#include <cctype>
#include <cmath>

#include "platform/core/Reflection.h"

namespace hunt {

bool ArgParse::Number(std::string_view text, double& out) { return reflect::ParseFloat(text, out); }

bool ArgParse::Seconds(std::string_view text, double& out) { return Number(text, out) && out >= 0; }

bool ArgParse::Fps(std::string_view text, double& out) { return Number(text, out) && out > 0; }

bool ArgParse::FrameCount(std::string_view text, long long& out) {
  return reflect::ParseInt(text, out) && out >= 0 && out <= kMaxFrames;
}

bool ArgParse::LooksInteger(std::string_view text) {
  // One sign is dropped; a sign alone leaves nothing and is refused.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool ArgParse::FramesFor(double seconds, double fps, long long& out) {
  // The small allowance keeps 1 s at 60 fps at 60 frames despite rounding in seconds * fps.
  const double frames = std::ceil(seconds * fps - 1e-6);
  // The negated test also refuses NaN, and it comes before the cast, which is undefined for values
  // too large.
  if (!(frames <= static_cast<double>(kMaxFrames))) return false;
  out = frames > 0 ? static_cast<long long>(frames) : 0;
  return true;
}

}  // namespace hunt
