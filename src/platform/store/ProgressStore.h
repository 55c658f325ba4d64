#pragma once
// The saved progress store: a PlayerPrefs-style key-value store in `<data-dir>/progress.db` (SQLite).
// Every write is its own committed statement (WAL journal, synchronous=NORMAL): a write that returned
// survives a crash or kill of the process; a power cut may lose the last writes but never corrupts the
// file. Reads are served from an in-memory copy loaded at open, which only ever holds what the file holds.
// A key keeps the type (32-bit integer or string) it was last written with. Thread-safe (one mutex).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace hunt {

class ProgressStore {
 public:
  // File name of the store inside the data folder.
  static constexpr std::string_view kFileName = "progress.db";

  // Opens (or creates) `<dataDir>/progress.db`, creating the folder when missing. A file that is not a
  // readable store of ours (not a database, damaged, foreign schema) is renamed to
  // `progress.db.corrupt-<UTC stamp>` (with its -wal/-shm), never deleted, and an empty store replaces it.
  // When the file cannot be used at all (no access, disk error) the store runs in memory only and says so
  // in an error line; the file is left untouched. Never returns null.
  static std::unique_ptr<ProgressStore> Open(const std::filesystem::path& dataDir);
  // A store with no file: values live as long as the object (tests, the fallback of PlayerPrefs).
  static std::unique_ptr<ProgressStore> InMemory();

  ~ProgressStore();
  ProgressStore(const ProgressStore&) = delete;
  ProgressStore& operator=(const ProgressStore&) = delete;

  // Integer stored under `key`; `def` when absent or when the key holds a string (logged as a warning).
  int GetInt(std::string_view key, int def = 0) const;
  // Stores an integer [Limit: 32-bit signed]; replaces a string under the same key (warning). False when
  // the write failed (logged as an error); the value in memory then stays what the file holds.
  bool SetInt(std::string_view key, std::int32_t value);
  // As SetInt for values of unknown range (driver, shop arithmetic): a value outside
  // [-2147483648, 2147483647] is refused with an error line and nothing changes. True when stored.
  bool SetIntChecked(std::string_view key, long long value);
  // String stored under `key`; `def` when absent or when the key holds an integer (logged as a warning).
  std::string GetString(std::string_view key, std::string_view def = "") const;
  // Stores a string [UTF-8 text]; replaces an integer under the same key (warning). False when the write
  // failed (logged as an error); memory unchanged then.
  bool SetString(std::string_view key, std::string_view value);
  // True when a value of either type is stored under `key`.
  bool HasKey(std::string_view key) const;

  // Every stored key, sorted [debugging and the driver only; the game never enumerates].
  std::vector<std::string> Keys() const;
  enum class Type { None, Int, String };
  // Type of the value stored under `key`; None when absent [debugging and the driver].
  Type TypeOf(std::string_view key) const;
  // Path of the database file; empty for a store that lives in memory only.
  const std::filesystem::path& Path() const { return path_; }
  // False when writes are kept in memory only (InMemory, or Open fell back because the file was unusable).
  bool IsPersistent() const { return db_ != nullptr; }

 private:
  using Value = std::variant<std::int32_t, std::string>;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  enum class OpenResult { Ok, BadFile, Unusable };

  ProgressStore() = default;
  OpenResult OpenFile(const std::filesystem::path& file);
  void CloseFile();
  bool Write(std::string_view key, Value value);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  mutable std::mutex mutex_;
  Map values_;
};

}  // namespace hunt
