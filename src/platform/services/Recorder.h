#pragma once
// What the sandbox clients were asked to do, as JSON objects in the order asked: ad-network calls
// and analytics events. The automation driver's `ads` and `events` commands read them; tests too.
// Safe from any thread (the sandboxes record from their worker threads).
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

namespace hunt {

class Recorder {
 public:
  void Record(nlohmann::json entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
  }
  // Entries since the last Take, removed [oldest first].
  std::vector<nlohmann::json> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(entries_, {});
  }
  std::vector<nlohmann::json> Peek() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }

  // Calls of the ad-network clients: {"network","op","format","adUnitId"?,"position"?,"size"?}.
  static Recorder& AdCalls() {
    static Recorder r;
    return r;
  }
  // Events sent to the analytics services: {"service","type",...}.
  static Recorder& AnalyticsEvents() {
    static Recorder r;
    return r;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<nlohmann::json> entries_;
};

}  // namespace hunt
