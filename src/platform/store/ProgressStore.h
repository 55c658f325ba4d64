#pragma once
// The saved progress store: a PlayerPrefs-style key-value store in `<data-dir>/progress.db` (SQLite).
// Every write is its own committed statement (WAL journal, synchronous=NORMAL): a write that returned
// survives a crash or kill of the process; a power cut may lose the last writes but never corrupts the
// file. Reads are served from an in-memory copy loaded at open. While the file takes writes, that copy only
// ever holds what the file holds; a store that cannot write its file (read-only, unreachable) still holds
// the game's writes for the session, and every such write answers false: nothing claims to be saved that
// is not. A key keeps the type (32-bit integer or string) it was last written with. Thread-safe (one mutex).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Log.h"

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
  // A write-ahead log that recovery would cut short (damaged, truncated) is copied under that name with the
  // database (the originals stay, and recovery keeps what is good) and reported in an error line. A file
  // that exists but cannot be written is read as it is and the store keeps writes for the session only
  // (`IsReadOnly()`); when the file cannot be used at all (no access, a folder in its place, disk error) the
  // store starts empty in memory. Both say so in an error line and leave the file untouched. Never null.
  static std::unique_ptr<ProgressStore> Open(const std::filesystem::path& dataDir);
  // A store with no file by design: values live as long as the object and writes answer true (tests).
  static std::unique_ptr<ProgressStore> InMemory();
  // A store with no file that says so: writes are held for the session, answer false and are logged once
  // (`reason`, in that line, says why nothing is saved).
  static std::unique_ptr<ProgressStore> Unsaved(std::string reason);

  ~ProgressStore();
  ProgressStore(const ProgressStore&) = delete;
  ProgressStore& operator=(const ProgressStore&) = delete;

  // Integer stored under `key`; `def` when absent or when the key holds a string (logged as a warning).
  int GetInt(std::string_view key, int def = 0) const;
  // Stores an integer [Limit: 32-bit signed]; replaces a string under the same key (warning). True when
  // saved. False when the commit failed (an error line each; the value in memory then stays what the file
  // holds) or when the store cannot persist at all (the value is held for the session; logged once).
  bool SetInt(std::string_view key, std::int32_t value);
  // As SetInt for values of unknown range (driver, shop arithmetic): a value outside
  // [-2147483648, 2147483647] is refused with an error line and nothing changes. True when stored.
  bool SetIntChecked(std::string_view key, long long value);
  // String stored under `key`; `def` when absent or when the key holds an integer (logged as a warning).
  std::string GetString(std::string_view key, std::string_view def = "") const;
  // Stores a string [UTF-8 text]; replaces an integer under the same key (warning). True and false as SetInt.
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
  // False when writes are kept in memory only (InMemory, Unsaved, a file that cannot be written or used).
  bool IsPersistent() const { return keeping_ == Keeping::File; }
  // True when the values were read from a file that cannot be written (they are shown; changes are not saved).
  bool IsReadOnly() const { return keeping_ == Keeping::ReadOnly; }

 private:
  using Value = std::variant<std::int32_t, std::string>;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  enum class OpenResult { Ok, BadFile, CannotWrite, Unusable };
  // Where writes go: the file; memory by design (answer true); memory because the file cannot take them
  // (answer false): read-only, or no file could be used.
  enum class Keeping { File, Memory, ReadOnly, Session };
  // How a file is opened: for writing; read-only; read-only without the companions a read-only folder
  // cannot hold (SQLite's immutable mode, which reads the database file alone).
  enum class Access { ReadWrite, ReadOnly, Immutable };

  ProgressStore() = default;
  OpenResult OpenFile(const std::filesystem::path& file, Access access);
  // Reads `file` and its log from a private copy in the temporary folder (for a folder that cannot hold the
  // log's index); CannotWrite when no copy could be made.
  OpenResult OpenCopy(const std::filesystem::path& file);
  void CloseFile();
  bool Write(std::string_view key, Value value);

  std::filesystem::path path_;
  Keeping keeping_ = Keeping::Memory;
  std::string unsavedReason_;  // why writes are not saved, for a store that cannot persist
  LogOnce unsavedLine_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  mutable std::mutex mutex_;
  Map values_;
};

}  // namespace hunt
