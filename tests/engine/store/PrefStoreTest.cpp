/*
 * Tests a preference store by running it against real files in temporary folders, then reopening
 * the folder or reading the raw bytes to see what survived. A test's first store writes values,
 * and a commit, a close, an abandon or a kill ends that run; a second store on the same folder
 * plays the part of the next run. The wall time passed to each store fixes the dates in backup and
 * set-aside names, so those names can be compared exactly. Kills and full disks are acted out in a
 * forked child, which reports to its parent through an exit code. The groups cover ordinary reads
 * and writes, damage and restoring, folders that cannot be used, and whole-save replacement and
 * copies.
 */
#include "engine/store/PrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/base/Log.h"
#include "tests/support/TestGame.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefValue;

constexpr double kStart = 1767225600.0;  // 2026-01-01 00:00:00 UTC
// Seconds, added to kStart to open a store on a later date: kStart + 2 * kDay + 3661 is 2026-01-03
// 01:01:01 UTC.
constexpr double kDay = 86400.0;

// The size is taken first and the string filled in one read, in binary mode, so NUL bytes come
// through. A missing file makes fs::file_size throw, which fails the test instead of passing for
// an empty file.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(fs::file_size(file)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// Replaces the whole content and creates the file if it is absent. A caller that wants to append
// passes the old bytes plus the new ones.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Sorted because a directory iterator promises no order, and the tests compare the result with a
// whole expected list. Subfolders are listed by name but not entered.
std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs `body` in a child process and answers its exit code, or 128 + the
// signal that ended it. The child never returns into the test runner.
int InChild(const std::function<int()>& body) {
  // The child gets its own copy of the test's memory, so a gtest failure recorded there would
  // never reach the parent. Bodies therefore return distinct numbers, which the parent checks.
  const pid_t pid = ::fork();
  // _exit skips the destructors of everything the child copied from the parent, so the fixture's
  // folder and any store open in the parent are not closed or cleaned up a second time. Locals of
  // the body itself are still destroyed, because the body returns first.
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  // SIGKILL is signal 9, so a killed child gives 137, which cannot be confused with the small
  // codes the bodies return.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

// Each test gets its own fixture, hence its own folder and log. The log is shared by the stores a
// test opens through Open, so a final count of zero errors speaks for all of those runs together.
class PrefStoreTest : public ::testing::Test {
 protected:
  // Every call opens the same folder. The store from the call before has to be destroyed first,
  // since a second live store on one folder is refused; its destruction also writes what was still
  // pending.
  std::unique_ptr<engine::PrefStore> Open(double wall = kStart) {
    return std::make_unique<engine::PrefStore>(dir_.Path(), log_, wall);
  }
  fs::path File(const std::string& name) const { return dir_.Path() / name; }
  fs::path SaveFile() const { return File("save.db"); }

  test::TempDir dir_;
  engine::Logger log_{"test", false};
};

TEST_F(PrefStoreTest, ValuesComeBackWithTheirTypeAfterReopen) {
  // Values picked for where a conversion would show: both ends of the 32-bit range, a float that
  // looks like an integer, a number kept as text that is too large for 64 bits, and text with a
  // NUL inside. That last one needs its explicit length of 5, or the string would end after the
  // first letter.
  const std::vector<std::pair<std::string, PrefValue>> cases = {
      {"CountMinute", std::int32_t{42}},
      {"IntMin", std::numeric_limits<std::int32_t>::min()},
      {"IntMax", std::numeric_limits<std::int32_t>::max()},
      {"Tenth", 0.1f},  // survives only if the float is not widened and re-rounded differently
      {"Whole float", 2.0f},
      {"Negative", -3.25e-7f},
      {"Gold", std::string("150000000000000000000")},
      {"Text with NUL", std::string("a\0b\xc3\xa9", 5)},
      {"Empty text", std::string()},
  };
  {
    auto store = Open();
    for (const auto& [key, value] : cases) {
      // The setter is chosen by the exact type held in the variant. The branches must be if
      // constexpr, because the lambda is compiled once for each alternative and a string cannot be
      // passed to SetInt.
      std::visit(
          [&, k = std::string_view(key)](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::int32_t>) store->SetInt(k, v);
            if constexpr (std::is_same_v<V, float>) store->SetFloat(k, v);
            if constexpr (std::is_same_v<V, std::string>) store->SetString(k, v);
          },
          value);
    }
    store->SetInt(std::string_view{}, 8);  // the empty key, from a view with no pointer at all
  }
  // No Commit was called above, so whatever is found here was written when the first store was
  // destroyed.
  auto store = Open();
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(store->HasKey(key));
    // Comparing the whole variant checks the type along with the value: an int 2 coming back for
    // the float 2.0f would fail.
    EXPECT_EQ(store->Get(key), std::optional<PrefValue>(value));
  }
  // A typed read of another type answers the default, never a conversion.
  EXPECT_EQ(store->GetInt("Gold", -1), -1);
  EXPECT_EQ(store->GetFloat("CountMinute", -1.0f), -1.0f);
  EXPECT_EQ(store->GetString("Tenth", "def"), "def");
  // 2.0f could be turned into 2 without loss, and the default is still the right answer, because
  // only the stored type counts.
  EXPECT_EQ(store->GetInt("Whole float", -1), -1);
  // A view with no pointer and the literal "" must name the same key, so the 8 stored through the
  // former is read through the latter.
  EXPECT_EQ(store->GetInt("", 0), 8);
  EXPECT_EQ(store->GetInt("Absent", 9), 9);
  EXPECT_FALSE(store->HasKey("Absent"));
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
}

TEST_F(PrefStoreTest, OverwritesAndDeletesAreWhatTheNextRunSees) {
  {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetString("a", "now text");  // the same key may change its type
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    // The key was set in this same uncommitted batch, so the delete has to cancel a pending write
    // as well as a stored row.
    store->DeleteKey("b");
    store->DeleteKey("never there");
    // The key holds text by now, so the integer read falls back to its default even though an
    // integer was written there first.
    EXPECT_EQ(store->GetInt("a", -1), -1);
    EXPECT_EQ(store->GetString("a", ""), "now text");
    EXPECT_FALSE(store->HasKey("b"));
  }
  {
    auto store = Open();
    EXPECT_EQ(store->Get("a"), std::optional<PrefValue>(std::string("now text")));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("c", 0), 3);
    // Order matters within the batch: the key set after DeleteAll must survive it, while the rows
    // from the earlier run must not.
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    store->SetInt("after", 1);
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("c"));
  EXPECT_EQ(store->GetInt("after", 0), 1);
}

