#include "platform/store/ProgressStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>

#include <stdlib.h>

#include "platform/core/Log.h"
#include "platform/store/WalCheck.h"

namespace hunt {
namespace {

// A second process holding the write lock (a second copy of the app, a debugging shell) gets this long
// before a write gives up and reports failure [ms].
constexpr int kBusyTimeoutMs = 200;

// A column with the ANY type in a STRICT table keeps integers and text exactly as bound (no affinity).
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// The first 16 bytes of every SQLite database file.
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};

constexpr const char* TypeName(bool isString) { return isString ? "a string" : "an integer"; }

// sqlite3_bind_text binds NULL for a null pointer, which an empty string_view may carry.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                           SQLITE_STATIC);
}

// Codes that mean the file's content is not a store we can read, as opposed to trouble reaching it.
bool IsBadContent(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return true;
    default:
      return false;
  }
}

// A statement of ours that does not prepare on a readable file means the prefs table has other columns.
int SchemaCode(sqlite3* db) {
  int rc = sqlite3_extended_errcode(db);
  return (rc & 0xff) == SQLITE_ERROR ? SQLITE_FORMAT : rc;
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
  return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix) {
  std::filesystem::path out = p;
  out += std::string(suffix);
  return out;
}

// A name next to `file` for a copy kept aside, `progress.db.corrupt-<UTC stamp>`, that no earlier copy uses.
std::filesystem::path AsideName(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path base = WithSuffix(file, fmt::format(".corrupt-{}", UtcStamp()));
  fs::path target = base;
  for (int n = 2; fs::exists(target, ec) || fs::exists(WithSuffix(target, "-wal"), ec); ++n)
    target = WithSuffix(base, fmt::format("-{}", n));
  return target;
}

// Renames the file and its -wal/-shm next to it under a name no earlier copy uses. Empty path on failure.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target = AsideName(file);
  fs::rename(file, target, ec);
  if (ec) {
    Log::Error("Progress store: could not move {} aside to {}: {}", file.string(), target.string(), ec.message());
    return {};
  }
  for (std::string_view side : {"-wal", "-shm"}) {
    fs::path from = WithSuffix(file, side);
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, WithSuffix(target, side), ec);
    if (ec) Log::Error("Progress store: could not move {} aside: {}", from.string(), ec.message());
  }
  return target;
}

// Copies the database and its write-ahead log aside (the log means nothing without the database it belongs
// to), leaving both in place. The copy's name on success, empty on failure (logged; a half copy is removed).
std::filesystem::path CopyAside(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target = AsideName(file);
  fs::copy_file(WithSuffix(file, "-wal"), WithSuffix(target, "-wal"), ec);
  if (!ec && fs::exists(file)) fs::copy_file(file, target, ec);
  if (ec) {
    Log::Error("Progress store: could not copy {} aside to {}: {}", file.string(), target.string(), ec.message());
    std::error_code ignored;
    fs::remove(target, ignored);
    fs::remove(WithSuffix(target, "-wal"), ignored);
    return {};
  }
  return target;
}

// Before SQLite opens the file and recovers its log: a log that recovery would cut short is reported and
// copied aside, so the writes it drops are kept somewhere.
void CheckLogBeforeRecovery(const std::filesystem::path& file) {
  const std::filesystem::path wal = WithSuffix(file, "-wal");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(wal, ec)) return;
  // A file that is no database at all is moved aside whole, log included, when it fails to open.
  std::ifstream db(file, std::ios::binary);
  char magic[16] = {};
  if (db && (!db.read(magic, sizeof magic) || std::string_view(magic, sizeof magic) != kSqliteMagic)) return;
  const WalCheck check = CheckWal(wal, WithSuffix(file, "-shm"));
  if (!check.damaged) return;
  const std::filesystem::path aside = CopyAside(file);
  const std::string frames =
      check.droppedFrames > 0 ? fmt::format("{} frame(s), ", check.droppedFrames) : std::string();
  const std::string committed =
      check.indexedFrames > check.keptFrames
          ? fmt::format(" (its index counts {} committed frame(s) past them)", check.indexedFrames - check.keptFrames)
          : std::string();
  Log::Error("Progress store: {} is damaged ({}): recovery keeps {} frame(s) and drops {}{} of its {} bytes{}; {}",
             wal.string(), check.what, check.keptFrames, frames, check.droppedBytes, check.fileBytes, committed,
             aside.empty() ? std::string("it could not be copied aside")
                           : fmt::format("copied it aside to {}-wal with the database", aside.string()));
}

