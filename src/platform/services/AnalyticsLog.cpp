/*
 * Gathers JSON lines in memory and appends them to a file in batches. Append and Flush both take
 * the mutex and then call FlushLocked, which must not lock again because std::mutex is not
 * recursive.
 */
#include "platform/services/AnalyticsLog.h"

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"

namespace hunt {
namespace {
constexpr std::size_t kFlushBytes = 64 * 1024;
}

AnalyticsLog::AnalyticsLog(const std::string& dataFolder, const std::string& service) {
  if (!dataFolder.empty())
    path_ = (std::filesystem::path(dataFolder) / "analytics" / (service + ".jsonl")).string();
}

AnalyticsLog::~AnalyticsLog() { Flush(); }

void AnalyticsLog::Append(const nlohmann::ordered_json& entry) {
  // With no path nothing is ever buffered, so FlushLocked returns before it touches the file
  // system.
  if (path_.empty()) return;
  // Invalid UTF-8 in a name is written as U+FFFD rather than losing the line.
  std::string line = entry.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::lock_guard lock(mutex_);
  buffer_ += line;
  buffer_ += '\n';
  if (buffer_.size() >= kFlushBytes) FlushLocked();
}

bool AnalyticsLog::Flush() {
  std::lock_guard lock(mutex_);
  return FlushLocked();
}

bool AnalyticsLog::FlushLocked() {
  if (buffer_.empty()) return true;
  std::error_code ec;
  // The error code is not examined: a folder that could not be made shows up as a failed open
  // below.
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  if (out) out.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  if (out) out.flush();
  bool ok = static_cast<bool>(out);
  if (!ok) failureLogged_.Error("Analytics log {} cannot be written; these lines are dropped", path_);
  // Cleared after a failure too, so an unwritable file cannot make the buffer grow without limit.
  buffer_.clear();
  return ok;
}

}  // namespace hunt
