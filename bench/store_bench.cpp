// The saved progress store against bare SQLite on the same kind of file.
// Goals: SetInt within 1.2x of a bare prepared upsert (same pragmas, same table, own file);
// GetInt at least 20x faster than a bare prepared select.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/ProgressStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeyCount = 64;  // about the number of keys a played-through save holds

std::vector<std::string> MakeKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeyCount; ++i) keys.push_back(fmt::format("Gun{}VideoUnlock", i));
  return keys;
}

fs::path FreshDir(const char* name) {
  fs::path dir = fs::temp_directory_path() / fmt::format("hunt-store-bench-{}-{}", name, getpid());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The same file set-up the store uses, without the store around it.
struct BareDb {
  explicit BareDb(const fs::path& dir) {
    sqlite3_open((dir / "bare.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr);
  }
  ~BareDb() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(select);
    sqlite3_close_v2(db);
  }
  bool Upsert(const std::string& key, int value) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, value);
    int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    return rc == SQLITE_DONE;
  }
  int Select(const std::string& key) {
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int value = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : 0;
    sqlite3_reset(select);
    return value;
  }

  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* select = nullptr;
};

void BM_BareUpsert(benchmark::State& state) {
  fs::path dir = FreshDir("bare-upsert");
  {
    BareDb bare(dir);
    auto keys = MakeKeys();
    int i = 0;
    for (auto _ : state) {
      bool ok = bare.Upsert(keys[i % kKeyCount], i);
      benchmark::DoNotOptimize(ok);
      ++i;
    }
  }
  fs::remove_all(dir);
}

void BM_StoreSetInt(benchmark::State& state) {
  fs::path dir = FreshDir("store-set");
  {
    auto store = hunt::ProgressStore::Open(dir);
    auto keys = MakeKeys();
    int i = 0;
    for (auto _ : state) {
      bool ok = store->SetInt(keys[i % kKeyCount], i);
      benchmark::DoNotOptimize(ok);
      ++i;
    }
  }
  fs::remove_all(dir);
}

void BM_BareSelect(benchmark::State& state) {
  fs::path dir = FreshDir("bare-select");
  {
    BareDb bare(dir);
    auto keys = MakeKeys();
    for (int k = 0; k < kKeyCount; ++k) bare.Upsert(keys[k], k);
    int i = 0;
    for (auto _ : state) {
      benchmark::DoNotOptimize(bare.Select(keys[i % kKeyCount]));
      ++i;
    }
  }
  fs::remove_all(dir);
}

void BM_StoreGetInt(benchmark::State& state) {
  fs::path dir = FreshDir("store-get");
  {
    auto store = hunt::ProgressStore::Open(dir);
    auto keys = MakeKeys();
    for (int k = 0; k < kKeyCount; ++k) store->SetInt(keys[k], k);
    int i = 0;
    for (auto _ : state) {
      benchmark::DoNotOptimize(store->GetInt(keys[i % kKeyCount]));
      ++i;
    }
  }
  fs::remove_all(dir);
}

// Interleaved so that disk and cache conditions drift over both sides alike.
BENCHMARK(BM_BareUpsert);
BENCHMARK(BM_StoreSetInt);
BENCHMARK(BM_BareSelect);
BENCHMARK(BM_StoreGetInt);

}  // namespace
