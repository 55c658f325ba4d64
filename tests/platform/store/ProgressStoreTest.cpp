/*
 * Puts the SQLite-backed progress store through round trips, bad rows, bad files, failed writes, a
 * killed writer and damaged write-ahead logs, and checks both the values and the log lines. Most
 * tests build a state on disk, open a store on it, then close and reopen to tell what reached the
 * file from what was held in memory. The fixture gives a test its own folder and a cleared log
 * capture. Two tests fork a child, one to be killed while writing and one to run without write
 * permission, and hear from it through a pipe.
 */
#include "platform/store/ProgressStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/WalCheck.h"

namespace hunt {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that bytes compare exactly; a file that cannot be opened gives an empty
// string.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// An empty fragment is found in any text, so Logged(level, "") asks whether there is a line of
// that level at all.
bool Logged(LogLevel level, std::string_view fragment) {
  for (const LogLine& line : Log::Peek())
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

int CountLines(LogLevel level, std::string_view fragment) {
  int n = 0;
  for (const LogLine& line : Log::Peek()) n += line.level == level && line.text.find(fragment) != std::string::npos;
  return n;
}

// Runs SQL on the file through a connection of its own (building bad files, holding locks).
class RawDb {
 public:
  // Opened without a busy timeout, so a lock held elsewhere fails a statement at once with a
  // result code instead of waiting.
  explicit RawDb(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
  // Closing ends an open transaction and frees its lock, so the scope of a RawDb bounds how long
  // it can block a store.
  ~RawDb() { sqlite3_close_v2(db_); }
  int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
};

// A fresh folder per test, named after the test and the process (ctest runs tests in parallel).
class ProgressStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::ClearCapture();
    dir_ = fs::temp_directory_path() /
           ("hunt-store-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(getpid()));
    // A crashed run may have left a folder of this name behind, since process ids are reused.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The overload with an error code does not throw, so a failed cleanup does not fail the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path DbFile() const { return dir_ / "progress.db"; }
  // Copies moved aside, oldest name first, without their -wal/-shm companions.
  std::vector<fs::path> AsideCopies() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_)) {
      std::string name = e.path().filename().string();
      if (name.starts_with("progress.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
        out.push_back(e.path());
    }
    // Shorter names come first, then text order, so a name ending in -10 sorts after one ending in
    // -2, which plain text order would reverse.
    std::sort(out.begin(), out.end(), [](const fs::path& a, const fs::path& b) {
      return a.string().size() != b.string().size() ? a.string().size() < b.string().size() : a < b;
    });
    return out;
  }

  fs::path dir_;
};

TEST_F(ProgressStoreTest, RoundTripsAndReopenKeepsValuesAndTypes) {
  // fill and check run unchanged on the memory store and the file store, and check runs once more
  // after reopening, so the three must agree on values, types and key order.
  auto fill = [](ProgressStore& s) {
    EXPECT_TRUE(s.SetInt("coins", 1250));
    EXPECT_TRUE(s.SetInt("max", INT32_MAX));
    EXPECT_TRUE(s.SetInt("min", INT32_MIN));
    EXPECT_TRUE(s.SetInt("", 7));  // an empty key is a key like any other
    EXPECT_TRUE(s.SetString("ModeNameString", "Deer_Mode"));
    EXPECT_TRUE(s.SetString("empty", ""));  // present, and a string, though empty
    // The length is passed because the text has a zero byte inside: h, two bytes for the accented
    // letter, a space, the zero byte and x make 6. Without it the string would end at the zero
    // byte.
    EXPECT_TRUE(s.SetString("text", std::string("h\xc3\xa9 \0x", 6)));
    EXPECT_TRUE(s.SetString("looksNumeric", "42"));  // must stay text
    EXPECT_TRUE(s.SetInt("coins", 1300));            // overwrite
  };
  auto check = [](const ProgressStore& s) {
    EXPECT_EQ(s.GetInt("coins"), 1300);
    EXPECT_EQ(s.GetInt("max"), INT32_MAX);
    EXPECT_EQ(s.GetInt("min"), INT32_MIN);
    EXPECT_EQ(s.GetInt(""), 7);
    EXPECT_EQ(s.GetString("ModeNameString"), "Deer_Mode");
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.TypeOf("empty"), ProgressStore::Type::String);
    EXPECT_EQ(s.GetString("text"), std::string("h\xc3\xa9 \0x", 6));
    EXPECT_EQ(s.TypeOf("looksNumeric"), ProgressStore::Type::String);
    EXPECT_EQ(s.TypeOf("coins"), ProgressStore::Type::Int);
    EXPECT_FALSE(s.HasKey("absent"));
    EXPECT_EQ(s.GetInt("absent"), 0);
    EXPECT_EQ(s.GetInt("absent", -3), -3);
    EXPECT_EQ(s.GetString("absent"), "");
    EXPECT_EQ(s.GetString("absent", "dflt"), "dflt");
    // Keys come sorted by byte value: the empty key first, then the capital M of ModeNameString
    // ahead of the lowercase names.
    EXPECT_EQ(s.Keys(), (std::vector<std::string>{"", "ModeNameString", "coins", "empty", "looksNumeric", "max",
                                                  "min", "text"}));
  };
  {
    SCOPED_TRACE("in memory");
    auto memory = ProgressStore::InMemory();
    EXPECT_FALSE(memory->IsPersistent());
    fill(*memory);
    check(*memory);
  }
  {
    SCOPED_TRACE("file");
    auto store = ProgressStore::Open(dir_);
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->Path(), DbFile());
    fill(*store);
    check(*store);
  }
  SCOPED_TRACE("reopened");
  // The previous store was closed at the end of its block, so these values can come only from the
  // file.
  auto reopened = ProgressStore::Open(dir_);
  check(*reopened);
  EXPECT_FALSE(Logged(LogLevel::Warning, "")) << "a clean round trip logs no warning";
  EXPECT_FALSE(Logged(LogLevel::Error, ""));
}

