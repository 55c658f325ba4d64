#pragma once
// The file of one analytics sandbox: every event as one JSON line in <data-dir>/analytics/<service>.jsonl.
// Lines are buffered and written when Flush is called, when the buffer grows past 64 KiB and when the
// log is destroyed (at exit). Safe from any thread.
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Log.h"

namespace hunt {

class AnalyticsLog {
 public:
  // Writes to <dataFolder>/analytics/<service>.jsonl (appending); an empty folder keeps no file.
  AnalyticsLog(const std::string& dataFolder, const std::string& service);
  ~AnalyticsLog();
  AnalyticsLog(const AnalyticsLog&) = delete;
  AnalyticsLog& operator=(const AnalyticsLog&) = delete;

  // Buffers `entry` as one line (compact JSON, keys in the order given).
  void Append(const nlohmann::ordered_json& entry);
  // Writes the buffered lines to the file [false, with one error line, when it cannot be written;
  // those lines are dropped].
  bool Flush();
  // The file's path [empty when the log keeps no file].
  const std::string& path() const { return path_; }

 private:
  bool FlushLocked();

  std::mutex mutex_;
  std::string path_;
  std::string buffer_;
  LogOnce failureLogged_;
};

}  // namespace hunt
