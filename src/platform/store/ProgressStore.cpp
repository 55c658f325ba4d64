#include "platform/store/ProgressStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"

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

// Renames the file and its -wal/-shm next to it under a name no earlier copy uses. Empty path on failure.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path base = WithSuffix(file, fmt::format(".corrupt-{}", UtcStamp()));
  fs::path target = base;
  for (int n = 2; fs::exists(target, ec) || fs::exists(WithSuffix(target, "-wal"), ec); ++n)
    target = WithSuffix(base, fmt::format("-{}", n));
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

}  // namespace

std::unique_ptr<ProgressStore> ProgressStore::InMemory() { return std::unique_ptr<ProgressStore>(new ProgressStore()); }

std::unique_ptr<ProgressStore> ProgressStore::Open(const std::filesystem::path& dataDir) {
  std::unique_ptr<ProgressStore> store(new ProgressStore());
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    Log::Error("Progress store: could not create the data folder {}: {}; progress is kept in memory only",
               dataDir.string(), ec.message());
    return store;
  }
  std::filesystem::path file = dataDir / kFileName;
  OpenResult result = store->OpenFile(file);
  if (result == OpenResult::BadFile) {
    std::filesystem::path aside = MoveAside(file);
    if (!aside.empty()) {
      Log::Error("Progress store: {} could not be read; moved it aside to {} and started an empty store",
                 file.string(), aside.string());
      result = store->OpenFile(file);
    }
  }
  if (result != OpenResult::Ok) {
    Log::Error("Progress store: cannot use {}; progress is kept in memory only and will be lost at exit",
               file.string());
  }
  return store;
}

ProgressStore::~ProgressStore() { CloseFile(); }

void ProgressStore::CloseFile() {
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

ProgressStore::OpenResult ProgressStore::OpenFile(const std::filesystem::path& file) {
  values_.clear();
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                           nullptr);
  if (rc != SQLITE_OK) {
    Log::Error("Progress store: cannot open {}: {}", file.string(), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    return OpenResult::Unusable;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  // Everything up to the journal switch only reads, so a file that turns out bad is moved aside unchanged.
  auto fail = [&](int code, std::string_view step, std::string_view detail = {}) {
    Log::Error("Progress store: {} of {} failed: {}", step, file.string(),
               detail.empty() ? std::string_view(sqlite3_errmsg(db)) : detail);
    bool bad = IsBadContent(code);
    // Closing would otherwise copy the WAL into the file it is about to be moved aside with.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
    values_.clear();
    return bad ? OpenResult::BadFile : OpenResult::Unusable;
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
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
    return true;
  }
  if (it->second.index() != value.index()) {
    Log::Warning("Progress key \"{}\" held {} and now holds {}", key, TypeName(it->second.index() == 1),
                 TypeName(value.index() == 1));
  }
  it->second = std::move(value);
  return true;
}

}  // namespace hunt