TEST_F(ProgressStoreTest, WrongTypeReadAnswersDefaultAndWarns) {
  auto store = ProgressStore::Open(dir_);
  store->SetString("ModeNameString", "Deer_Mode");
  store->SetInt("coins", 500);
  // The default 9 differs from 0 and from anything stored, so the answer can only be the caller's
  // default.
  EXPECT_EQ(store->GetInt("ModeNameString", 9), 9);
  EXPECT_TRUE(Logged(LogLevel::Warning, "\"ModeNameString\" holds a string"));
  EXPECT_EQ(store->GetString("coins", "none"), "none");
  EXPECT_TRUE(Logged(LogLevel::Warning, "\"coins\" holds an integer"));
  // The reads changed nothing.
  EXPECT_EQ(store->GetString("ModeNameString"), "Deer_Mode");
  EXPECT_EQ(store->GetInt("coins"), 500);
}

TEST_F(ProgressStoreTest, WritingTheOtherTypeReplacesAndWarns) {
  {
    auto store = ProgressStore::Open(dir_);
    store->SetString("a", "text");
    store->SetInt("b", 3);
    // Drops lines from the first writes, so the warnings found below come from the replacing
    // writes.
    Log::ClearCapture();
    EXPECT_TRUE(store->SetInt("a", 11));
    EXPECT_TRUE(Logged(LogLevel::Warning, "\"a\" held a string and now holds an integer"));
    EXPECT_TRUE(store->SetString("b", "three"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "\"b\" held an integer and now holds a string"));
  }
  auto reopened = ProgressStore::Open(dir_);
  EXPECT_EQ(reopened->TypeOf("a"), ProgressStore::Type::Int);
  EXPECT_EQ(reopened->GetInt("a"), 11);
  EXPECT_EQ(reopened->GetString("b"), "three");
}

