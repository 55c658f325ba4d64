/*
 * Keeps recent log lines in one bounded, process-wide buffer and echoes some of them to standard
 * error. Write stores a line whatever its level, then prints it if the console settings allow; the
 * reading methods take, copy or search what is stored. The buffer, its limit and the console
 * settings share one mutex, which is held for each access to them.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <mutex>

namespace hunt {
namespace {

struct Capture {
  std::mutex mutex;
  std::deque<LogLine> lines;
  std::size_t limit = 100000;
  LogLevel consoleLevel = LogLevel::Info;
  bool consoleOff = false;
};

// Built on first use, so a line logged while another file's statics are being constructed still
// finds it ready.
Capture& State() {
  static Capture capture;
  return capture;
}

spdlog::logger& Console() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_mt("hunt");
    l->set_pattern("[%l] %v");
    // Lets every level through: Write has already filtered by consoleLevel, and spdlog's default
    // level of info would swallow debug lines.
    l->set_level(spdlog::level::trace);
    return l;
  }();
  return *logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  Capture& c = State();
  bool print;
  {
    std::lock_guard lock(c.mutex);
    c.lines.push_back({level, std::string(text)});
    while (c.lines.size() > c.limit) c.lines.pop_front();
    // Decided under the lock but printed after it, so slow console output does not hold up other
    // threads. Lines from two threads may therefore print in another order than they are stored.
    // The comparison relies on LogLevel being declared from least to most severe.
    print = !c.consoleOff && level >= c.consoleLevel;
  }
  // The text is passed as an argument, so braces in it are printed and not read as format fields.
  if (print) Console().log(ToSpd(level), "{}", text);
}

std::vector<LogLine> Log::Take() {
  Capture& c = State();
  std::lock_guard lock(c.mutex);
  std::vector<LogLine> out(std::make_move_iterator(c.lines.begin()), std::make_move_iterator(c.lines.end()));
  c.lines.clear();
  return out;
}

std::vector<LogLine> Log::Peek() {
  Capture& c = State();
  std::lock_guard lock(c.mutex);
  return {c.lines.begin(), c.lines.end()};
}

bool Log::Contains(std::string_view fragment) {
  Capture& c = State();
  std::lock_guard lock(c.mutex);
  return std::any_of(c.lines.begin(), c.lines.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

void Log::ClearCapture() {
  Capture& c = State();
  std::lock_guard lock(c.mutex);
  c.lines.clear();
}

void Log::SetConsoleLevel(LogLevel level) {
  Capture& c = State();
  std::lock_guard lock(c.mutex);
  c.consoleLevel = level;
}

void Log::SetConsoleOff(bool off) {
  Capture& c = State();
  std::lock_guard lock(c.mutex);
  c.consoleOff = off;
}

void Log::SetCaptureLimit(std::size_t lines) {
  Capture& c = State();
  std::lock_guard lock(c.mutex);
  // A limit of 0 becomes 1: Write adds before it trims, so 0 would drop each new line at once.
  c.limit = std::max<std::size_t>(1, lines);
  while (c.lines.size() > c.limit) c.lines.pop_front();
}

std::string_view Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

bool Log::ParseLevel(std::string_view name, LogLevel& out) {
  // Matches whole names only: "WARNING" is lowered and found, "warn" is not, and then `out` keeps
  // its value.
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
  for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
    if (lower == LevelName(l)) {
      out = l;
      return true;
    }
  }
  return false;
}

}  // namespace hunt
