#pragma once
// Reading the numbers of driver command arguments. Each answers false for text that is not a number of
// the kind asked for; callers turn that into their own error sentence.
#include <string_view>

namespace hunt {

class ArgParse {
 public:
  // Most frames one command may run [about 46 hours of game at 60 fps].
  static constexpr long long kMaxFrames = 10'000'000;

  // A duration of simulated time [s, Limit: finite, >= 0].
  static bool Seconds(std::string_view text, double& out);
  // A frame rate [frames/s, Limit: finite, > 0].
  static bool Fps(std::string_view text, double& out);
  // A frame count [Limit: whole number, 0..kMaxFrames].
  static bool FrameCount(std::string_view text, long long& out);
  // Any finite number.
  static bool Number(std::string_view text, double& out);
  // True when `text` is written as a whole number (optional sign, then digits), however large.
  static bool LooksInteger(std::string_view text);
  // Frames of 1/fps s that cover `seconds` (a partial frame counts as one) [false above kMaxFrames].
  static bool FramesFor(double seconds, double fps, long long& out);
};

}  // namespace hunt