TEST_F(ProgressStoreTest, SetIntCheckedRefusesValuesOutside32Bits) {
  auto store = ProgressStore::Open(dir_);
  store->SetInt("coins", 77);
  // The values lie just past each end and at the far ends of 64 bits. Cut down to 32 bits they
  // would become INT32_MIN, INT32_MAX, -1 and 0, so a missing range check would store a plausible
  // wrong number over the 77.
  for (long long bad : {2147483648LL, -2147483649LL, LLONG_MAX, LLONG_MIN}) {
    SCOPED_TRACE(bad);
    Log::ClearCapture();
    EXPECT_FALSE(store->SetIntChecked("coins", bad));
    EXPECT_TRUE(Logged(LogLevel::Error, "outside the 32-bit integer range"));
    EXPECT_EQ(store->GetInt("coins"), 77);
  }
  EXPECT_TRUE(store->SetIntChecked("coins", 2147483647LL));
  EXPECT_EQ(store->GetInt("coins"), INT32_MAX);
  EXPECT_TRUE(store->SetIntChecked("coins", -2147483648LL));
  // Opens a second store while the first is still open, which shows that the value was committed
  // by the write and did not wait for closing.
  EXPECT_EQ(ProgressStore::Open(dir_)->GetInt("coins"), INT32_MIN);
}

TEST_F(ProgressStoreTest, RowsOutsideTheValueRulesAreRefusedAtLoad) {
  // The temporary store creates the prefs table and closes at the end of the statement, before the
  // raw connection adds its rows.
  ProgressStore::Open(dir_)->SetInt("coins", 10);
  {
    RawDb raw(DbFile());
    // Rows the store's own setters would not write: 4294967296 is 2 to the 32nd and would narrow
    // to 0, -2147483649 is one below the minimum, and the other two are neither integer nor text.
    ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES('big', 4294967296), ('small', -2147483649), ('real', 1.5), "
                       "('blob', x'00ff')"),
              SQLITE_OK);
  }
  auto store = ProgressStore::Open(dir_);
  EXPECT_TRUE(store->IsPersistent()) << "a bad row is not a bad file";
  EXPECT_EQ(store->Keys(), std::vector<std::string>{"coins"});
  EXPECT_TRUE(Logged(LogLevel::Warning, "refused \"big\" = 4294967296"));
  EXPECT_TRUE(Logged(LogLevel::Warning, "refused \"small\""));
  EXPECT_TRUE(Logged(LogLevel::Warning, "refused \"real\""));
  EXPECT_TRUE(Logged(LogLevel::Warning, "refused \"blob\""));
  // The game may write such a key again; the new value replaces the refused row.
  EXPECT_TRUE(store->SetInt("big", 5));
  EXPECT_EQ(ProgressStore::Open(dir_)->GetInt("big"), 5);
}

TEST_F(ProgressStoreTest, BadFileIsMovedAsideKeptAndReplacedByAnEmptyStore) {
  // A way for a file to be bad: make receives the database path inside an empty folder and leaves
  // the bad file there.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Case> cases = {
      {"garbage bytes with a -wal",
       [](const fs::path& f) {
         std::string bytes;
         // 37 is odd, so the bytes run through all 256 values before repeating; they start with 11
         // and 48, not with SQLite's header text.
         for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 37 + 11) % 256);
         WriteBytes(f, bytes);
         WriteBytes(fs::path(f.string() + "-wal"), "not a wal either");
       }},
      {"a database of something else",
       [](const fs::path& f) {
         // A valid SQLite file, but without the table the store needs.
         RawDb raw(f);
         raw.Exec("CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('x', 1)");
       }},
      {"a prefs table with other columns",
       [](const fs::path& f) {
         RawDb raw(f);
         raw.Exec("CREATE TABLE prefs(name TEXT, amount INT); INSERT INTO prefs VALUES('coins', 1)");
       }},
      {"a damaged page",
       [](const fs::path& f) {
         {
           // The inner block closes the store, so its writes are folded from the log into
           // progress.db before the bytes are read and altered.
           auto store = ProgressStore::Open(f.parent_path());
           for (int i = 0; i < 300; ++i) store->SetString(fmt::format("key{}", i), std::string(100, 'v'));
         }
         std::string bytes = ReadBytes(f);
         ASSERT_GT(bytes.size(), 3u * 4096);
         // Overwrites bytes 4096 to 8191, the second page. The first page, with the file header,
         // stays whole, so the file still looks like a database until its contents are read.
         for (std::size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
         WriteBytes(f, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.make(DbFile());
    // Taken before Open, which moves the file away; afterwards progress.db is the replacement
    // store.
    const std::string original = ReadBytes(DbFile());
    const bool hadWal = fs::exists(dir_ / "progress.db-wal");
    const std::string originalWal = hadWal ? ReadBytes(dir_ / "progress.db-wal") : "";
    Log::ClearCapture();

    auto store = ProgressStore::Open(dir_);

    std::vector<fs::path> aside = AsideCopies();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), original) << "the moved copy keeps every byte";
    if (hadWal) {
      EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), originalWal);
    }
    EXPECT_TRUE(Logged(LogLevel::Error, DbFile().string() + " could not be read; moved it aside to " +
                                            aside[0].string()));
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_TRUE(store->SetInt("coins", 42));
    // Closes the replacement before reopening it. The count of one copy below shows that reopening
    // did not take the new file for a bad one.
    store.reset();
    EXPECT_EQ(ProgressStore::Open(dir_)->GetInt("coins"), 42) << "the replacement store works";
    EXPECT_EQ(AsideCopies().size(), 1u);
  }
}

