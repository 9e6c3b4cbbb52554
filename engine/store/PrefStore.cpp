#include "engine/store/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct DbClose {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalize {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, DbClose>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

constexpr int kBackupDays = 3;
constexpr int kBusyMillis = 2000;

// A save file that is simply in use by another running copy is not damaged;
// only these answers mean the bytes themselves are bad.
bool IsDamage(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_FORMAT:
    case SQLITE_READONLY:
      return true;
    default:
      return false;
  }
}

struct UtcParts {
  int year, month, day, hour, minute, second;
};

UtcParts ToUtc(double wallSeconds) {
  using namespace std::chrono;
  const double whole = std::isfinite(wallSeconds) ? std::floor(wallSeconds) : 0.0;
  const sys_seconds at{seconds{static_cast<long long>(whole)}};
  const sys_days day = floor<days>(at);
  const year_month_day ymd{day};
  const hh_mm_ss hms{at - day};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(hms.hours().count()),
          static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count())};
}

std::string CorruptStamp(double wallSeconds) {
  const UtcParts t = ToUtc(wallSeconds);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

std::string BackupName(double wallSeconds) {
  const UtcParts t = ToUtc(wallSeconds);
  char text[32];
  std::snprintf(text, sizeof text, "save-%04d-%02d-%02d.db", t.year, t.month, t.day);
  return text;
}

// "save-YYYY-MM-DD.db": the only files the rotation may delete.
bool IsBackupName(const std::string& name) {
  static constexpr std::string_view shape = "save-0000-00-00.db";
  if (name.size() != shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool digit = name[i] >= '0' && name[i] <= '9';
    if (shape[i] == '0' ? !digit : name[i] != shape[i]) return false;
  }
  return true;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path out = file;
  out += std::string(suffix);
  return out;
}

// SQLite binds a null pointer as NULL, so an empty view must still point somewhere.
const char* TextPtr(std::string_view text) { return text.data() ? text.data() : ""; }

}  // namespace

struct PrefStore::Impl {
  Impl(fs::path file, Logger& logger) : path(std::move(file)), log(logger) {}

  fs::path path;
  Logger& log;
  DbPtr db;  // declared before the statements, so they are finalized first
  StmtPtr upsert;
  StmtPtr remove;
  StmtPtr removeAll;
  std::map<std::string, PrefValue, std::less<>> values;

  [[noreturn]] void Fail(const std::string& text) {
    log.Error(text);
    throw std::runtime_error(text);
  }