TEST_F(PrefStoreTest, KilledProcessKeepsEveryCommitAndLosesOnlyTheBatchInProgress) {
  const int end = InChild([&] {
    // Logger and store are built inside the child, so the process that dies is the one that owns
    // the open files.
    engine::Logger childLog("child", false);
    engine::PrefStore store(dir_.Path(), childLog, kStart);
    store.SetInt("CountMinute", 17);
    store.SetFloat("Volume", 0.75f);
    store.Commit();
    store.SetString("Gold", "1.5E+20");
    store.SetInt("Replaced", 1);
    store.SetInt("Replaced", 2);
    store.Commit();
    store.SetInt("CountMinute", 18);  // the frame in progress when the kill comes
    store.SetString("Unsaved", "x");
    ::kill(::getpid(), SIGKILL);
    // Reached only if the signal did not end the process; the parent then sees 1 instead of 137
    // and the test stops.
    return 1;
  });
  ASSERT_EQ(end, 128 + SIGKILL);
  // Nothing was checkpointed: the writes live only in the journal.
  ASSERT_GT(fs::file_size(File("save.db-wal")), 0u);

  auto store = Open();
  EXPECT_EQ(store->Status().start, engine::StoreStatus::Start::Opened);
  EXPECT_EQ(store->GetInt("CountMinute", 0), 17);
  EXPECT_EQ(store->GetFloat("Volume", 0.0f), 0.75f);
  EXPECT_EQ(store->GetString("Gold", ""), "1.5E+20");
  // Two writes to one key in a single batch: the later one has to be what reaches the file.
  EXPECT_EQ(store->GetInt("Replaced", 0), 2);
  EXPECT_FALSE(store->HasKey("Unsaved"));
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
}