// Regression: rename() replaces an existing target, so two bad files within one second must not share a name.
TEST_F(ProgressStoreTest, SecondBadFileDoesNotOverwriteTheFirstCopy) {
  // Two different fillings, neither of them a database, so a lost or overwritten first copy would
  // show in the contents.
  WriteBytes(DbFile(), std::string(2048, 'A'));
  ProgressStore::Open(dir_).reset();
  WriteBytes(DbFile(), std::string(2048, 'B'));
  ProgressStore::Open(dir_).reset();
  std::vector<fs::path> aside = AsideCopies();
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
  // Sorting the contents makes the comparison independent of which copy got which name.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{std::string(2048, 'A'), std::string(2048, 'B')}));
}

TEST_F(ProgressStoreTest, FailedWriteLeavesMemoryAsTheFileHoldsIt) {
  auto store = ProgressStore::Open(dir_);
  store->SetInt("coins", 100);
  store->SetString("name", "Deer_Mode");
  {
    // Another connection holds the write lock, so the store's commit fails (as on a full or read-only disk).
    RawDb locker(DbFile());
    // BEGIN IMMEDIATE takes the write lock without changing anything, so the rollback below only
    // has to let go of it.
    ASSERT_EQ(locker.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    Log::ClearCapture();
    // Four kinds of write must fail alike: an overwrite, a new key, and a change of type in both
    // directions. After each one, memory has to fall back to what the file still holds.
    EXPECT_FALSE(store->SetInt("coins", 999));
    EXPECT_FALSE(store->SetInt("newKey", 1));
    EXPECT_FALSE(store->SetInt("name", 5));
    EXPECT_FALSE(store->SetString("coins", "text"));
    EXPECT_TRUE(Logged(LogLevel::Error, "could not save \"coins\""));
    EXPECT_TRUE(Logged(LogLevel::Error, "could not save \"newKey\""));
    EXPECT_EQ(store->GetInt("coins"), 100);
    EXPECT_FALSE(store->HasKey("newKey"));
    EXPECT_EQ(store->GetString("name"), "Deer_Mode");
    EXPECT_EQ(store->TypeOf("coins"), ProgressStore::Type::Int);
    ASSERT_EQ(locker.Exec("ROLLBACK"), SQLITE_OK);
  }
  EXPECT_TRUE(store->SetInt("coins", 150)) << "writes work again once the disk does";
  // The reopened keys show that neither newKey nor a changed type slipped into the file with the
  // later write of 150.
  store.reset();
  auto reopened = ProgressStore::Open(dir_);
  EXPECT_EQ(reopened->GetInt("coins"), 150);
  EXPECT_EQ(reopened->Keys(), (std::vector<std::string>{"coins", "name"}));
}

TEST_F(ProgressStoreTest, UnusablePlaceRunsInMemoryAndLeavesItAlone) {
  struct Case {
    const char* name;
    fs::path dataDir;
  };
  // Two places where no database can be made: a data folder that is really a file, and a database
  // path already taken by a folder.
  WriteBytes(dir_ / "plainfile", "x");
  fs::create_directories(dir_ / "dbIsFolder" / "progress.db");
  for (const Case& c : {Case{"data folder is a file", dir_ / "plainfile"},
                        Case{"progress.db is a folder", dir_ / "dbIsFolder"}}) {
    SCOPED_TRACE(c.name);
    Log::ClearCapture();
    auto store = ProgressStore::Open(c.dataDir);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(Logged(LogLevel::Error, "kept in memory only"));
    // Regression: these writes answered true and vanished at exit. They hold for the session and say so.
    EXPECT_FALSE(store->SetInt("coins", 3));
    EXPECT_FALSE(store->SetString("name", "Deer_Mode"));
    EXPECT_EQ(store->GetInt("coins"), 3);
    EXPECT_EQ(store->GetString("name"), "Deer_Mode");
    // Both writes above failed to be saved, yet they share one line.
    EXPECT_EQ(CountLines(LogLevel::Error, "was not saved"), 1) << "one line, not one a write";
  }
  EXPECT_EQ(ReadBytes(dir_ / "plainfile"), "x");
  EXPECT_TRUE(fs::is_directory(dir_ / "dbIsFolder" / "progress.db"));
  EXPECT_TRUE(AsideCopies().empty());
}

TEST_F(ProgressStoreTest, AcknowledgedWritesSurviveKill9) {
  // The pipe carries acknowledgements from the child to the parent; a number is sent only after
  // both of its writes answered true.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Child: write increasing values and acknowledge each one that returned, until killed.
    close(fds[0]);
    auto store = ProgressStore::Open(dir_);
    for (std::int32_t i = 1;; ++i) {
      // The numbered key goes in before coins, so coins never runs ahead of the keys. _exit leaves
      // without running the parent's inherited exit handlers, and codes 3 and 4 tell a failed
      // store write from a failed pipe write.
      if (!store->SetInt(fmt::format("k{}", i), i) || !store->SetInt("coins", i)) _exit(3);
      if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
  }
  // The parent must give up its own write end, or the reading after the kill would wait forever
  // instead of meeting the end of the pipe.
  close(fds[1]);
  std::int32_t last = 0, ack = 0;
  while (last < 500 && read(fds[0], &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack)) last = ack;
  kill(pid, SIGKILL);
  while (read(fds[0], &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack)) last = ack;  // acks sent before death
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // Only a death by SIGKILL counts; a child that left with 3 or 4 would mean a write failed, not
  // that it was interrupted.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own";
  ASSERT_GE(last, 500);

  auto store = ProgressStore::Open(dir_);
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_TRUE(AsideCopies().empty());
  int missing = 0;
  for (std::int32_t i = 1; i <= last; ++i) missing += store->GetInt(fmt::format("k{}", i), -1) != i;
  EXPECT_EQ(missing, 0) << "of " << last << " acknowledged writes";
  EXPECT_GE(store->GetInt("coins"), last);
  // The kill can land between the commit of coins and its acknowledgement. With last at 500, coins
  // may be 501, but not 502, because 501 would have been acknowledged first.
  EXPECT_LE(store->GetInt("coins"), last + 1);
}


// The state a kill leaves behind: the store's files copied while it is open, its writes still in the log.
void WriteThenCopyWhileOpen(const fs::path& live, const fs::path& crash, int keys, bool withIndex = false) {
  // The store has to stay open during the copying: closing the last connection folds the log into
  // the database and removes it.
  auto store = ProgressStore::Open(live);
  for (int i = 0; i < keys; ++i) ASSERT_TRUE(store->SetInt(fmt::format("key{}", i), i));
  fs::create_directories(crash);
  for (std::string name : {"progress.db", "progress.db-wal", "progress.db-shm"})
    if (withIndex || !name.ends_with("-shm"))
      fs::copy_file(live / name, crash / name, fs::copy_options::overwrite_existing);
}

// How many of key0, key1, ... the store holds, checking they are the first ones in order (what recovery keeps
// of a log is a prefix of the writes).
std::size_t KeptPrefix(const ProgressStore& store) {
  // The count of keys sets how far to look, so a gap or a foreign key shows as a mismatch. With
  // key0, key1 and key3, n is 3, key2 answers -1 and the result is 0.
  std::size_t n = store.Keys().size();
  for (std::size_t i = 0; i < n; ++i)
    if (store.GetInt(fmt::format("key{}", i), -1) != static_cast<int>(i)) return 0;
  return n;
}

TEST_F(ProgressStoreTest, DamagedLogIsReportedAndCopiedAsideBeforeRecovery) {
  const fs::path live = dir_ / "live";
  WriteThenCopyWhileOpen(live, live / "crash", 300, true);
  const std::string db = ReadBytes(live / "crash" / "progress.db");
  const std::string wal = ReadBytes(live / "crash" / "progress.db-wal");
  const std::string index = ReadBytes(live / "crash" / "progress.db-shm");
  // A log begins with a 32-byte header, followed by frames of a 24-byte header and a 4096-byte
  // page. Frame n therefore starts at 32 + (n - 1) * 4120.
  constexpr std::size_t kFrame = 24 + 4096;
  ASSERT_GT(wal.size(), 32 + 200 * kFrame) << "the writes are in the log, not yet in the database";
  // The log ends on a whole frame, so any cut-off frame found later was put there by a case below.
  ASSERT_EQ((wal.size() - 32) % kFrame, 0u);
  // What a kill in the middle of one more write leaves: the next frame's header (this log's salts), part of its page.
  auto dieWriting = [&](std::string& w) { w += w.substr(w.size() - kFrame, 24) + std::string(1000, 'x'); };

  // One way to alter the log, with what the check must name and how much recovery must keep.
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
    bool withIndex;    // the log's index (-shm) left beside it, as a kill leaves it
    const char* what;  // the damage the line names; empty: not reported
    bool keepsSome;    // recovery keeps some of the 300 writes, not all
  };
  // Frame 150 starts at 32 + 149 * 4120 = 613912. Adding 24 + 100 lands inside its page, while
  // adding 9 lands in the salt of its frame header. Byte 17 lies in the salt of the log's own
  // header. Cutting at 32 + 150 * 4120 + 1000 leaves 150 whole frames and 1000 bytes of the next.
  // A half-written last frame is harmless when the index shows it was never committed; without the
  // index it cannot be told from a cut log.
  const std::vector<Case> cases = {
      {"undamaged", [](std::string&) {}, false, "", false},
      {"a page byte flipped in frame 150", [](std::string& w) { w[32 + 149 * kFrame + 24 + 100] ^= 0x5A; }, false,
       "frame 150 fails its checksum", true},
      {"a salt byte flipped in frame 150", [](std::string& w) { w[32 + 149 * kFrame + 9] ^= 0x01; }, false,
       "frame 150 fails its salt", true},
      {"a header byte flipped", [](std::string& w) { w[17] ^= 0x01; }, false, "its header is damaged", false},
      {"cut in the middle of frame 151", [](std::string& w) { w.resize(32 + 150 * kFrame + 1000); }, false,
       "its last frame is cut short", true},
      {"cut inside the header", [](std::string& w) { w.resize(20); }, false, "its header is cut short", false},
      {"died writing one more frame, the index beside it", dieWriting, true, "", false},
      {"died writing one more frame, no index to tell", dieWriting, false, "its last frame is cut short", false},
      {"cut in the middle of frame 151, the index beside it", [](std::string& w) { w.resize(32 + 150 * kFrame + 1000); },
       true, "its last frame is cut short", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().starts_with("progress.db")) fs::remove(e.path());
    // The damage goes into a fresh copy, so a case does not inherit what the one before it did.
    std::string damaged = wal;
    c.damage(damaged);
    WriteBytes(DbFile(), db);
    WriteBytes(dir_ / "progress.db-wal", damaged);
    if (c.withIndex) WriteBytes(dir_ / "progress.db-shm", index);
    Log::ClearCapture();

    // The check has to come before Open, because opening recovers the log and changes the files it
    // reads.
    const WalCheck check = CheckWal(dir_ / "progress.db-wal", dir_ / "progress.db-shm");
    auto store = ProgressStore::Open(dir_);

    ASSERT_TRUE(store->IsPersistent());
    const std::size_t kept = KeptPrefix(*store);
    EXPECT_EQ(check.indexedFrames >= 0, c.withIndex) << "an index is read when it is there";
    if (*c.what == '\0') {
      EXPECT_FALSE(check.damaged);
      // With the index, the 1024 bytes of the half-written frame lie past the end that counts, so
      // the kept part is the log as it was before dieWriting added them.
      EXPECT_EQ(check.keptBytes, c.withIndex ? wal.size() : check.fileBytes);
      EXPECT_EQ(kept, 300u);
      EXPECT_FALSE(Logged(LogLevel::Error, ""));
      EXPECT_TRUE(AsideCopies().empty());
      continue;
    }
    EXPECT_TRUE(check.damaged);
    EXPECT_GT(check.droppedBytes, 0u);
    EXPECT_EQ(check.keptBytes + check.droppedBytes, check.fileBytes) << "no frame of this log past the damage is left";
    if (c.keepsSome) {
      // The damage sits at frame 150 or 151, but a write may take more than one frame, so the
      // number of keys is bounded loosely instead of matched.
      EXPECT_GT(kept, 100u);
      EXPECT_LT(kept, 200u);
    } else {
      // Either the torn frame comes after the 300 writes and they are all kept, or the header is
      // bad and no frame can be used.
      EXPECT_EQ(kept, check.keptFrames > 0 ? 300u : 0u);
    }
    EXPECT_TRUE(Logged(LogLevel::Error, (dir_ / "progress.db-wal").string() + " is damaged (" + c.what));
    if (c.withIndex) {
      EXPECT_TRUE(Logged(LogLevel::Error, "its index counts"));
    }
    // The line counts frames only when whole ones were dropped; otherwise it gives bytes alone.
    EXPECT_TRUE(Logged(LogLevel::Error, check.droppedFrames > 0
                                            ? fmt::format("drops {} frame(s), {} of its {} bytes", check.droppedFrames,
                                                          check.droppedBytes, check.fileBytes)
                                            : fmt::format("drops {} of its {} bytes", check.droppedBytes,
                                                          check.fileBytes)));
    std::vector<fs::path> aside = AsideCopies();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), damaged) << "the log as it was before recovery";
    EXPECT_EQ(ReadBytes(aside[0]), db) << "with the database it belongs to";
    EXPECT_TRUE(Logged(LogLevel::Error, "copied it aside to " + aside[0].string() + "-wal"));
    EXPECT_TRUE(store->SetInt("after", 1));
    store.reset();
    EXPECT_EQ(ProgressStore::Open(dir_)->GetInt("after"), 1);
    EXPECT_EQ(AsideCopies().size(), 1u) << "the recovered log is not damaged any more";
  }
}

