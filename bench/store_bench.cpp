// The saved progress store against bare SQLite on the same kind of file, each comparison's two sides
// interleaved in one loop.
// Goals: SetInt within 1.2x of a bare prepared upsert (same pragmas, same table, own file);
// GetInt at least 20x faster than a bare prepared select.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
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

// Runs the two sides of a comparison in turn in one loop, `batch` calls of each side per iteration and
// in alternating order, timing each side on its own, so that the machine's drift and noise fall on both
// alike. Reports each side's time per call [s] and `first` over `second`.
template <class First, class Second>
void Interleave(benchmark::State& state, int batch, const char* firstName, First&& first, const char* secondName,
                Second&& second) {
  using Clock = std::chrono::steady_clock;
  Clock::duration firstTime{}, secondTime{};
  int call = 0;
  auto timed = [&](auto& side, Clock::duration& total) {
    const Clock::time_point start = Clock::now();
    for (int k = 0; k < batch; ++k) side(call + k);
    total += Clock::now() - start;
  };
  bool firstLeads = true;
  for (auto _ : state) {
    if (firstLeads) {
      timed(first, firstTime);
      timed(second, secondTime);
    } else {
      timed(second, secondTime);
      timed(first, firstTime);
    }
    firstLeads = !firstLeads;
    call += batch;
  }
  const double calls = static_cast<double>(state.iterations()) * batch;
  const double firstSeconds = std::chrono::duration<double>(firstTime).count() / calls;
  const double secondSeconds = std::chrono::duration<double>(secondTime).count() / calls;
  state.counters[std::string(firstName) + "_s"] = firstSeconds;
  state.counters[std::string(secondName) + "_s"] = secondSeconds;
  state.counters["ratio"] = secondSeconds > 0 ? firstSeconds / secondSeconds : 0;
}

// SetInt against the bare prepared upsert, each on its own file in the same folder. Goal: ratio <= 1.2.
void BM_StoreSetIntVsBareUpsert(benchmark::State& state) {
  fs::path dir = FreshDir("set");
  {
    auto store = hunt::ProgressStore::Open(dir);
    BareDb bare(dir);
    const auto keys = MakeKeys();
    Interleave(
        state, 1, "store",
        [&](int i) {
          bool ok = store->SetInt(keys[static_cast<std::size_t>(i % kKeyCount)], i);
          benchmark::DoNotOptimize(ok);
        },
        "bare",
        [&](int i) {
          bool ok = bare.Upsert(keys[static_cast<std::size_t>(i % kKeyCount)], i);
          benchmark::DoNotOptimize(ok);
        });
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_StoreSetIntVsBareUpsert)->Unit(benchmark::kMicrosecond);

// The bare prepared select against GetInt, a batch of every key per side so that the clock's own cost
// stays out of GetInt's few nanoseconds. Goal: ratio >= 20 (GetInt that many times faster).
void BM_BareSelectVsStoreGetInt(benchmark::State& state) {
  fs::path dir = FreshDir("get");
  {
    auto store = hunt::ProgressStore::Open(dir);
    BareDb bare(dir);
    const auto keys = MakeKeys();
    for (int k = 0; k < kKeyCount; ++k) {
      store->SetInt(keys[static_cast<std::size_t>(k)], k);
      bare.Upsert(keys[static_cast<std::size_t>(k)], k);
    }
    Interleave(
        state, kKeyCount, "bare",
        [&](int i) { benchmark::DoNotOptimize(bare.Select(keys[static_cast<std::size_t>(i % kKeyCount)])); },
        "store",
        [&](int i) { benchmark::DoNotOptimize(store->GetInt(keys[static_cast<std::size_t>(i % kKeyCount)])); });
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_BareSelectVsStoreGetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
