#pragma once
// Developer log: every failure of the game and the platform ends up here as one line.
// Lines go to standard error (through spdlog) and into a capture buffer that tests and the
// automation driver read. Safe to call from any thread.
#include <fmt/format.h>

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

namespace hunt {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Write(LogLevel level, std::string_view text);

  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void Warning(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

  // Lines captured since the last Take (and removes them) [oldest first].
  static std::vector<LogLine> Take();
  // Lines captured since the last Take, left in place.
  static std::vector<LogLine> Peek();
  // True when a captured line (not yet taken) contains `fragment`.
  static bool Contains(std::string_view fragment);
  static void ClearCapture();
  // Lines below this level are not printed to standard error (they are still captured).
  static void SetConsoleLevel(LogLevel level);
  // Prints nothing to standard error at all (a fuzzer, which runs millions of inputs, reads none of it).
  static void SetConsoleOff(bool off);
  // Keep at most this many captured lines; the oldest are dropped first [Limit: >= 1].
  static void SetCaptureLimit(std::size_t lines);

  static std::string_view LevelName(LogLevel level);
  // Parses "debug", "info", "warning" or "error" (any case); false when unknown.
  static bool ParseLevel(std::string_view name, LogLevel& out);
};

// A line that is written the first time only: for a fault that would otherwise repeat every frame or every
// call. Where it is held says what "once" means: a function-local static writes once per process, a member
// once per object (a copy of the object carries it along, said or not). Rearm lets it be written again,
// for a fault that was fixed and may come back. Safe from any thread: of racing callers, one writes.
class LogOnce {
 public:
  LogOnce() = default;
  LogOnce(const LogOnce& other) : said_(other.said()) {}
  LogOnce& operator=(const LogOnce& other) {
    said_.store(other.said());
    return *this;
  }

  // Writes `text` as a warning unless this line was written already [true when it wrote].
  bool Warning(std::string_view text) { return Write(LogLevel::Warning, text); }
  template <class... A>
  bool Warning(fmt::format_string<A...> f, A&&... a) {
    if (said()) return false;
    return Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
  }

  // The same, as an error.
  template <class... A>
  bool Error(fmt::format_string<A...> f, A&&... a) {
    if (said()) return false;
    return Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }

  bool said() const { return said_.load(); }
  void Rearm() { said_.store(false); }

 private:
  bool Write(LogLevel level, std::string_view text) {
    if (said_.exchange(true)) return false;
    Log::Write(level, text);
    return true;
  }

  std::atomic<bool> said_{false};
};

}  // namespace hunt