// A log that started again from its beginning keeps its older, longer tail of frames already in the database.
TEST_F(ProgressStoreTest, LogThatStartedAgainIsNotDamage) {
  // Live files go in a subfolder and the copies straight into dir_, where Open looks. By default
  // SQLite checkpoints at about 1000 log pages, so 1500 writes are enough for the log to start
  // over.
  WriteThenCopyWhileOpen(dir_ / "live", dir_, 1500);
  const WalCheck check = CheckWal(dir_ / "progress.db-wal");
  // Bytes past the kept part are not damage in themselves; here they are older frames that the new
  // run has not yet overwritten.
  ASSERT_LT(check.keptBytes, check.fileBytes) << "the log holds older frames past its end";
  EXPECT_FALSE(check.damaged);
  EXPECT_EQ(check.droppedFrames, 0);
  auto store = ProgressStore::Open(dir_);
  EXPECT_EQ(KeptPrefix(*store), 1500u);
  EXPECT_FALSE(Logged(LogLevel::Error, ""));
  EXPECT_TRUE(AsideCopies().empty());
}

// Runs `body` in a child process that cannot write `folder`: as an unprivileged user when the tests run as root
// (root writes through any file mode), else with the folder and its files made read-only for the while. The
// child's failures come back as text, empty when none.
std::string WhereTheFolderCannotBeWritten(const fs::path& folder, const std::function<std::string()>& body) {
  const bool root = geteuid() == 0;
  // Permissions are noted before they change, the folder last, and put back in reverse, so the
  // folder comes first.
  std::vector<std::pair<fs::path, fs::perms>> restore;
  if (!root) {
    for (const auto& e : fs::directory_iterator(folder)) {
      restore.emplace_back(e.path(), fs::status(e.path()).permissions());
      fs::permissions(e.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
    }
    restore.emplace_back(folder, fs::status(folder).permissions());
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string failures;
    // The group goes first, because a process that has given up root may no longer change its
    // group.
    if (root && (setgid(65534) != 0 || setuid(65534) != 0)) failures = "could not become an unprivileged user";
    if (failures.empty()) failures = body();
    // The body's result travels as text because test failures recorded in the child would be lost
    // with its memory.
    if (write(fds[1], failures.data(), failures.size()) < 0) _exit(2);
    _exit(0);
  }
  // With the parent's write end closed, the reading loop ends when the child exits.
  close(fds[1]);
  std::string failures;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) failures.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  for (auto it = restore.rbegin(); it != restore.rend(); ++it) fs::permissions(it->first, it->second);
  // A crash or exit code 2 adds a note, so a child that died before reporting is not taken for one
  // without failures.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failures += " (the child did not finish)";
  return failures;
}

