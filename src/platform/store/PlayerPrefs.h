#pragma once
// The face of the saved progress store that game code calls: PlayerPrefs::GetInt("coins") and so on,
// served by the ProgressStore the app installed with Use(). Until one is installed, calls are served by
// a process-wide store in memory (one warning the first time), so nothing the game writes then is kept
// (and its writes answer false).
// Main loop only for read-modify-write helpers (AddIntSaturating); single calls are thread-safe.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/store/ProgressStore.h"

namespace hunt {

// a + b, stopping at INT32_MAX / INT32_MIN instead of wrapping (coin arithmetic).
constexpr int SaturatingAdd(int a, int b) {
  long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

class PlayerPrefs {
 public:
  // Installs the store every call goes to; borrowed, so the caller keeps it alive until Use(nullptr).
  static void Use(ProgressStore* store);
  // The installed store, or the process-wide in-memory one when none is installed.
  static ProgressStore& Store();

  // Integer under `key`, `def` when absent (see ProgressStore::GetInt).
  static int GetInt(std::string_view key, int def = 0) { return Store().GetInt(key, def); }
  // Stores an integer [Limit: 32-bit signed]; false when it was not saved (see ProgressStore::SetInt).
  static bool SetInt(std::string_view key, std::int32_t value) { return Store().SetInt(key, value); }
  // String under `key`, `def` when absent.
  static std::string GetString(std::string_view key, std::string_view def = "") { return Store().GetString(key, def); }
  // Stores a string; false when it was not saved.
  static bool SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
  // True when a value of either type is stored under `key`.
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }

  // Adds `delta` to the integer under `key` (absent reads 0), stopping at INT32_MAX / INT32_MIN.
  // Answers the value the store holds afterwards (the old one when the commit failed; the new one, for the
  // session, when the store cannot persist).
  static int AddIntSaturating(std::string_view key, int delta);
};

}  // namespace hunt