// Progress calls for no commit of its own; it goes with the next one, and a
// kill before that loses it but never splits a commit.
TEST_F(PrefStoreTest, ProgressWaitsForTheNextCommitAndGoesWithIt) {
  using Store = engine::PrefStore;
  struct Case {
    const char* name;
    std::function<void(Store&)> batch;
    // How far Commits() rises during the batch, not counting the setup commit. A Commit call that
    // finds nothing to write does not raise it.
    std::uint64_t commits;
    bool coinsKept;  // the progress value "Coins" is in the file after a kill
  };
  // Writes count as progress for as long as the scope object lives. It ends with this lambda, so a
  // SetInt that follows in a batch is an ordinary change again.
  const auto progress = [](Store& s, std::int32_t coins) {
    Store::ProgressScope scope(s);
    s.SetInt("Coins", coins);
  };
  // Setup leaves Coins and Level at 1 in the file. In "a change changed back" Level goes 1, 2, 1,
  // so no real change is left, the waiting progress has nothing to travel with, and the file keeps
  // Coins 1. In "one key as progress, then not" the second write is ordinary, which makes the key
  // itself a reason to commit.
  const std::vector<Case> cases = {
      {"progress alone", [&](Store& s) { progress(s, 7); s.Commit(); }, 0, false},
      {"progress, then a change", [&](Store& s) { progress(s, 7); s.SetInt("Level", 2); s.Commit(); }, 1, true},
      {"a change, then progress", [&](Store& s) { s.SetInt("Level", 2); progress(s, 7); s.Commit(); }, 1, true},
      {"progress alone, all taken", [&](Store& s) { progress(s, 7); s.CommitAll(); }, 1, true},
      {"one key as progress, then not", [&](Store& s) { progress(s, 6); s.SetInt("Coins", 7); s.Commit(); }, 1, true},
      {"a change changed back",
       [&](Store& s) { progress(s, 7); s.SetInt("Level", 2); s.SetInt("Level", 1); s.Commit(); }, 0, false},
      {"progress left for a later commit",
       [&](Store& s) { progress(s, 7); s.Commit(); s.Commit(); s.SetInt("Level", 2); s.Commit(); }, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    {
      Store store(dir.Path(), log_, kStart);
      store.SetInt("Coins", 1);
      store.SetInt("Level", 1);
      store.Commit();
      // Taken after the setup commit, so the difference below counts the batch alone.
      const std::uint64_t before = store.Commits();
      c.batch(store);
      EXPECT_EQ(store.Commits() - before, c.commits);
      EXPECT_EQ(store.GetInt("Coins", 0), 7);  // memory has it at once
      // Stands in for the kill. Letting the store close normally would write the waiting progress,
      // and the cases that expect Coins to be 1 would find 7.
      store.Abandon();
    }
    const Store file(dir.Path(), log_, kStart);
    EXPECT_EQ(file.GetInt("Coins", 0), c.coinsKept ? 7 : 1);
  }
}

// The owner's hook brings the progress up to date on a commit that happens
// anyway: it runs when a transaction is about to be written, and only then.
TEST_F(PrefStoreTest, TheHookRunsBeforeEachWrittenCommitAndItsWritesGoWithIt) {
  int runs = 0;
  {
    auto store = Open();
    // The hook writes to the very store that is committing. That write must join the transaction
    // about to be made and must not cause another one or run the hook again, which the counts of 1
    // below check.
    store->BeforeCommit([&] { store->SetInt("Stamp", ++runs); });
    store->Commit();
    EXPECT_EQ(runs, 0) << "nothing to write";
    {
      engine::PrefStore::ProgressScope scope(*store);
      store->SetInt("Coins", 3);
    }
    store->Commit();
    EXPECT_EQ(runs, 0) << "progress alone writes nothing";
    // An ordinary change is what finally makes a commit due; it takes along Coins 3 from above and
    // the Stamp set by the hook.
    store->SetInt("Level", 2);
    store->Commit();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(store->Commits(), 1u) << "the hook's write went with that commit";
    {
      // Left pending on purpose: no Commit follows, so only the closing of the store can bring
      // Coins 4 into the file.
      engine::PrefStore::ProgressScope scope(*store);
      store->SetInt("Coins", 4);
    }
  }
  EXPECT_EQ(runs, 1) << "closing the store commits without it";
  auto again = Open();
  EXPECT_EQ(again->GetInt("Stamp", 0), 1);
  EXPECT_EQ(again->GetInt("Coins", 0), 4);
}

TEST_F(PrefStoreTest, OnlyChangedValuesAreCommitted) {
  auto store = Open();
  store->SetInt("Level", 3);
  store->SetFloat("Zero", 0.0f);
  // NaN is unequal to itself, so a store that looked for changes with == would see a new value at
  // each write. The first case below writes it again and expects no commit.
  store->SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
  store->SetString("Gold", "100");
  store->SaveAll();
  ASSERT_EQ(store->Commits(), 1u);

  struct Case {
    const char* name;
    std::function<void(engine::PrefStore&)> writes;
    std::uint64_t commits;  // added by one Commit after the writes
  };
  // The cases share one store and run in order, each starting from what the one before left. The
  // first two rely on Level being the integer 3 and Gold being "100", so the cases that change
  // those for good come later.
  const std::vector<Case> cases = {
      {"the values already held", [](auto& s) {
         s.SetInt("Level", 3);
         s.SetFloat("Zero", 0.0f);
         s.SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
         s.SetString("Gold", "100");
       }, 0},
      {"changed and changed back", [](auto& s) {
         s.SetInt("Level", 4);
         s.SetInt("Level", 3);
         s.DeleteKey("Gold");
         s.SetString("Gold", "100");
       }, 0},
      {"deleting what is absent", [](auto& s) { s.DeleteKey("Never there"); }, 0},
      {"negative zero is another float", [](auto& s) { s.SetFloat("Zero", -0.0f); }, 1},
      {"the same digits as another type", [](auto& s) { s.SetString("Level", "3"); }, 1},
      {"many writes of one frame", [](auto& s) {
         for (int i = 0; i < 50; ++i) s.SetInt("Counter", i);
         s.SetString("Gold", "99");
       }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t before = store->Commits();
    // The journal's size is a second witness beside the counter: a commit that wrote rows without
    // being counted would still show here.
    const auto walBefore = fs::file_size(File("save.db-wal"));
    c.writes(*store);
    store->Commit();
    EXPECT_EQ(store->Commits() - before, c.commits);
    // Nothing reached the disk either.
    if (c.commits == 0) {
      EXPECT_EQ(fs::file_size(File("save.db-wal")), walBefore);
    }
  }
  // The first store must be gone before the folder is opened again, or the new one would be
  // refused.
  store.reset();
  auto again = Open();
  EXPECT_EQ(again->Get("Level"), std::optional<PrefValue>(std::string("3")));
  // Compared by bits because 0.0f == -0.0f is true, so a plain comparison would pass even if the
  // sign had been lost.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(again->GetFloat("Zero", 1.0f)), std::bit_cast<std::uint32_t>(-0.0f));
  EXPECT_EQ(again->GetInt("Counter", 0), 49);
  EXPECT_EQ(again->GetString("Gold", ""), "99");
}

TEST_F(PrefStoreTest, SaveAllPutsEverythingIntoTheSaveFileItself) {
  auto store = Open();
  // Twenty commits give the journal some length, so that starting it over in SaveAll can be told
  // apart from merely adding to it.
  for (int i = 0; i < 20; ++i) {
    store->SetInt("CountMinute", i);
    store->Commit();
  }
  store->SetInt("CountMinute", 5);
  store->SaveAll();

  // The database file alone, without its journal, already holds the value.
  test::TempDir copy;
  // Only save.db goes into the new folder. A value still waiting in the journal would be missing
  // from the copy.
  fs::copy_file(SaveFile(), copy.Path() / "save.db");
  engine::PrefStore copied(copy.Path(), log_, kStart);
  EXPECT_EQ(copied.GetInt("CountMinute", 0), 5);

  // The journal was started over: the next commit writes at its beginning
  // instead of after the 21 commits before.
  const auto journal = fs::file_size(File("save.db-wal"));
  // One small commit fits into the space the journal file already has. If it were appended after
  // the older ones, the file would grow and the comparison below would fail.
  store->SetInt("CountMinute", 6);
  store->Commit();
  EXPECT_EQ(fs::file_size(File("save.db-wal")), journal);
}

// A file size limit stands in for a full disk (in a child process): no file
// may grow past the size the save file has now.
void FillTheDisk(const fs::path& dir) {
  ::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered. With the hard limit left unlimited the process may raise it
  // again without special rights, which is how a test frees the disk. SIGXFSZ is ignored first
  // because its default action ends the process, whereas ignoring it makes the write fail with an
  // error the store can handle. The limit holds for the whole process, hence the child, and
  // save.db must already exist.
  const rlimit limit{static_cast<rlim_t>(fs::file_size(dir / "save.db")), RLIM_INFINITY};
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

// A file size limit stands in for a full disk: the journal cannot grow. The
// failed commit changes neither of its two values on disk, the game keeps
// the new ones in memory, and the next commit that can write them does.
TEST_F(PrefStoreTest, FailedCommitIsRolledBackWholeAndTriedAgainLater) {
  for (const bool diskFreedAgain : {false, true}) {
    SCOPED_TRACE(diskFreedAgain ? "the disk has room again" : "killed while the disk is full");
    test::TempDir dir;
    const int end = InChild([&] {
      engine::Logger childLog("child", false);
      engine::PrefStore store(dir.Path(), childLog, kStart);
      store.SetString("Gold", "100");
      store.SetInt("Level", 1);
      // Puts the old pair, "100" and 1, into save.db itself, so there is a known state to fall
      // back to and a file size for the limit to be taken from.
      store.SaveAll();
      FillTheDisk(dir.Path());
      // 1 << 20 is 1,048,576 bytes, far more than the small save file's size, so the journal hits
      // the limit while this commit is being written.
      store.SetString("Gold", std::string(1 << 20, '9'));  // a price paid...
      store.SetInt("Level", 2);                            // ...and what it bought
      store.Commit();
      if (!store.SavingFails()) return 10;
      if (store.GetInt("Level", 0) != 2) return 11;
      // One count goes by level and the other by text, so the single error must also be the one
      // about saving.
      if (childLog.Count(engine::LogLevel::Error) != 1 || childLog.Count("Saving failed") != 1) return 12;
      store.Commit();  // still full: tried again, not logged again
      if (childLog.Count(engine::LogLevel::Error) != 1) return 13;
      if (diskFreedAgain) {
        // Allowed because the hard limit was never lowered.
        const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &none);
        // Nothing is set again before this call: the values of the failed commit must still be
        // waiting in memory for it.
        store.Commit();
        if (store.SavingFails()) return 14;
      }
      ::kill(::getpid(), SIGKILL);
      return 1;
    });
    ASSERT_EQ(end, 128 + SIGKILL) << "10: no failure seen, 11: memory copy lost, 12: no error log, "
                                     "13: logged twice, 14: no retry";
    engine::Logger log("test", false);
    engine::PrefStore store(dir.Path(), log, kStart);
    // Both keys have to tell the same story: either the 3 characters of "100" with Level 1, or
    // 1,048,576 characters with Level 2. A mixture would mean half a commit reached the disk.
    EXPECT_EQ(store.GetString("Gold", "").size(), diskFreedAgain ? std::size_t{1} << 20 : 3u);
    EXPECT_EQ(store.GetInt("Level", 0), diskFreedAgain ? 2 : 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  }
}

// Raw images of the two files that make up a save, held in memory so they can be planted in
// another folder and compared with what the store set aside.
struct SaveBytes {
  std::string db;
  std::string wal;
};

// A real save cut in half, taken while its run was still going, so that its
// journal holds writes not yet folded into the file.
SaveBytes TruncatedDatabase() {
  test::TempDir maker;
  engine::Logger quiet("maker", false);
  engine::PrefStore store(maker.Path(), quiet, kStart);
  for (int i = 0; i < 500; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'x'));
  store.SaveAll();
  // These rows are committed but not followed by SaveAll, so they stay in the journal while the
  // 500 before them are in the file.
  for (int i = 0; i < 50; ++i) store.SetString("late" + std::to_string(i), std::string(40, 'y'));
  store.Commit();
  // Both files are read while the store is still open. Its destructor would close the save
  // properly, and the journal would no longer hold the late rows.
  const std::string whole = ReadBytes(maker.Path() / "save.db");
  return {whole.substr(0, whole.size() / 2), ReadBytes(maker.Path() / "save.db-wal")};
}

TEST_F(PrefStoreTest, DamagedSaveIsSetAsideIntactAndANewStoreStarts) {
  struct Case {
    const char* name;
    SaveBytes bytes;
  };
  const std::vector<Case> cases = {
      {"garbage", {std::string(3000, '\x5a') + "not a database", "journal bytes"}},
      {"truncated database", TruncatedDatabase()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    engine::Logger log("test", false);
    WriteBytes(dir.Path() / "save.db", c.bytes.db);
    WriteBytes(dir.Path() / "save.db-wal", c.bytes.wal);
    {
      // 01:01:01 UTC on the first day of 2026.
      engine::PrefStore store(dir.Path(), log, kStart + 3661.5);
      // The truncated save did contain key0 before the cut. With no backup in the folder the store
      // has to start empty, not offer part of the old rows.
      EXPECT_FALSE(store.HasKey("key0"));
      store.SetInt("CountMinute", 3);
    }
    // The stamp is the wall time given above: 3661 seconds past midnight is 01:01:01, and the half
    // second is dropped.
    const fs::path aside = dir.Path() / "save.db.corrupt-20260101T010101Z";
    // Compared whole; a mismatch of these blobs is not worth printing.
    EXPECT_TRUE(ReadBytes(aside) == c.bytes.db);
    // The journal is moved under the same name with -wal at the end, so the pair can still be
    // opened together by SQLite.
    EXPECT_TRUE(ReadBytes(dir.Path() / "save.db.corrupt-20260101T010101Z-wal") == c.bytes.wal);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(aside.string()), 1u);

    // The replacement must open as a normal save: the error count stays at the 1 from the first
    // opening.
    engine::PrefStore again(dir.Path(), log, kStart + 3662);
    EXPECT_EQ(again.GetInt("CountMinute", 0), 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  }
}

TEST_F(PrefStoreTest, SaveThatCannotBeOpenedIsSetAsideToo) {
  // Something that is not a file at all stands where the save should be.
  fs::create_directories(SaveFile());
  // A file inside the folder shows that it was moved with its contents and not emptied or deleted.
  WriteBytes(SaveFile() / "keep.txt", "still here");
  // The temporary store lives until the end of the statement, and its destruction writes the
  // value.
  Open()->SetInt("CountMinute", 1);
  EXPECT_EQ(ReadBytes(File("save.db.corrupt-20260101T000000Z/keep.txt")), "still here");
  EXPECT_EQ(log_.Count(File("save.db.corrupt-20260101T000000Z").string()), 1u);
  EXPECT_EQ(Open()->GetInt("CountMinute", 0), 1);
}

TEST_F(PrefStoreTest, DamageTwiceInTheSameSecondKeepsBothFiles) {
  WriteBytes(SaveFile(), "first broken save");
  // The result is dropped, so the store closes at once and its new save is in place for the next
  // line to overwrite with other damage.
  Open();
  WriteBytes(SaveFile(), "second broken save");
  Open();
  EXPECT_EQ(ReadBytes(File("save.db.corrupt-20260101T000000Z")), "first broken save");
  EXPECT_EQ(ReadBytes(File("save.db.corrupt-20260101T000000Z-1")), "second broken save");
  // The first set-aside name is the beginning of the second, so a search for the shorter one could
  // match both log lines; the longer one is unambiguous.
  EXPECT_EQ(log_.Count(File("save.db.corrupt-20260101T000000Z-1").string()), 1u);
}

TEST_F(PrefStoreTest, BackupIsTakenOncePerDayAndOnlyThreeDaysAreKept) {
  Open(kStart)->SetInt("Day", 0);  // a new store: nothing worth a backup yet
  EXPECT_FALSE(fs::exists(File("backup/save-2026-01-01.db")));

  // The folder may or may not exist by now, and create_directories accepts both.
  fs::create_directories(File("backup"));
  // A file the store did not make; the rotation has to leave it alone.
  WriteBytes(File("backup/notes.txt"), "mine");
  // Each run finds the number its predecessor left and then raises it. The run with day = 4 opens
  // on 2026-01-05, backs up Day 4 and only then writes Day 5.
  for (int day = 0; day < 5; ++day) {
    auto store = Open(kStart + day * kDay + 100);
    store->SetInt("Day", day + 1);
  }
  EXPECT_EQ(FileNames(File("backup")),
            (std::vector<std::string>{"notes.txt", "save-2026-01-03.db", "save-2026-01-04.db",
                                      "save-2026-01-05.db"}));

  // A second run on the same day leaves that day's backup as it was: it holds
  // the store as the day's first run found it.
  Open(kStart + 4 * kDay + 200)->SetInt("Day", 99);
  test::TempDir restore;
  fs::copy_file(File("backup/save-2026-01-05.db"), restore.Path() / "save.db");
  engine::PrefStore restored(restore.Path(), log_, kStart);
  // 4 is what the first run of 2026-01-05 found. 5 would mean the backup was taken after playing
  // or replaced by the second run.
  EXPECT_EQ(restored.GetInt("Day", -1), 4);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
}


namespace store_damage {

// XOR with the mask changes exactly the bits set in it and keeps the file's length. The ASSERT
// inside leaves only this function, so a caller has to look for a fatal failure itself.
void FlipBit(const fs::path& file, std::size_t at, unsigned char mask = 0x01) {
  std::string bytes = ReadBytes(file);
  ASSERT_LT(at, bytes.size());
  bytes[at] = static_cast<char>(bytes[at] ^ mask);
  WriteBytes(file, bytes);
}

void SetByte(const fs::path& file, std::size_t at, unsigned char value) {
  std::string bytes = ReadBytes(file);
  ASSERT_LT(at, bytes.size());
  bytes[at] = static_cast<char>(value);
  WriteBytes(file, bytes);
}

// Distinctive text without quoting or escaping, so a plain byte search finds the stored row inside
// the database file.
constexpr const char* kNote = "NOTE-1234567890";

// Day one: a new game. Day two: its first run backs up day one's state, then
// plays on. Day three (the test) finds the save as `damage` left it; the
// backup of 2026-01-02 holds Gold 111 and no note.
void PlayTwoDays(const fs::path& dir) {
  engine::Logger log("maker", false);
  {
    // The inner scope closes day one's store before day two opens the same folder; closing it
    // writes Gold 111 and Level 1, which day two then backs up.
    engine::PrefStore store(dir, log, kStart);
    store.SetString("Gold", "111");
    store.SetInt("Level", 1);
  }
  engine::PrefStore store(dir, log, kStart + kDay);
  store.SetString("Gold", "222");
  store.SetString("Note", kNote);
}

// A run of day two killed after its last commit, so that the journal holds it.
void KilledWithAJournal(const fs::path& dir) {
  InChild([&] {
    engine::Logger log("child", false);
    // Same date as the second run in PlayTwoDays, so the day's backup already exists and stays as
    // it was: Gold 111.
    engine::PrefStore store(dir, log, kStart + kDay);
    // Long enough to be easy to recognise: a test that expects the journal to be replayed looks
    // for its 200 characters.
    store.SetString("Late", std::string(200, 'L'));
    store.Commit();
    ::kill(::getpid(), SIGKILL);
    return 1;
  });
}

TEST(PrefStoreDamage, DamageIsSetAsideAndTheNewestGoodBackupRestored) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  // The damage ranges from files SQLite would not accept to single bits it can read past. The
  // journal offsets follow its layout: a 32-byte header, then frames of a 24-byte header and one
  // page each. So 32 + 24 + 300 lies in the first frame's page, and 32 + 9 lies in that frame's
  // salt.
  const std::vector<Case> cases = {
      {"empty file", [](const fs::path& d) { WriteBytes(d / "save.db", ""); }},
      {"not a database", [](const fs::path& d) { WriteBytes(d / "save.db", std::string(5000, 'z')); }},
      {"schema format byte 47 = 5", [](const fs::path& d) { SetByte(d / "save.db", 47, 5); }},
      {"write version byte 18 = 3", [](const fs::path& d) { SetByte(d / "save.db", 18, 3); }},
      {"one bit of a stored value", [](const fs::path& d) {
         const std::string bytes = ReadBytes(d / "save.db");
         const std::size_t at = bytes.find(kNote);
         ASSERT_NE(at, std::string::npos);
         FlipBit(d / "save.db", at + 7);  // '2' becomes '3'
       }},
      {"one bit of a stored key", [](const fs::path& d) {
         const std::size_t at = ReadBytes(d / "save.db").find("Level");
         ASSERT_NE(at, std::string::npos);
         // 'e' is 0x65, and XOR with 0x20 gives 0x45, so the key reads "LEvel". It is still valid
         // text, which means the damage cannot be noticed from the text alone.
         FlipBit(d / "save.db", at + 1, 0x20);
       }},
      {"a page of the journal", [](const fs::path& d) {
         KilledWithAJournal(d);
         // 512 bytes is SQLite's smallest page size, so a journal longer than this has a complete
         // first page whatever size is in use, and the byte 300 into it exists.
         ASSERT_GT(fs::file_size(d / "save.db-wal"), 32u + 24u + 512u);
         FlipBit(d / "save.db-wal", 32 + 24 + 300);
       }},
      {"the journal header", [](const fs::path& d) {
         KilledWithAJournal(d);
         FlipBit(d / "save.db-wal", 17);  // a salt
       }},
      {"a journal frame's salt", [](const fs::path& d) {
         KilledWithAJournal(d);
         // This is the first frame, with no intact frame ahead of it. That sets it apart from the
         // leftover frames in the kill test below, which follow a whole journal and are not
         // damage.
         FlipBit(d / "save.db-wal", 32 + 9);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    PlayTwoDays(dir.Path());
    c.damage(dir.Path());
    // An ASSERT in a damage function returns from that function alone. Without this check the loop
    // would go on with a save that was never damaged.
    if (::testing::Test::HasFatalFailure()) return;
    // Read after the damage and before the store opens, because opening moves these files away.
    const std::string damaged = ReadBytes(dir.Path() / "save.db");
    // Runs that closed normally need not leave a journal, so it is compared only where one exists.
    const bool hadJournal = fs::exists(dir.Path() / "save.db-wal");
    const std::string journal = hadJournal ? ReadBytes(dir.Path() / "save.db-wal") : "";
    // A bad backup newer than the good one is passed over.
    WriteBytes(dir.Path() / "backup" / "save-2026-01-03.db", "not a backup");

    engine::Logger log("test", false);
    {
      // Opens at 2026-01-03 01:01:01, the same date as the bad backup planted above, so that
      // newest name is looked at and rejected before 2026-01-02 is used.
      engine::PrefStore store(dir.Path(), log, kStart + 2 * kDay + 3661);
      EXPECT_EQ(store.Status().start, engine::StoreStatus::Start::Restored);
      EXPECT_EQ(store.Status().notice, "Your save was damaged; the backup of 2026-01-02 was restored");
      EXPECT_EQ(store.GetString("Gold", ""), "111");
      EXPECT_EQ(store.GetInt("Level", 0), 1);
      // The note was written on day two after the backup was taken. Finding it would mean rows of
      // the damaged save had been mixed in.
      EXPECT_FALSE(store.HasKey("Note"));
      // A write into the restored save, to be found again by the next store.
      store.SetInt("Level", 5);
    }
    const fs::path aside = dir.Path() / "save.db.corrupt-20260103T010101Z";
    EXPECT_TRUE(ReadBytes(aside) == damaged);
    if (hadJournal) {
      EXPECT_TRUE(ReadBytes(aside.string() + "-wal") == journal);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(aside.string()), 1u);
    EXPECT_EQ(log.Count("the backup of 2026-01-02 was restored"), 1u);
    // The rejected backup stays byte for byte as it was, neither deleted nor overwritten by a new
    // one of that date.
    EXPECT_EQ(ReadBytes(dir.Path() / "backup" / "save-2026-01-03.db"), "not a backup");

    // The restored save is the save from now on.
    engine::PrefStore again(dir.Path(), log, kStart + 2 * kDay + 3662);
    EXPECT_EQ(again.Status().start, engine::StoreStatus::Start::Opened);
    EXPECT_EQ(again.GetInt("Level", 0), 5);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  }
}

TEST(PrefStoreDamage, WithNoGoodBackupANewGameStartsAndSaysSo) {
  test::TempDir dir;
  PlayTwoDays(dir.Path());
  // The only backup PlayTwoDays leaves, emptied so that no candidate remains.
  WriteBytes(dir.Path() / "backup" / "save-2026-01-02.db", "");
  WriteBytes(dir.Path() / "save.db", "");
  engine::Logger log("test", false);
  engine::PrefStore store(dir.Path(), log, kStart + 2 * kDay);
  EXPECT_EQ(store.Status().start, engine::StoreStatus::Start::StartedOver);
  EXPECT_EQ(store.Status().notice, "Your save was damaged and no backup of it was good; a new game starts");
  EXPECT_FALSE(store.HasKey("Gold"));
  // Even an empty file is kept. ReadBytes would throw if it had not been set aside under this
  // name.
  EXPECT_EQ(ReadBytes(dir.Path() / "save.db.corrupt-20260103T000000Z"), "");
}

// What a killed run leaves in the journal is not damage.
TEST(PrefStoreDamage, AJournalCutShortByAKillIsNotDamage) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> cut;
  };
  const std::vector<Case> cases = {
      {"a frame cut off mid-write", [](const fs::path& wal) {
         const std::string bytes = ReadBytes(wal);
         // Appends the first 124 bytes of the first frame: its 24-byte header and 100 bytes of its
         // page, as if the write had stopped there.
         WriteBytes(wal, bytes + bytes.substr(32, 24 + 100));
       }},
      {"frames of an older generation", [](const fs::path& wal) {
         std::string bytes = ReadBytes(wal);
         std::string stale = bytes.substr(32);
         // Bytes 8 to 15 of a frame header hold the two salts that tie it to its journal's
         // generation. Changing them in the first appended frame is enough, since reading stops at
         // the first frame that does not match.
         for (std::size_t salt = 8; salt < 16; ++salt) stale[salt] = static_cast<char>(stale[salt] ^ 0x5a);
         WriteBytes(wal, bytes + stale);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    PlayTwoDays(dir.Path());
    KilledWithAJournal(dir.Path());
    c.cut(dir.Path() / "save.db-wal");
    engine::Logger log("test", false);
    engine::PrefStore store(dir.Path(), log, kStart + 2 * kDay);
    EXPECT_EQ(store.Status().start, engine::StoreStatus::Start::Opened);
    // The late row exists nowhere but in the journal, so its 200 characters show that the valid
    // frames ahead of the tail were still used.
    EXPECT_EQ(store.GetString("Late", "").size(), 200u);
    EXPECT_EQ(store.GetString("Note", ""), kNote);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  }
}

// The checkpoint at the end of a frame starts the journal over from its
// beginning, so a kill soon after leaves new frames in front of the older
// generation's: the save opens with every commit, and that is not damage.
TEST(PrefStoreDamage, AKillAfterTheJournalStartedOverKeepsEveryCommit) {
  test::TempDir dir;
  engine::Logger log("test", false);
  // Goes past the checkpoint by ten commits, so the journal has started over and holds a few new
  // frames at its beginning.
  const std::uint64_t commits = engine::PrefStore::kCheckpointEvery + 10;
  {
    engine::PrefStore store(dir.Path(), log, kStart);
    for (std::uint64_t i = 1; i <= commits; ++i) {
      // Both keys change in every commit and Gold is always 1000 times Level, so a commit that was
      // lost or applied in part would show as a mismatch at the end.
      store.SetInt("Level", static_cast<std::int32_t>(i));
      store.SetString("Gold", std::to_string(i * 1000));
      store.Commit();
    }
    // Closes without the final write, leaving the journal on disk as a kill would; the size check
    // that follows confirms it is there.
    store.Abandon();
  }
  EXPECT_GT(fs::file_size(dir.Path() / "save.db-wal"), 0u);
  engine::PrefStore store(dir.Path(), log, kStart);
  EXPECT_EQ(store.Status().start, engine::StoreStatus::Start::Opened);
  EXPECT_EQ(store.GetInt("Level", 0), static_cast<std::int32_t>(commits));
  EXPECT_EQ(store.GetString("Gold", ""), std::to_string(commits * 1000));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// A save written before rows carried checksums.
TEST(PrefStoreDamage, ASaveFromBeforeChecksumsOpensUnchangedAndIsCheckedFromThenOn) {
  test::TempDir dir;
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((dir.Path() / "save.db").c_str(), &raw), SQLITE_OK);
    // Builds the older table directly through SQLite, with just a key and a value column. The
    // values are an integer, a real and text, so all three preference types must be recognised
    // from how SQLite stored them.
    ASSERT_EQ(sqlite3_exec(raw,
                           "PRAGMA journal_mode=WAL;"
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                           "INSERT INTO prefs VALUES('Level', 7), ('Volume', 0.5), ('Gold', '150000000000000000000'),"
                           "('Note', 'NOTE-1234567890');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closing the last connection folds the journal into save.db, so the store finds a complete
    // file.
    sqlite3_close(raw);
  }
  engine::Logger log("test", false);
  {
    engine::PrefStore store(dir.Path(), log, kStart);
    EXPECT_EQ(store.Status().start, engine::StoreStatus::Start::Opened);
    EXPECT_EQ(store.GetInt("Level", 0), 7);
    EXPECT_EQ(store.GetFloat("Volume", 0.0f), 0.5f);
    EXPECT_EQ(store.GetString("Gold", ""), "150000000000000000000");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  }
  {
    // A second opening, now of a save the store itself has handled once: the rows must still read
    // the same.
    engine::PrefStore store(dir.Path(), log, kStart);
    EXPECT_EQ(store.GetInt("Level", 0), 7);
    EXPECT_EQ(store.GetString("Note", ""), kNote);
  }
  const std::size_t at = ReadBytes(dir.Path() / "save.db").find(kNote);
  ASSERT_NE(at, std::string::npos);
  // Offset 7 of the note is '3' (0x33), and flipping its lowest bit gives '2' (0x32). Length and
  // structure stay valid, so it takes the row's checksum to notice.
  FlipBit(dir.Path() / "save.db", at + 7);
  engine::PrefStore store(dir.Path(), log, kStart + kDay);
  // Restored, not StartedOver, shows that one of the earlier runs had also taken a usable backup
  // of the old save.
  EXPECT_EQ(store.Status().start, engine::StoreStatus::Start::Restored);
  EXPECT_EQ(log.Count("'Note' fails its checksum"), 1u);
}

// Three bad days in a row never rotate the last good backup away.
TEST(PrefStoreDamage, TheRotationKeepsTheLastGoodBackup) {
  test::TempDir dir;
  PlayTwoDays(dir.Path());  // backup/save-2026-01-02.db is good
  // Three newer files, as many as the rotation normally keeps. Counting files without checking
  // them would push out 2026-01-02.
  for (const char* day : {"03", "04", "05"})
    WriteBytes(dir.Path() / "backup" / (std::string("save-2026-01-") + day + ".db"), "");
  engine::Logger log("test", false);
  { engine::PrefStore store(dir.Path(), log, kStart + 5 * kDay); }
  // The run on 2026-01-06 added its own good backup, and all four earlier files remain, because
  // that is still just one good day after 2026-01-02.
  EXPECT_EQ(FileNames(dir.Path() / "backup"),
            (std::vector<std::string>{"save-2026-01-02.db", "save-2026-01-03.db", "save-2026-01-04.db",
                                      "save-2026-01-05.db", "save-2026-01-06.db"}));
  // Once three good days stand after it, the old one goes.
  for (int day = 6; day < 9; ++day) engine::PrefStore(dir.Path(), log, kStart + day * kDay);
  // The loop opened on 2026-01-07, 08 and 09. Together with 01-06 that makes enough good backups
  // for 01-02 to be dropped.
  const auto names = FileNames(dir.Path() / "backup");
  EXPECT_EQ(std::count(names.begin(), names.end(), "save-2026-01-02.db"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "save-2026-01-09.db"), 1);
}

}  // namespace store_damage


namespace store_location {

// Sets or clears the immutable attribute, which even root cannot write past.
bool SetImmutable(const fs::path& p, bool on) {
  // Opening for reading is enough to reach the attributes, and it works on a folder as well as on
  // a file.
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  // The current flags are read first so that the other attributes keep their values. If that read
  // fails, ok stops the write below from storing made-up flags.
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

// Holds the attribute for one scope. It is cleared again only if setting it worked, so a file
// system without it is left untouched.
struct Immutable {
  fs::path path;
  bool on = false;
  // path is declared before on and so is initialised first; the attribute is set through the
  // member because p has already been moved from.
  explicit Immutable(fs::path p) : path(std::move(p)), on(SetImmutable(path, true)) {}
  ~Immutable() {
    if (on) SetImmutable(path, false);
  }
};

// A folder or file the game cannot use is refused, never set aside.
TEST(PrefStoreLocation, AnUnusableSaveLocationRefusesTheStartAndMovesNothing) {
  struct Case {
    const char* name;
    // Answers the save folder to open, or empty to skip with the reason in `skip`.
    std::function<fs::path(const fs::path& root, std::string& skip)> make;
    // Text expected inside the notice, so that a refusal for some other reason does not pass.
    const char* says;
  };
  const std::vector<Case> cases = {
      {"the save path is a file", [](const fs::path& root, std::string&) {
         WriteBytes(root / "plain", "a file");
         return root / "plain";
       }, "is not a folder"},
      {"the save folder is a link to nothing", [](const fs::path& root, std::string&) {
         // The target is never created, so only the link itself exists.
         fs::create_symlink(root / "gone", root / "link");
         return root / "link";
       }, "is a link to nothing"},
      {"save.db is a link to nothing", [](const fs::path& root, std::string&) {
         fs::create_symlink(root / "gone.db", root / "save.db");
         return root;
       }, "is a link to nothing"},
      {"a read-only folder", [](const fs::path& root, std::string& skip) {
         engine::Logger log("maker", false);
         // The temporary store makes a real save and closes before the permissions change, so the
         // refusal is about rights and not about an absent save.
         engine::PrefStore(root, log, kStart).SetInt("Level", 3);
         // The execute bit stays, because without it not even the files inside could be reached.
         fs::permissions(root, fs::perms::owner_read | fs::perms::owner_exec);
         if (::geteuid() == 0) skip = "root writes into a read-only folder";
         return root;
       }, "cannot be written"},
      {"a save only readable", [](const fs::path& root, std::string& skip) {
         engine::Logger log("maker", false);
         engine::PrefStore(root, log, kStart).SetInt("Level", 3);
         fs::permissions(root / "save.db", fs::perms::owner_read);
         if (::geteuid() == 0) skip = "root writes into a read-only file";
         return root;
       }, "cannot be opened for writing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir root;
    std::string skip;
    const fs::path dir = c.make(root.Path(), skip);
    if (!skip.empty()) {
      std::printf("skipped case \"%s\": %s\n", c.name, skip.c_str());
      // Permissions are given back on the skipped path too, since entries of a read-only folder
      // cannot be removed when the test is over.
      fs::permissions(root.Path(), fs::perms::owner_all);
      continue;
    }
    // Taken after the case is set up, so it already lists the links and files the case made; the
    // store must neither add, rename nor remove one.
    const std::vector<std::string> before = FileNames(root.Path());
    engine::Logger log("test", false);
    {
      engine::PrefStore store(dir, log, kStart);
      EXPECT_EQ(store.Status().start, engine::StoreStatus::Start::Refused);
      EXPECT_NE(store.Status().notice.find(c.says), std::string::npos) << store.Status().notice;
      store.SetInt("Level", 9);  // kept in memory, written nowhere
      EXPECT_EQ(store.GetInt("Level", 0), 9);
    }
    fs::permissions(root.Path(), fs::perms::owner_all);
    EXPECT_EQ(FileNames(root.Path()), before);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  }
}

// What does stop root: the immutable attribute on the folder or the file.
TEST(PrefStoreLocation, AnImmutableFolderOrSaveIsRefusedEvenForRoot) {
  for (const bool onFile : {false, true}) {
    SCOPED_TRACE(onFile ? "save.db" : "the folder");
    test::TempDir dir;
    engine::Logger log("test", false);
    engine::PrefStore(dir.Path(), log, kStart).SetString("Gold", "100");
    const std::string bytes = ReadBytes(dir.Path() / "save.db");
    // Declared after dir and therefore destroyed before it: the attribute is cleared while the
    // folder still exists, and the folder can then be removed.
    Immutable lock(onFile ? dir.Path() / "save.db" : dir.Path());
    if (!lock.on) GTEST_SKIP() << "this file system has no immutable attribute (or we may not set it)";
    {
      engine::PrefStore store(dir.Path(), log, kStart);
      EXPECT_EQ(store.Status().start, engine::StoreStatus::Start::Refused);
      EXPECT_FALSE(store.HasKey("Gold"));
    }
    EXPECT_TRUE(ReadBytes(dir.Path() / "save.db") == bytes);
    // Set-aside names contain this word, so its absence from the log says that nothing was moved
    // or reported as damage.
    EXPECT_EQ(log.Count("corrupt"), 0u);
  }
}

TEST(PrefStoreLocation, AFullDiskAtStartRefusesTheStart) {
  test::TempDir dir;
  const int end = InChild([&] {
    engine::Logger log("child", false);
    ::signal(SIGXFSZ, SIG_IGN);
    // A limit of 0 means no file can take even its first byte, so the store cannot create its
    // save. Being per process, the limit ends with the child.
    const rlimit limit{0, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    engine::PrefStore store(dir.Path(), log, kStart);
    return store.Status().start == engine::StoreStatus::Start::Refused ? 0 : 10;
  });
  EXPECT_EQ(end, 0);
}

// One game owns its save: a second store on the same folder, in this process
// or another, is refused at once and the first plays on.
TEST(PrefStoreLocation, ASecondCopyOnTheSameSaveIsRefused) {
  test::TempDir dir;
  engine::Logger log("test", false);
  engine::PrefStore first(dir.Path(), log, kStart);
  first.SetString("Gold", "100");
  first.Commit();

  // The notice is checked along with the status, because a refusal for rights or a full disk would
  // also give Refused.
  const auto refused = [](const engine::PrefStore& store) {
    return store.Status().start == engine::StoreStatus::Start::Refused &&
           store.Status().notice.find("this save is open in another Cubeworks") != std::string::npos;
  };
  {
    engine::Logger other("second", false);
    engine::PrefStore second(dir.Path(), other, kStart);
    EXPECT_TRUE(refused(second)) << second.Status().notice;
    EXPECT_FALSE(second.HasKey("Gold"));
  }
  // The child also inherits a copy of first. InChild leaves through _exit, so that copy is never
  // destroyed and cannot commit or close anything behind the parent's back.
  EXPECT_EQ(InChild([&] {
              engine::Logger other("child", false);
              engine::PrefStore second(dir.Path(), other, kStart);
              return refused(second) ? 0 : 10;
            }),
            0);
  first.SetString("Gold", "200");
  first.Commit();
  EXPECT_FALSE(first.SavingFails());
  // Listed while first is still open: no set-aside save, no separate lock file and no
  // shared-memory file beside the two.
  EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"save.db", "save.db-wal"}));
}

}  // namespace store_location

// ---------------------------------------------------------------- whole saves

// Floats compared by their bits: -0 is not 0 here.
bool SameRows(const engine::PrefRows& a, const engine::PrefRows& b) {
  // Has to come first: std::equal is given no end for b and would read past it if b were shorter.
  // The rows are compared in order, so both sides must be sorted alike.
  if (a.size() != b.size()) return false;
  return std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
    // The type check also protects the std::get<float> below, which throws if the other side holds
    // a different type.
    if (x.first != y.first || x.second.index() != y.second.index()) return false;
    if (const auto* f = std::get_if<float>(&x.second))
      return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(y.second));
    return x.second == y.second;
  });
}

// Values that are easy to lose on the way: a negative zero, the smallest float above zero, and
// text with quotes, a line break and non-ASCII bytes.
const engine::PrefRows kImported = {
    {"Gold", std::string("2.5E+21")},
    {"Level", std::int32_t{-7}},
    {"Minus zero", -0.0f},
    {"Tiny", std::numeric_limits<float>::denorm_min()},
    {"Words", std::string("\"quoted\"\n\xe5\xb7\xa5\xe5\x8e\x82")},
};

TEST_F(PrefStoreTest, SnapshotHoldsEveryRowAsReadsSeeIt) {
  auto store = Open();
  store->SetInt("Committed", 1);
  store->SetString("Gone", "x");
  store->Commit();
  // One pending write and one pending delete on top of the committed rows; the snapshot has to
  // reflect both without a Commit.
  store->SetFloat("Pending", 0.5f);
  store->DeleteKey("Gone");
  EXPECT_TRUE(SameRows(store->Snapshot(), (engine::PrefRows{{"Committed", std::int32_t{1}}, {"Pending", 0.5f}})));
}

TEST_F(PrefStoreTest, ReplaceAllLeavesNothingOfTheOldSave) {
  {
    auto store = Open();
    store->SetString("Gold", "100");
    store->SetInt("OldOnly", 3);
    store->Commit();
    store->SetInt("PendingOnly", 4);  // dropped with the old save
    std::string why;
    ASSERT_TRUE(store->ReplaceAll(kImported, why)) << why;
    EXPECT_TRUE(SameRows(store->Snapshot(), kImported));
    store->Commit();  // nothing left to write
  }
  auto store = Open();
  // The same comparison after reopening shows that the replacement reached the disk and that
  // neither OldOnly nor PendingOnly came back with it.
  EXPECT_TRUE(SameRows(store->Snapshot(), kImported));
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
}

// The file size limit of a full disk again: the replacement is refused whole.
TEST_F(PrefStoreTest, AReplacementTheDiskRefusesChangesNothing) {
  const int end = InChild([&] {
    engine::Logger childLog("child", false);
    engine::PrefStore store(dir_.Path(), childLog, kStart);
    store.SetString("Gold", "100");
    store.SetInt("Level", 1);
    store.SaveAll();
    // Called after SaveAll, so the old values are already in the file and the limit equals its
    // present size.
    FillTheDisk(dir_.Path());
    std::string why;
    if (store.ReplaceAll({{"Gold", std::string(1 << 20, '9')}}, why)) return 10;
    if (why.empty()) return 11;
    // Memory must still show the old rows, or the next commit would write part of a replacement
    // the caller was told had failed.
    if (store.GetString("Gold", "") != "100" || store.GetInt("Level", 0) != 1) return 12;
    // Closes without a last write, so what the parent finds is what the refused replacement itself
    // left on disk.
    store.Abandon();
    return 0;
  });
  ASSERT_EQ(end, 0) << "10: accepted, 11: no reason, 12: memory changed";
  auto store = Open();
  EXPECT_TRUE(SameRows(store->Snapshot(), (engine::PrefRows{{"Gold", std::string("100")}, {"Level", std::int32_t{1}}})));
}

TEST_F(PrefStoreTest, ABackupCopyHoldsTheSaveAsItIsNowAndIsNeverRotatedAway) {
  auto store = Open();
  store->SetString("Gold", "100");
  store->Commit();
  {
    // Left uncommitted, so the copies can hold it only if the call takes pending progress along.
    const engine::PrefStore::ProgressScope progress(*store);
    store->SetInt("Uncommitted progress", 5);
  }
  std::string why;
  const auto first = store->WriteBackupCopy("save-before-import", kStart, why);
  ASSERT_TRUE(first) << why;
  // Same label and same second as before: the name is taken, so the copy gets -2 at its end and
  // the first one is not overwritten.
  const auto second = store->WriteBackupCopy("save-before-import", kStart, why);
  ASSERT_TRUE(second) << why;
  EXPECT_EQ(first->filename(), "save-before-import-20260101T000000Z.db");
  EXPECT_EQ(second->filename(), "save-before-import-20260101T000000Z-2.db");
  // Written after both copies. Finding this text in one of them would mean it still followed the
  // live save.
  store->SetString("Gold", "after the copy");
  store->Commit();
  store.reset();
  // Days of backups later, both copies are still there, as they were taken.
  for (int day = 1; day <= 5; ++day) Open(kStart + day * kDay);
  for (const fs::path& copy : {*first, *second}) {
    ASSERT_TRUE(fs::exists(copy)) << copy;
    test::TempDir other;
    // The copy is opened alone, under the name of a save and without a journal, so it has to be
    // complete in itself.
    fs::copy_file(copy, other.Path() / "save.db");
    engine::Logger quiet("copy", false);
    engine::PrefStore opened(other.Path(), quiet, kStart);
    EXPECT_EQ(opened.Status().start, engine::StoreStatus::Start::Opened);
    EXPECT_TRUE(SameRows(opened.Snapshot(),
                         (engine::PrefRows{{"Gold", std::string("100")}, {"Uncommitted progress", std::int32_t{5}}})));
  }
}

}  // namespace