TEST_F(ProgressStoreTest, FileThatCannotBeWrittenIsShownAndWritesSaySo) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Case> cases = {
      {"closed cleanly",
       [](const fs::path& d) {
         auto store = ProgressStore::Open(d);
         // The store closes when the lambda ends, so this case leaves the 20 keys in the database
         // file itself.
         for (int i = 0; i < 20; ++i) store->SetInt(fmt::format("key{}", i), i);
       }},
      {"killed, its log and the log's index beside it",
       [](const fs::path& d) { WriteThenCopyWhileOpen(d / "live", d, 20, true); }},
      {"killed, its log beside it but not the log's index",
       [](const fs::path& d) { WriteThenCopyWhileOpen(d / "live", d, 20, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The name holds what an address would read as a query, a fragment and an escape: the path is only a path.
    const fs::path folder = dir_ / "ro ?mode=rwc#%41";
    fs::remove_all(folder);
    fs::create_directories(folder);
    c.make(folder);
    // Removes the files the copies came from, so the folder holds just what a killed process would
    // leave and the progress can come from nowhere else.
    fs::remove_all(folder / "live");
    const std::string before = ReadBytes(folder / "progress.db");

    const std::string failures = WhereTheFolderCannotBeWritten(folder, [&] {
      std::string f;
      // Gathers failures into the returned string, since the lambda runs in the child process.
      auto expect = [&f](bool ok, std::string_view what) {
        if (!ok) f += fmt::format("{}; ", what);
      };
      Log::ClearCapture();
      auto store = ProgressStore::Open(folder);
      expect(store->IsReadOnly() && !store->IsPersistent(), "not opened read-only");
      // Runs before the writes below, as key0 becoming 100 would break the prefix and give 0.
      expect(KeptPrefix(*store) == 20, fmt::format("shows {} of the 20 keys", KeptPrefix(*store)));
      expect(Logged(LogLevel::Error, "cannot be written; its progress is shown"), "no error line at open");
      expect(!store->SetInt("key0", 100), "a write claimed to be saved");
      expect(!store->SetString("name", "Deer_Mode"), "a second write claimed to be saved");
      expect(store->GetInt("key0") == 100 && store->GetString("name") == "Deer_Mode", "writes not held for the session");
      expect(CountLines(LogLevel::Error, "was not saved") == 1, "not logged exactly once");
      return f;
    });
    EXPECT_EQ(failures, "");
    EXPECT_EQ(ReadBytes(folder / "progress.db"), before) << "the file is left as it was";
    // The folder is writable again here. Had the session's key0 of 100 or the extra name reached
    // the file, the prefix would not come out as 20.
    EXPECT_EQ(KeptPrefix(*ProgressStore::Open(folder)), 20u) << "and still holds the progress once it can be written";
  }
}

}  // namespace
}  // namespace hunt