// Codes that mean the file is there but cannot take writes (or, opened read-only, cannot even be read with
// its companions made), as opposed to content we cannot read or a file we cannot reach.
bool IsCannotWrite(int rc) {
  switch (rc & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
      return true;
    default:
      return false;
  }
}

// `file` as an SQLite URI with the given query, every byte outside the unreserved set percent-encoded so
// that no character of the folder's name can add a parameter or end the path.
std::string FileUri(const std::filesystem::path& file, std::string_view query) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(file, ec);
  if (ec) full = file;
  std::string uri = "file:";
  for (unsigned char c : full.string()) {
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                            c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved)
      uri += static_cast<char>(c);
    else
      uri += fmt::format("%{:02X}", c);
  }
  uri += '?';
  uri += query;
  return uri;
}

}  // namespace

std::unique_ptr<ProgressStore> ProgressStore::InMemory() { return std::unique_ptr<ProgressStore>(new ProgressStore()); }

std::unique_ptr<ProgressStore> ProgressStore::Unsaved(std::string reason) {
  std::unique_ptr<ProgressStore> store(new ProgressStore());
  store->keeping_ = Keeping::Session;
  store->unsavedReason_ = std::move(reason);
  return store;
}

std::unique_ptr<ProgressStore> ProgressStore::Open(const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    Log::Error("Progress store: could not create the data folder {}: {}; progress is kept in memory only",
               dataDir.string(), ec.message());
    return Unsaved(fmt::format("the data folder {} could not be created", dataDir.string()));
  }
  std::unique_ptr<ProgressStore> store(new ProgressStore());
  std::filesystem::path file = dataDir / kFileName;
  CheckLogBeforeRecovery(file);
  OpenResult result = store->OpenFile(file, Access::ReadWrite);
  if (result == OpenResult::CannotWrite) result = store->OpenFile(file, Access::ReadOnly);
  if (result == OpenResult::CannotWrite) {
    // A read-only folder that lacks the log's index (-shm) cannot hold one. With a log to read, the database
    // and its log are read from a private copy, where SQLite can build the index; else the file is read alone.
    const std::uintmax_t logBytes = std::filesystem::file_size(WithSuffix(file, "-wal"), ec);
    result = !ec && logBytes > 0 ? store->OpenCopy(file) : OpenResult::CannotWrite;
    if (result == OpenResult::CannotWrite) {
      if (!ec && logBytes > 0)
        Log::Warning("Progress store: {}-wal could not be read without its index; the writes it holds are not shown",
                     file.string());
      result = store->OpenFile(file, Access::Immutable);
    }
  }
  if (result == OpenResult::BadFile) {
    std::filesystem::path aside = MoveAside(file);
    if (!aside.empty()) {
      Log::Error("Progress store: {} could not be read; moved it aside to {} and started an empty store",
                 file.string(), aside.string());
      result = store->OpenFile(file, Access::ReadWrite);
    }
  }
  if (result != OpenResult::Ok) {
    Log::Error("Progress store: cannot use {}; progress is kept in memory only and will be lost at exit",
               file.string());
    store->values_.clear();
    store->keeping_ = Keeping::Session;
    store->unsavedReason_ = fmt::format("{} cannot be used", file.string());
  } else if (store->keeping_ == Keeping::ReadOnly) {
    Log::Error("Progress store: {} cannot be written; its progress is shown, but nothing the game changes is saved",
               file.string());
    store->unsavedReason_ = fmt::format("{} cannot be written", file.string());
  }
  return store;
}

ProgressStore::~ProgressStore() { CloseFile(); }

ProgressStore::OpenResult ProgressStore::OpenCopy(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string name = (fs::temp_directory_path(ec) / "hunt-progress-XXXXXX").string();
  if (ec || mkdtemp(name.data()) == nullptr) return OpenResult::CannotWrite;  // a new folder of our own
  const fs::path folder = name;
  const fs::path copy = folder / kFileName;
  fs::copy_file(file, copy, ec);
  if (!ec) fs::copy_file(WithSuffix(file, "-wal"), WithSuffix(copy, "-wal"), ec);
  OpenResult result = ec ? OpenResult::CannotWrite : OpenFile(copy, Access::ReadOnly);
  fs::remove_all(folder, ec);
  if (result != OpenResult::Ok) return result == OpenResult::BadFile ? OpenResult::BadFile : OpenResult::CannotWrite;
  path_ = file;
  return result;
}

