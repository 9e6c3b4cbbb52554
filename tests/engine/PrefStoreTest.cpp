#include "engine/store/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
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
constexpr double kDay = 86400.0;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(fs::file_size(file)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs `body` in a child process and answers its exit code, or 128 + the
// signal that ended it. The child never returns into the test runner.
int InChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

class PrefStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<engine::PrefStore> Open(double wall = kStart) {
    return std::make_unique<engine::PrefStore>(dir_.Path(), log_, wall);
  }
  fs::path File(const std::string& name) const { return dir_.Path() / name; }
  fs::path SaveFile() const { return File("save.db"); }

  test::TempDir dir_;
  engine::Logger log_{"test", false};
};

TEST_F(PrefStoreTest, ValuesComeBackWithTheirTypeAfterReopen) {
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
  auto store = Open();
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(store->HasKey(key));
    EXPECT_EQ(store->Get(key), std::optional<PrefValue>(value));
  }
  // A typed read of another type answers the default, never a conversion.
  EXPECT_EQ(store->GetInt("Gold", -1), -1);
  EXPECT_EQ(store->GetFloat("CountMinute", -1.0f), -1.0f);
  EXPECT_EQ(store->GetString("Tenth", "def"), "def");
  EXPECT_EQ(store->GetInt("Whole float", -1), -1);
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
    store->DeleteKey("b");
    store->DeleteKey("never there");
    EXPECT_EQ(store->GetInt("a", -1), -1);
    EXPECT_EQ(store->GetString("a", ""), "now text");
    EXPECT_FALSE(store->HasKey("b"));
  }
  {
    auto store = Open();
    EXPECT_EQ(store->Get("a"), std::optional<PrefValue>(std::string("now text")));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("c", 0), 3);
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
  EXPECT_EQ(store->GetInt("Replaced", 0), 2);
  EXPECT_FALSE(store->HasKey("Unsaved"));
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
}

TEST_F(PrefStoreTest, OnlyChangedValuesAreCommitted) {
  auto store = Open();
  store->SetInt("Level", 3);
  store->SetFloat("Zero", 0.0f);
  store->SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
  store->SetString("Gold", "100");
  store->SaveAll();
  ASSERT_EQ(store->Commits(), 1u);

  struct Case {
    const char* name;
    std::function<void(engine::PrefStore&)> writes;
    std::uint64_t commits;  // added by one Commit after the writes
  };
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
    const auto walBefore = fs::file_size(File("save.db-wal"));
    c.writes(*store);
    store->Commit();
    EXPECT_EQ(store->Commits() - before, c.commits);
    // Nothing reached the disk either.
    if (c.commits == 0) {
      EXPECT_EQ(fs::file_size(File("save.db-wal")), walBefore);
    }
  }
  store.reset();
  auto again = Open();
  EXPECT_EQ(again->Get("Level"), std::optional<PrefValue>(std::string("3")));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(again->GetFloat("Zero", 1.0f)), std::bit_cast<std::uint32_t>(-0.0f));
  EXPECT_EQ(again->GetInt("Counter", 0), 49);
  EXPECT_EQ(again->GetString("Gold", ""), "99");
}

TEST_F(PrefStoreTest, SaveAllPutsEverythingIntoTheSaveFileItself) {
  auto store = Open();
  store->SetInt("CountMinute", 5);
  store->SaveAll();
  EXPECT_EQ(fs::file_size(File("save.db-wal")), 0u);

  // The database file alone, without its journal, already holds the value.
  test::TempDir copy;
  fs::copy_file(SaveFile(), copy.Path() / "save.db");
  engine::PrefStore copied(copy.Path(), log_, kStart);
  EXPECT_EQ(copied.GetInt("CountMinute", 0), 5);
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
      store.SaveAll();
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(fs::file_size(dir.Path() / "save.db")), RLIM_INFINITY};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      store.SetString("Gold", std::string(1 << 20, '9'));  // a price paid...
      store.SetInt("Level", 2);                            // ...and what it bought
      store.Commit();
      if (!store.SavingFails()) return 10;
      if (store.GetInt("Level", 0) != 2) return 11;
      if (childLog.Count(engine::LogLevel::Error) != 1 || childLog.Count("Saving failed") != 1) return 12;
      store.Commit();  // still full: tried again, not logged again
      if (childLog.Count(engine::LogLevel::Error) != 1) return 13;
      if (diskFreedAgain) {
        const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &none);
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
    EXPECT_EQ(store.GetString("Gold", "").size(), diskFreedAgain ? std::size_t{1} << 20 : 3u);
    EXPECT_EQ(store.GetInt("Level", 0), diskFreedAgain ? 2 : 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  }
}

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
  for (int i = 0; i < 50; ++i) store.SetString("late" + std::to_string(i), std::string(40, 'y'));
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
      EXPECT_FALSE(store.HasKey("key0"));
      store.SetInt("CountMinute", 3);
    }
    const fs::path aside = dir.Path() / "save.db.corrupt-20260101T010101Z";
    // Compared whole; a mismatch of these blobs is not worth printing.
    EXPECT_TRUE(ReadBytes(aside) == c.bytes.db);
    EXPECT_TRUE(ReadBytes(dir.Path() / "save.db.corrupt-20260101T010101Z-wal") == c.bytes.wal);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(aside.string()), 1u);

    engine::PrefStore again(dir.Path(), log, kStart + 3662);
    EXPECT_EQ(again.GetInt("CountMinute", 0), 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  }
}

TEST_F(PrefStoreTest, SaveThatCannotBeOpenedIsSetAsideToo) {
  // Something that is not a file at all stands where the save should be.
  fs::create_directories(SaveFile());
  WriteBytes(SaveFile() / "keep.txt", "still here");
  Open()->SetInt("CountMinute", 1);
  EXPECT_EQ(ReadBytes(File("save.db.corrupt-20260101T000000Z/keep.txt")), "still here");
  EXPECT_EQ(log_.Count(File("save.db.corrupt-20260101T000000Z").string()), 1u);
  EXPECT_EQ(Open()->GetInt("CountMinute", 0), 1);
}

TEST_F(PrefStoreTest, DamageTwiceInTheSameSecondKeepsBothFiles) {
  WriteBytes(SaveFile(), "first broken save");
  Open();
  WriteBytes(SaveFile(), "second broken save");
  Open();
  EXPECT_EQ(ReadBytes(File("save.db.corrupt-20260101T000000Z")), "first broken save");
  EXPECT_EQ(ReadBytes(File("save.db.corrupt-20260101T000000Z-1")), "second broken save");
  EXPECT_EQ(log_.Count(File("save.db.corrupt-20260101T000000Z-1").string()), 1u);
}

TEST_F(PrefStoreTest, BackupIsTakenOncePerDayAndOnlyThreeDaysAreKept) {
  Open(kStart)->SetInt("Day", 0);  // a new store: nothing worth a backup yet
  EXPECT_FALSE(fs::exists(File("backup/save-2026-01-01.db")));

  fs::create_directories(File("backup"));
  WriteBytes(File("backup/notes.txt"), "mine");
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
  EXPECT_EQ(restored.GetInt("Day", -1), 4);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