  std::string ErrorText(sqlite3* handle) const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }

  // Runs one statement and keeps its first text cell. Answers SQLITE_DONE when
  // it ran (whether or not it gave a row), else the error code.
  int Query(const char* sql, std::string* first = nullptr) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr);
    StmtPtr stmt(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW && first) {
      const auto* text = sqlite3_column_text(stmt.get(), 0);
      *first = text ? reinterpret_cast<const char*>(text) : "";
    }
    return rc == SQLITE_ROW ? SQLITE_DONE : rc;
  }

  StmtPtr Prepare(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
      sqlite3_finalize(raw);
      return nullptr;
    }
    return StmtPtr(raw);
  }

  // Opens the file and checks it before anything is written to it. Answers an
  // empty text when the store is ready, else why the file is damaged; other
  // failures (a locked file, a full disk) throw.
  std::string Open() {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) {
      const std::string why = "cannot open: " + ErrorText(raw);
      db.reset();
      if (IsDamage(rc) && fs::exists(path)) return why;
      Fail("Save store " + path.string() + " " + why);
    }
    // Until the file has passed its check, closing must not fold a journal
    // into it: the damaged bytes stay as they are.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.get(), kBusyMillis);
    if (sqlite3_db_readonly(db.get(), "main") == 1) return Close("cannot be opened for writing");

    std::string verdict;
    int step = Query("PRAGMA integrity_check", &verdict);
    if (step != SQLITE_DONE) return Close(step, "integrity check");
    if (verdict != "ok") return Close("integrity check: " + verdict);

    std::string mode;
    step = Query("PRAGMA journal_mode=WAL", &mode);
    if (step != SQLITE_DONE) return Close(step, "journal mode");
    if (mode != "wal") Fail("Save store " + path.string() + " refused the write-ahead journal (" + mode + ")");
    // In WAL mode NORMAL syncs at checkpoints only: a killed process still
    // loses nothing it committed, and a write costs no fsync.
    step = Query("PRAGMA synchronous=NORMAL");
    if (step == SQLITE_DONE)
      step = Query("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
    if (step != SQLITE_DONE) return Close(step, "schema");
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    upsert = Prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2");
    remove = Prepare("DELETE FROM prefs WHERE key = ?1");
    removeAll = Prepare("DELETE FROM prefs");
    if (!upsert || !remove || !removeAll) Fail("Save store " + path.string() + ": " + ErrorText(db.get()));
    return Load();
  }

  std::string Close(int rc, const std::string& during) {
    const std::string why = during + ": " + ErrorText(db.get());
    if (!IsDamage(rc)) Fail("Save store " + path.string() + " " + why);
    return Close(why);
  }

  std::string Close(std::string why) {
    upsert.reset();
    remove.reset();
    removeAll.reset();
    db.reset();
    values.clear();
    return why;
  }

  std::string Load() {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db.get(), "SELECT key, value FROM prefs", -1, &raw, nullptr);
    StmtPtr stmt(raw);
    if (rc != SQLITE_OK) return Close(rc, "load");
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
      const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
      std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt.get(), 0)));
      switch (sqlite3_column_type(stmt.get(), 1)) {
        case SQLITE_INTEGER:
          values.emplace(std::move(key), static_cast<std::int32_t>(sqlite3_column_int64(stmt.get(), 1)));
          break;
        case SQLITE_FLOAT:
          values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(stmt.get(), 1)));
          break;
        case SQLITE_NULL:
          break;
        default: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1));
          values.emplace(std::move(key), std::string(text ? text : "", static_cast<std::size_t>(
                                                                             sqlite3_column_bytes(stmt.get(), 1))));
        }
      }
    }
    if (rc != SQLITE_DONE) {
      stmt.reset();
      return Close(rc, "load");
    }
    return {};
  }

  // Renames the damaged file and its journal companions to one free
  // save.db.corrupt-<stamp>[-N] name and answers that name.
  fs::path MoveAside(double wallSeconds) {
    const std::string base = path.filename().string() + ".corrupt-" + CorruptStamp(wallSeconds);
    fs::path target = path.parent_path() / base;
    for (int n = 1; fs::exists(target) || fs::exists(WithSuffix(target, "-wal")); ++n)
      target = path.parent_path() / (base + "-" + std::to_string(n));
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) Fail("Save store " + path.string() + " is damaged and could not be moved aside: " + ec.message());
    for (std::string_view companion : {"-wal", "-shm", "-journal"}) {
      const fs::path from = WithSuffix(path, companion);
      if (!fs::exists(from)) continue;
      fs::rename(from, WithSuffix(target, companion), ec);
      // A journal left behind would be replayed into the new store.
      if (ec) Fail("Save store journal " + from.string() + " could not be moved aside: " + ec.message());
    }
    return target;
  }

  void Backup(double wallSeconds) {
    const fs::path folder = path.parent_path() / "backup";
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = folder / BackupName(wallSeconds);
    if (!fs::exists(file, ec)) WriteBackup(file);
    Prune(folder);
  }

  // Written under a temporary name first, so that a run killed halfway does
  // not leave a broken file standing in for the day's backup.
  void WriteBackup(const fs::path& file) {
    const fs::path temp = WithSuffix(file, ".tmp");
    std::error_code ec;
    fs::remove(temp, ec);
    std::string problem;
    {
      sqlite3* raw = nullptr;
      sqlite3_open_v2(temp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
      DbPtr dest(raw);
      sqlite3_backup* copy = dest ? sqlite3_backup_init(dest.get(), "main", db.get(), "main") : nullptr;
      if (!copy) {
        problem = ErrorText(dest.get());
      } else {
        const int rc = sqlite3_backup_step(copy, -1);
        sqlite3_backup_finish(copy);
        if (rc != SQLITE_DONE) problem = ErrorText(dest.get());
      }
    }
    if (problem.empty()) fs::rename(temp, file, ec);
    if (!problem.empty() || ec) {
      log.Warning("Could not write the save backup " + file.string() + ": " + (ec ? ec.message() : problem));
      fs::remove(temp, ec);
    }
  }

  void Prune(const fs::path& folder) {
    std::vector<fs::path> days;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
      if (entry.is_regular_file(ec) && IsBackupName(entry.path().filename().string())) days.push_back(entry.path());
    if (days.size() <= kBackupDays) return;
    // The names sort by day.
    std::sort(days.begin(), days.end());
    for (std::size_t i = 0; i + kBackupDays < days.size(); ++i) fs::remove(days[i], ec);
  }

  // One autocommitted statement. The memory copy changes only after the
  // database took the write, so the two never disagree.
  void Run(sqlite3_stmt* stmt, std::string_view action, std::string_view key) {
    const int rc = sqlite3_step(stmt);
    std::string error = rc == SQLITE_DONE ? std::string() : ErrorText(db.get());
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE)
      Fail("Save store could not " + std::string(action) + " '" + std::string(key) + "': " + error);
  }

  void BindKey(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text64(stmt, 1, TextPtr(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  }

  void Store(std::string_view key, PrefValue value) {
    BindKey(upsert.get(), key);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      sqlite3_bind_int(upsert.get(), 2, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      sqlite3_bind_double(upsert.get(), 2, static_cast<double>(*f));
    } else {
      const auto& s = std::get<std::string>(value);
      sqlite3_bind_text64(upsert.get(), 2, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    Run(upsert.get(), "write", key);
    if (auto it = values.find(key); it != values.end())
      it->second = std::move(value);
    else
      values.emplace(std::string(key), std::move(value));
  }
};

PrefStore::PrefStore(std::filesystem::path dir, Logger& log, double wallSeconds)
    : path_(dir / "save.db"), impl_(std::make_unique<Impl>(path_, log)) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  const std::string damage = impl_->Open();
  if (!damage.empty()) {
    const fs::path aside = impl_->MoveAside(wallSeconds);
    log.Error("Save store " + path_.string() + " is damaged (" + damage + "); moved it aside as " +
              aside.string() + " and started a new one");
    const std::string again = impl_->Open();
    if (!again.empty()) impl_->Fail("Save store " + path_.string() + " could not be started: " + again);
  }
  if (!impl_->values.empty()) impl_->Backup(wallSeconds);
}

PrefStore::~PrefStore() = default;

bool PrefStore::HasKey(std::string_view key) const { return impl_->values.find(key) != impl_->values.end(); }

std::optional<PrefValue> PrefStore::Get(std::string_view key) const {
  const auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return std::nullopt;
  return it->second;
}

std::int32_t PrefStore::GetInt(std::string_view key, std::int32_t def) const {
  const auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return def;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : def;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
  const auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return def;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
  const auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return std::string(def);
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(def);
}

void PrefStore::SetInt(std::string_view key, std::int32_t value) { impl_->Store(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { impl_->Store(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) { impl_->Store(key, std::string(value)); }

void PrefStore::DeleteKey(std::string_view key) {
  impl_->BindKey(impl_->remove.get(), key);
  impl_->Run(impl_->remove.get(), "delete", key);
  if (auto it = impl_->values.find(key); it != impl_->values.end()) impl_->values.erase(it);
}

void PrefStore::DeleteAll() {
  impl_->Run(impl_->removeAll.get(), "delete", "every key");
  impl_->values.clear();
}

void PrefStore::SaveAll() {
  // Every write is already committed to the journal; a checkpoint that cannot
  // run now loses nothing, so it is reported and the game goes on.
  const int rc = sqlite3_wal_checkpoint_v2(impl_->db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) impl_->log.Error("Save store checkpoint failed: " + impl_->ErrorText(impl_->db.get()));
}

}  // namespace engine