void ProgressStore::CloseFile() {
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

ProgressStore::OpenResult ProgressStore::OpenFile(const std::filesystem::path& file, Access access) {
  namespace fs = std::filesystem;
  values_.clear();
  std::error_code ec;
  const bool existing = fs::is_regular_file(file, ec);
  // Only a file that is there is worth reading without writing; anything else (a folder in its place) is not.
  auto cannotWrite = [&](int code) { return existing && IsCannotWrite(code); };
  sqlite3* db = nullptr;
  int rc = SQLITE_OK;
  if (access == Access::ReadWrite) {
    rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                         nullptr);
  } else if (access == Access::ReadOnly) {
    rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_EXRESCODE, nullptr);
  } else {
    rc = sqlite3_open_v2(FileUri(file, "immutable=1").c_str(), &db,
                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE, nullptr);
  }
  if (rc != SQLITE_OK) {
    Log::Error("Progress store: cannot open {}: {}", file.string(), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    return access != Access::Immutable && cannotWrite(rc) ? OpenResult::CannotWrite : OpenResult::Unusable;
  }
  // SQLite opens a file it may not write read-only without a word: read it as such.
  if (access == Access::ReadWrite && sqlite3_db_readonly(db, "main") == 1) {
    sqlite3_close_v2(db);
    return existing ? OpenResult::CannotWrite : OpenResult::Unusable;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  // Everything up to the journal switch only reads, so a file that turns out bad is moved aside unchanged.
  auto fail = [&](int code, std::string_view step, std::string_view detail = {}) {
    const bool retry = access != Access::Immutable && cannotWrite(code);
    if (retry) {
      // A file that cannot be written is read again read-only: a step, not yet a failure.
      Log::Info("Progress store: {} of {} needs to write, which the file refuses ({}); reading it read-only", step,
                file.string(), sqlite3_errmsg(db));
    } else {
      Log::Error("Progress store: {} of {} failed: {}", step, file.string(),
                 detail.empty() ? std::string_view(sqlite3_errmsg(db)) : detail);
    }
    // Closing would otherwise copy the WAL into the file it is about to be moved aside with.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
    values_.clear();
    if (retry) return OpenResult::CannotWrite;
    return IsBadContent(code) ? OpenResult::BadFile : OpenResult::Unusable;
  };
  auto single = [&](const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int r = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (r == SQLITE_OK) {
      r = sqlite3_step(stmt);
      if (r == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        r = SQLITE_OK;
      } else if (r == SQLITE_DONE) {
        out.clear();
        r = SQLITE_OK;
      }
    }
    if (r != SQLITE_OK) r = sqlite3_extended_errcode(db);
    sqlite3_finalize(stmt);
    return r;
  };

  std::string answer;
  if ((rc = single("PRAGMA quick_check", answer)) != SQLITE_OK) return fail(rc, "check");
  if (answer != "ok") {
    std::replace(answer.begin(), answer.end(), '\n', ' ');  // one log line
    return fail(SQLITE_CORRUPT, "check", answer);
  }
  std::string objects, ours;
  if ((rc = single("SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK) return fail(rc, "schema read");
  if ((rc = single("SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", ours)) != SQLITE_OK)
    return fail(rc, "schema read");
  bool fresh = objects == "0";
  if (fresh && access != Access::ReadWrite) {
    // Nothing to show; an empty file that cannot be written is no store to read.
    sqlite3_close_v2(db);
    return OpenResult::Unusable;
  }
  if (!fresh && ours.empty())
    return fail(SQLITE_FORMAT, "schema check", "a database of something else (no prefs table)");

  if (!fresh) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, kSelectAll, -1, &select, nullptr) != SQLITE_OK)
      return fail(SchemaCode(db), "schema check");
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
      if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
        Log::Warning("Progress store: skipped a row of {} whose key is not text", file.string());
        continue;
      }
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                      static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
      switch (sqlite3_column_type(select, 1)) {
        case SQLITE_INTEGER: {
          sqlite3_int64 v = sqlite3_column_int64(select, 1);
          if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
            Log::Warning("Progress store: refused \"{}\" = {}: outside the 32-bit integer range", key, v);
            continue;
          }
          values_.insert_or_assign(std::move(key), Value(static_cast<std::int32_t>(v)));
          break;
        }
        case SQLITE_TEXT:
          values_.insert_or_assign(
              std::move(key), Value(std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                                static_cast<std::size_t>(sqlite3_column_bytes(select, 1)))));
          break;
        default:
          Log::Warning("Progress store: refused \"{}\": the stored value is neither an integer nor text", key);
          break;
      }
    }
    if (rc != SQLITE_DONE) rc = sqlite3_extended_errcode(db);
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(rc, "load");
  }

  if (access != Access::ReadWrite) {
    // Read to show; there is no connection to keep, as nothing will be written through it.
    sqlite3_close_v2(db);
    keeping_ = Keeping::ReadOnly;
    path_ = file;
    return OpenResult::Ok;
  }

  if ((rc = single("PRAGMA journal_mode = WAL", answer)) != SQLITE_OK) return fail(rc, "journal set-up");
  if (answer != "wal") Log::Warning("Progress store: {} runs in journal mode {} instead of wal", file.string(), answer);
  if ((rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(rc, "journal set-up");
  if (fresh && (rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(sqlite3_extended_errcode(db), "table creation");
  sqlite3_stmt* upsert = nullptr;
  if (sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr) != SQLITE_OK) return fail(SchemaCode(db), "schema check");

  db_ = db;
  upsert_ = upsert;
  path_ = file;
  keeping_ = Keeping::File;
  return OpenResult::Ok;
}

int ProgressStore::GetInt(std::string_view key, int def) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (const std::int32_t* v = std::get_if<std::int32_t>(&it->second)) return *v;
  Log::Warning("Progress key \"{}\" holds a string, read as an integer; answered {}", key, def);
  return def;
}

std::string ProgressStore::GetString(std::string_view key, std::string_view def) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  Log::Warning("Progress key \"{}\" holds an integer, read as a string; answered the default", key);
  return std::string(def);
}

bool ProgressStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

ProgressStore::Type ProgressStore::TypeOf(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return Type::None;
  return std::holds_alternative<std::string>(it->second) ? Type::String : Type::Int;
}

std::vector<std::string> ProgressStore::Keys() const {
  std::vector<std::string> keys;
  {
    std::lock_guard lock(mutex_);
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

bool ProgressStore::SetInt(std::string_view key, std::int32_t value) { return Write(key, Value(value)); }

bool ProgressStore::SetIntChecked(std::string_view key, long long value) {
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    Log::Error("Progress store: refused \"{}\" = {}: outside the 32-bit integer range", key, value);
    return false;
  }
  return SetInt(key, static_cast<std::int32_t>(value));
}

bool ProgressStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, Value(std::string(value)));
}

bool ProgressStore::Write(std::string_view key, Value value) {
  std::lock_guard lock(mutex_);
  if (keeping_ == Keeping::ReadOnly || keeping_ == Keeping::Session) {
    unsavedLine_.Error("Progress store: \"{}\" was not saved, and no later change will be: {}; changes last for "
                       "this session only", key, unsavedReason_);
  }
  if (db_) {
    BindText(upsert_, 1, key);
    if (const std::int32_t* v = std::get_if<std::int32_t>(&value))
      sqlite3_bind_int(upsert_, 2, *v);
    else
      BindText(upsert_, 2, std::get<std::string>(value));
    int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE)
      Log::Error("Progress store: could not save \"{}\" to {}: {}", key, path_.string(), sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);  // both parameters are bound afresh by every write
    if (rc != SQLITE_DONE) return false;
  }
  const bool saved = keeping_ == Keeping::File || keeping_ == Keeping::Memory;
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
    return saved;
  }
  if (it->second.index() != value.index()) {
    Log::Warning("Progress key \"{}\" held {} and now holds {}", key, TypeName(it->second.index() == 1),
                 TypeName(value.index() == 1));
  }
  it->second = std::move(value);
  return saved;
}

}  // namespace hunt
