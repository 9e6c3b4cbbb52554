#include "engine/store/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/WalCheck.h"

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
using Values = PrefRows;

constexpr int kBackupDays = 3;
// Another copy that holds the save keeps it for as long as it runs: waiting
// longer than a quitting copy needs to let go would only look like a hang.
constexpr int kBusyMillis = 250;

// ---------------------------------------------------------------- names

struct UtcParts {
  int year, month, day, hour, minute, second;
};

UtcParts ToUtc(double wallSeconds) {
  using namespace std::chrono;
  // Whole seconds within what the calendar types hold, so that neither the
  // cast nor the date arithmetic can overflow on a wild clock.
  constexpr double kLimit = 2.5e11;  // about the year 9900
  const double whole = std::isfinite(wallSeconds) ? std::clamp(std::floor(wallSeconds), -kLimit, kLimit) : 0.0;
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
  char text[48];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

std::string BackupName(double wallSeconds) {
  const UtcParts t = ToUtc(wallSeconds);
  char text[48];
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

// "YYYY-MM-DD" of a backup's name.
std::string BackupDay(const fs::path& file) { return file.filename().string().substr(5, 10); }

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path out = file;
  out += std::string(suffix);
  return out;
}

constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

void RemoveWithCompanions(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  for (std::string_view c : kCompanions) fs::remove(WithSuffix(file, c), ec);
}

// SQLite binds a null pointer as NULL, so an empty view must still point somewhere.
const char* TextPtr(std::string_view text) { return text.data() ? text.data() : ""; }

std::string ErrorText(sqlite3* handle) { return handle ? sqlite3_errmsg(handle) : "out of memory"; }

// ---------------------------------------------------------------- values

// Floats compare by bit pattern, so that -0 over 0 and a NaN over itself are
// told apart and never skipped wrongly.
bool Same(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<float>(&a)) return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

bool Same(const std::optional<PrefValue>& a, const std::optional<PrefValue>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || Same(*a, *b);
}

// A row as SQLite holds it. A float is kept widened; a NaN float reads back
// as NULL, SQLite's own way of storing one.
struct Cell {
  char tag;  // 'i' integer, 'f' float, 't' text, 'b' blob, 'n' NULL
  std::int64_t integer = 0;
  double real = 0.0;
  std::string_view bytes;

  static Cell Int(std::int64_t v) { return {'i', v, 0.0, {}}; }
  static Cell Real(double v) { return {'f', 0, v, {}}; }
  static Cell Null() { return {'n', 0, 0.0, {}}; }
  static Cell Bytes(char tag, std::string_view v) { return {tag, 0, 0.0, v}; }
};

Cell CellOf(const PrefValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return Cell::Int(*i);
  if (const auto* f = std::get_if<float>(&value)) return std::isnan(*f) ? Cell::Null() : Cell::Real(*f);
  return Cell::Bytes('t', std::get<std::string>(value));
}

Cell CellAt(sqlite3_stmt* stmt, int col) {
  switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER: return Cell::Int(sqlite3_column_int64(stmt, col));
    case SQLITE_FLOAT: return Cell::Real(sqlite3_column_double(stmt, col));
    case SQLITE_NULL: return Cell::Null();
    default: {
      const bool text = sqlite3_column_type(stmt, col) == SQLITE_TEXT;
      const void* data = text ? static_cast<const void*>(sqlite3_column_text(stmt, col)) : sqlite3_column_blob(stmt, col);
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, col));
      return Cell::Bytes(text ? 't' : 'b', std::string_view(data ? static_cast<const char*>(data) : "", size));
    }
  }
}

void PutLittle64(unsigned char* out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>(v >> (8 * i));
}

// CRC-32 of the key and the value as stored, type included, so that a flipped
// bit anywhere in a row (a key, a type, a digit) fails the check.
std::int64_t RowSum(std::string_view key, const Cell& cell) {
  unsigned char head[9];
  PutLittle64(head, key.size());
  head[8] = static_cast<unsigned char>(cell.tag);
  uLong crc = crc32_z(0L, Z_NULL, 0);
  crc = crc32_z(crc, head, sizeof head);
  crc = crc32_z(crc, reinterpret_cast<const Bytef*>(TextPtr(key)), key.size());
  unsigned char number[8];
  switch (cell.tag) {
    case 'i': PutLittle64(number, static_cast<std::uint64_t>(cell.integer)); crc = crc32_z(crc, number, 8); break;
    case 'f': PutLittle64(number, std::bit_cast<std::uint64_t>(cell.real)); crc = crc32_z(crc, number, 8); break;
    case 't':
    case 'b': crc = crc32_z(crc, reinterpret_cast<const Bytef*>(TextPtr(cell.bytes)), cell.bytes.size()); break;
    default: break;
  }
  return static_cast<std::int64_t>(crc);
}

std::optional<PrefValue> ValueOf(const Cell& cell) {
  switch (cell.tag) {
    case 'i': return static_cast<std::int32_t>(cell.integer);
    case 'f': return static_cast<float>(cell.real);
    case 't':
    case 'b': return std::string(cell.bytes);
    default: return std::nullopt;
  }
}

// ---------------------------------------------------------------- SQL

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Runs one statement and keeps its first text cell. Answers SQLITE_OK when it
// ran (whether or not it gave a row), else the error code.
int Query(sqlite3* db, const char* sql, std::string* first = nullptr) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  StmtPtr stmt(raw);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_ROW && first) {
    const auto* text = sqlite3_column_text(stmt.get(), 0);
    *first = text ? reinterpret_cast<const char*>(text) : "";
  }
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

StmtPtr Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(raw);
    return nullptr;
  }
  return StmtPtr(raw);
}

int StepOnce(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

// What a failure to open or read a save means.
enum class Verdict { Ok, Damage, Unusable, Locked };

// Called once the folder and the file have proved writable, so a read-only
// answer comes from the file's own header, not from the system.
Verdict Classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK: return Verdict::Ok;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Verdict::Locked;
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_NOMEM:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
    case SQLITE_NOLFS: return Verdict::Unusable;
    default: return Verdict::Damage;  // NOTADB, CORRUPT, FORMAT, READONLY, ERROR ("unsupported file format")
  }
}

// The columns of the prefs table: none when there is no table yet.
std::vector<std::string> PrefsColumns(sqlite3* db, int& rc) {
  std::vector<std::string> names;
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs')", -1, &raw, nullptr);
  StmtPtr stmt(raw);
  if (rc != SQLITE_OK) return names;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(stmt.get(), 0);
    names.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
  return names;
}

struct Check {
  Verdict verdict = Verdict::Ok;
  std::string why;
  static Check Fail(int rc, std::string why) { return {Classify(rc), std::move(why)}; }
  static Check Damage(std::string why) { return {Verdict::Damage, std::move(why)}; }
  bool ok() const { return verdict == Verdict::Ok; }
};

// Checks the file's structure and every row. `legacy`: a save from before
// checksums, whose rows are trusted as they are.
Check ReadRows(sqlite3* db, bool legacy, Values& out) {
  std::string verdict;
  if (const int rc = Query(db, "PRAGMA integrity_check", &verdict); rc != SQLITE_OK)
    return Check::Fail(rc, "integrity check: " + ErrorText(db));
  if (verdict != "ok") return Check::Damage("integrity check: " + verdict);
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, legacy ? "SELECT key, value FROM prefs" : "SELECT key, value, sum FROM prefs", -1,
                              &raw, nullptr);
  StmtPtr stmt(raw);
  if (rc != SQLITE_OK) return Check::Fail(rc, "load: " + ErrorText(db));
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    const Cell keyCell = CellAt(stmt.get(), 0);
    const Cell cell = CellAt(stmt.get(), 1);
    if (!legacy && (sqlite3_column_type(stmt.get(), 2) != SQLITE_INTEGER ||
                    sqlite3_column_int64(stmt.get(), 2) != RowSum(keyCell.bytes, cell)))
      return Check::Damage("the value of '" + std::string(keyCell.bytes) + "' fails its checksum");
    if (auto value = ValueOf(cell)) out.insert_or_assign(std::string(keyCell.bytes), std::move(*value));
  }
  if (rc != SQLITE_DONE) return Check::Fail(rc, "load: " + ErrorText(db));
  return {};
}

// A URI that opens `file` as it is: read-only, no locks, no journal.
std::string ImmutableUri(const fs::path& file) {
  std::string uri = "file:";
  for (char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// Whether a backup would open: the checks of a save, on the file as it is.
Check VerifyBackup(const fs::path& file) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(ImmutableUri(file).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  DbPtr db(raw);
  if (rc != SQLITE_OK) return Check::Damage("cannot open: " + ErrorText(raw));
  int crc = SQLITE_OK;
  const std::vector<std::string> columns = PrefsColumns(db.get(), crc);
  if (crc != SQLITE_OK) return Check::Damage(ErrorText(db.get()));
  if (columns.empty()) return Check::Damage("it holds no values");
  Values values;
  Check check = ReadRows(db.get(), std::find(columns.begin(), columns.end(), "sum") == columns.end(), values);
  if (check.ok() && values.empty()) return Check::Damage("it holds no values");
  // Any failure of a backup only means it cannot serve.
  if (!check.ok()) check.verdict = Verdict::Damage;
  return check;
}

// Why the save folder or the save file cannot be used at all, or nothing.
// None of this is damage: a file we may not write is left where it is.
std::string LocationProblem(const fs::path& dir, const fs::path& file) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  const fs::file_status st = fs::status(dir, ec);
  if (!fs::is_directory(st)) {
    if (fs::is_symlink(fs::symlink_status(dir, ec))) return "the save folder " + dir.string() + " is a link to nothing";
    if (fs::exists(st)) return "the save folder " + dir.string() + " is not a folder";
    return "the save folder " + dir.string() + " cannot be made: " + (ec ? ec.message() : "unknown error");
  }
  // Writing one byte finds a read-only or full disk before SQLite does, so
  // that its answers later can only mean the file itself.
  const fs::path probe = dir / (".cubeworks-probe-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return "the save folder " + dir.string() + " cannot be written: " + std::strerror(errno);
  const bool wrote = ::write(fd, "x", 1) == 1;
  const int writeErr = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  if (!wrote) return "the save folder " + dir.string() + " cannot be written: " + std::strerror(writeErr);

  if (fs::is_symlink(fs::symlink_status(file, ec)) && !fs::exists(fs::status(file, ec)))
    return "the save " + file.string() + " is a link to nothing";
  for (const fs::path& f : {file, WithSuffix(file, "-wal")}) {
    if (!fs::is_regular_file(fs::status(f, ec))) continue;
    const int rw = ::open(f.c_str(), O_RDWR | O_CLOEXEC);
    if (rw < 0) return "the save " + f.string() + " cannot be opened for writing: " + std::strerror(errno);
    ::close(rw);
  }
  return {};
}

}  // namespace

// ---------------------------------------------------------------- the store

struct PrefStore::Impl {
  Impl(fs::path file, Logger& logger) : path(std::move(file)), log(logger) {}
  ~Impl() { Close(); }

  fs::path path;
  Logger& log;
  StoreStatus status;
  DbPtr db;  // declared before the statements, so they are finalized first
  StmtPtr upsert, remove, begin, commit, rollback;
  Values values;
  // Keys changed since the last commit, each with the value the database
  // holds for it (none: absent) and whether every change to it since was
  // progress, which may wait for the next commit.
  struct Change {
    std::optional<PrefValue> before;
    bool progress;
  };
  std::map<std::string, Change, std::less<>> pending;
  int progressDepth = 0;  // open ProgressScopes
  std::function<void()> beforeCommit;
  bool inBeforeCommit = false;
  bool failing = false;
  std::uint64_t commits = 0;
  std::uint64_t sinceCheckpoint = 0;

  void Close() {
    upsert.reset();
    remove.reset();
    begin.reset();
    commit.reset();
    rollback.reset();
    db.reset();
  }

  // A new, empty save, made under another name and moved into place whole, so
  // that an empty save.db is never ours and always means damage.
  Check Create() {
    const fs::path temp = WithSuffix(path, ".new");
    RemoveWithCompanions(temp);
    {
      sqlite3* raw = nullptr;
      int rc = sqlite3_open_v2(temp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
      DbPtr fresh(raw);
      if (rc == SQLITE_OK) rc = Exec(fresh.get(), "PRAGMA journal_mode=WAL");
      if (rc == SQLITE_OK)
        rc = Exec(fresh.get(),
                  "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value, sum INTEGER) WITHOUT ROWID");
      if (rc == SQLITE_OK) rc = sqlite3_wal_checkpoint_v2(fresh.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
      if (rc != SQLITE_OK) {
        Check fail{Verdict::Unusable, "cannot create it: " + ErrorText(fresh.get())};
        fresh.reset();
        RemoveWithCompanions(temp);
        return fail;
      }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
      RemoveWithCompanions(temp);
      return {Verdict::Unusable, "cannot create it: " + ec.message()};
    }
    return {};
  }

  Check Fail(int rc, const std::string& during) { return Check::Fail(rc, during + ": " + ErrorText(db.get())); }

  // Opens the save, takes it for this process alone and checks it before a
  // byte of it is written. On any failure the files are as they were.
  Check Open() {
    values.clear();
    std::error_code ec;
    if (!Exists(path)) {
      if (Check made = Create(); !made.ok()) return made;
    } else if (!fs::is_regular_file(fs::status(path, ec))) {
      return Check::Damage("it is not a file");
    } else if (fs::file_size(path, ec) == 0 && !ec && CheckWal(WithSuffix(path, "-wal")).committedFrames == 0) {
      // (A first run killed before its first checkpoint leaves an empty file
      // beside a journal that holds the whole save.)
      return Check::Damage("the file is empty");
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) return Fail(rc, "cannot open");
    // Until the file has passed its checks, closing must not fold a journal
    // into it: the damaged bytes stay as they are.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.get(), kBusyMillis);
    // Exclusive before the first read: the journal index lives in this
    // process's memory, and the lock holds until the store closes.
    if ((rc = Exec(db.get(), "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return Fail(rc, "locking");
    if ((rc = Exec(db.get(), "BEGIN EXCLUSIVE")) != SQLITE_OK) return Fail(rc, "cannot take the save");
    if ((rc = Exec(db.get(), "COMMIT")) != SQLITE_OK) return Fail(rc, "cannot take the save");
    // The journal is ours now; read it before SQLite trusts it.
    if (const WalVerdict wal = CheckWal(WithSuffix(path, "-wal")); wal.damaged) return Check::Damage(wal.why);
    if (sqlite3_db_readonly(db.get(), "main") == 1) return Check::Damage("its header makes it read-only");

    const std::vector<std::string> columns = PrefsColumns(db.get(), rc);
    if (rc != SQLITE_OK) return Fail(rc, "schema");
    const bool legacy = !columns.empty() && std::find(columns.begin(), columns.end(), "sum") == columns.end();
    if (Check read = ReadRows(db.get(), legacy, values); !read.ok()) return read;

    std::string mode;
    if ((rc = Query(db.get(), "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return Fail(rc, "journal mode");
    if (mode != "wal") return {Verdict::Unusable, "it refused the write-ahead journal (" + mode + ")"};
    // In WAL mode NORMAL syncs at checkpoints only: a killed process still
    // loses nothing it committed, and a commit costs no sync. Checkpoints
    // come at frame ends, never in the middle of a commit.
    if ((rc = Exec(db.get(), "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0")) != SQLITE_OK)
      return Fail(rc, "settings");
    if (columns.empty() &&
        (rc = Exec(db.get(), "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value, sum INTEGER) WITHOUT ROWID")) !=
            SQLITE_OK)
      return Fail(rc, "schema");

    remove = Prepare(db.get(), "DELETE FROM prefs WHERE key = ?1");
    begin = Prepare(db.get(), "BEGIN");
    commit = Prepare(db.get(), "COMMIT");
    rollback = Prepare(db.get(), "ROLLBACK");
    if (!remove || !begin || !commit || !rollback) return Fail(SQLITE_CANTOPEN, "statements");
    if (legacy && (rc = Exec(db.get(), "BEGIN")) != SQLITE_OK) return Fail(rc, "upgrade");
    if (legacy && (rc = Exec(db.get(), "ALTER TABLE prefs ADD COLUMN sum INTEGER")) != SQLITE_OK) {
      Exec(db.get(), "ROLLBACK");
      return Fail(rc, "upgrade");
    }
    upsert = Prepare(db.get(),
                     "INSERT INTO prefs(key, value, sum) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET value = ?2, sum = ?3");
    if (legacy) {
      // Rows from before checksums are trusted this once and given one, in
      // the same transaction as the new column: no run ever sees one without
      // the other.
      bool ok = upsert != nullptr;
      for (auto it = values.begin(); ok && it != values.end(); ++it) ok = Bind(it->first, it->second);
      rc = ok ? Exec(db.get(), "COMMIT") : SQLITE_IOERR;
      if (rc != SQLITE_OK) {
        Check fail = Fail(rc, "upgrade");
        Exec(db.get(), "ROLLBACK");
        return fail;
      }
      log.Info("Save store " + path.string() + ": gave " + std::to_string(values.size()) +
               " values from before checksums one");
    }
    if (!upsert) return Fail(SQLITE_CANTOPEN, "statements");
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // A journal left by a killed run is folded in now, so the session starts
    // with an empty one.
    Checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
    return {};
  }

  bool Bind(std::string_view key, const PrefValue& value) {
    const Cell cell = CellOf(value);
    sqlite3_stmt* s = upsert.get();
    sqlite3_bind_text64(s, 1, TextPtr(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    switch (cell.tag) {
      case 'i': sqlite3_bind_int64(s, 2, cell.integer); break;
      case 'f': sqlite3_bind_double(s, 2, cell.real); break;
      case 't': sqlite3_bind_text64(s, 2, TextPtr(cell.bytes), cell.bytes.size(), SQLITE_STATIC, SQLITE_UTF8); break;
      default: sqlite3_bind_null(s, 2); break;
    }
    sqlite3_bind_int64(s, 3, RowSum(key, cell));
    return StepOnce(s) == SQLITE_OK;
  }

  // One transaction of every pending change; false (and rolled back) when
  // the database refused any part of it.
  bool WritePending() {
    if (StepOnce(begin.get()) != SQLITE_OK) return false;
    bool ok = true;
    for (const auto& [key, change] : pending) {
      const auto it = values.find(key);
      if (it == values.end()) {
        sqlite3_bind_text64(remove.get(), 1, TextPtr(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        ok = StepOnce(remove.get()) == SQLITE_OK;
      } else {
        ok = Bind(key, it->second);
      }
      if (!ok) break;
    }
    if (ok) ok = StepOnce(commit.get()) == SQLITE_OK;
    if (!ok) {
      last = ErrorText(db.get());
      if (!sqlite3_get_autocommit(db.get())) StepOnce(rollback.get());
      return false;
    }
    pending.clear();
    return true;
  }
  std::string last;  // the database's answer to the last failed commit

  // Values changed and changed back within the batch are no change.
  void DropUnchanged() {
    for (auto it = pending.begin(); it != pending.end();) {
      const auto now = values.find(it->first);
      const std::optional<PrefValue> current = now == values.end() ? std::nullopt : std::optional(now->second);
      it = Same(current, it->second.before) ? pending.erase(it) : std::next(it);
    }
  }

  enum class Take { AnyChange, ProgressToo };
  enum class Hook { Run, Skip };

  void Commit(Take take, Hook hook = Hook::Run) {
    if (!db || pending.empty()) return;
    DropUnchanged();
    const bool due =
        std::any_of(pending.begin(), pending.end(), [](const auto& entry) { return !entry.second.progress; });
    if (!due && (take == Take::AnyChange || pending.empty())) return;
    if (beforeCommit && hook == Hook::Run && !inBeforeCommit) {
      inBeforeCommit = true;
      beforeCommit();
      inBeforeCommit = false;
      DropUnchanged();
    }
    if (!WritePending()) {
      if (!failing)
        log.Error("Saving failed (" + last + "); the game goes on and saves again at the next chance");
      failing = true;
      return;
    }
    if (failing) log.Info("Saving works again");
    failing = false;
    ++commits;
    if (++sinceCheckpoint >= PrefStore::kCheckpointEvery) Checkpoint(SQLITE_CHECKPOINT_RESTART);
  }

  // Every mode syncs the journal, copies it into the save file and syncs
  // that; they differ only in what becomes of the journal file after.
  void Checkpoint(int mode) {
    if (!db) return;
    const int rc = sqlite3_wal_checkpoint_v2(db.get(), nullptr, mode, nullptr, nullptr);
    // Everything is committed to the journal already; a checkpoint that
    // cannot run now loses nothing and is tried again later.
    if (rc != SQLITE_OK) {
      log.Warning("Save store checkpoint failed: " + ErrorText(db.get()));
      return;
    }
    sinceCheckpoint = 0;
  }

  // Notes a change of `key`, whose value before it is `held`.
  void Note(std::string_view key, const std::optional<PrefValue>& held) {
    const bool progress = progressDepth > 0;
    if (const auto found = pending.find(key); found != pending.end())
      found->second.progress = found->second.progress && progress;
    else
      pending.emplace(std::string(key), Change{held, progress});
  }

  void Put(std::string_view key, PrefValue value) {
    const auto it = values.find(key);
    if (it != values.end() && Same(it->second, value)) return;
    Note(key, it == values.end() ? std::nullopt : std::optional(it->second));
    if (it != values.end())
      it->second = std::move(value);
    else
      values.emplace(std::string(key), std::move(value));
  }

  void Erase(std::string_view key) {
    const auto it = values.find(key);
    if (it == values.end()) return;
    Note(key, it->second);
    values.erase(it);
  }

  // ------------------------------------------------------------ start-up

  void Refuse(const std::string& why) {
    Close();
    values.clear();
    status = {StoreStatus::Start::Refused, why};
    log.Error(why);
  }

  // Renames the damaged file and its journal companions to one free
  // save.db.corrupt-<stamp>[-N] name and answers that name.
  std::optional<fs::path> MoveAside(double wallSeconds) {
    const std::string base = path.filename().string() + ".corrupt-" + CorruptStamp(wallSeconds);
    fs::path target = path.parent_path() / base;
    for (int n = 1; Exists(target) || Exists(WithSuffix(target, "-wal")); ++n)
      target = path.parent_path() / (base + "-" + std::to_string(n));
    std::error_code ec;
    if (Exists(path)) fs::rename(path, target, ec);
    if (ec) return std::nullopt;
    for (std::string_view companion : kCompanions) {
      const fs::path from = WithSuffix(path, companion);
      if (!Exists(from)) continue;
      fs::rename(from, WithSuffix(target, companion), ec);
      // A journal left behind would be replayed into the next save.
      if (ec) return std::nullopt;
    }
    return target;
  }

  // Backups, newest first.
  std::vector<fs::path> Backups() const {
    std::vector<fs::path> days;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path.parent_path() / "backup", ec))
      if (entry.is_regular_file(ec) && IsBackupName(entry.path().filename().string())) days.push_back(entry.path());
    // The names sort by day.
    std::sort(days.rbegin(), days.rend());
    return days;
  }

  // Copies the newest backup that passes the checks into place; answers its day.
  std::optional<std::string> RestoreBackup() {
    for (const fs::path& backup : Backups()) {
      if (const Check check = VerifyBackup(backup); !check.ok()) {
        log.Warning("The save backup " + backup.string() + " cannot be used (" + check.why + ")");
        continue;
      }
      const fs::path temp = WithSuffix(path, ".restore");
      RemoveWithCompanions(temp);
      std::error_code ec;
      fs::copy_file(backup, temp, ec);
      if (!ec) fs::rename(temp, path, ec);
      if (!ec) return BackupDay(backup);
      log.Warning("The save backup " + backup.string() + " could not be copied: " + ec.message());
      RemoveWithCompanions(temp);
    }
    return std::nullopt;
  }

  void Start(const fs::path& dir, double wallSeconds) {
    if (const std::string problem = LocationProblem(dir, path); !problem.empty())
      return Refuse("Cannot start: " + problem);
    Check opened = Open();
    if (opened.verdict == Verdict::Damage) {
      Close();
      values.clear();
      pending.clear();
      const auto aside = MoveAside(wallSeconds);
      if (!aside) return Refuse("Cannot start: the save " + path.string() + " is damaged and cannot be moved aside");
      log.Error("Save store " + path.string() + " is damaged (" + opened.why + "); moved it aside as " +
                aside->string());
      const std::optional<std::string> day = RestoreBackup();
      opened = Open();
      if (opened.ok()) {
        status = day ? StoreStatus{StoreStatus::Start::Restored,
                                   "Your save was damaged; the backup of " + *day + " was restored"}
                     : StoreStatus{StoreStatus::Start::StartedOver,
                                   "Your save was damaged and no backup of it was good; a new game starts"};
        log.Warning(status.notice);
      }
    }
    switch (opened.verdict) {
      case Verdict::Ok: break;
      case Verdict::Locked: return Refuse("Cannot start: this save is open in another Cubeworks (" + path.string() + ")");
      default: return Refuse("Cannot start: the save " + path.string() + " cannot be used (" + opened.why + ")");
    }
    if (!values.empty()) Backup(wallSeconds);
  }

  void Backup(double wallSeconds) {
    const fs::path folder = path.parent_path() / "backup";
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = folder / BackupName(wallSeconds);
    if (!Exists(file)) {
      if (const std::string problem = WriteBackup(file); !problem.empty())
        log.Warning("Could not write the save backup " + file.string() + ": " + problem);
    }
    Prune();
  }

  // Written under a temporary name first, so that a run killed halfway does
  // not leave a broken file standing in for the backup. Answers what went
  // wrong, or nothing.
  std::string WriteBackup(const fs::path& file) {
    const fs::path temp = WithSuffix(file, ".tmp");
    RemoveWithCompanions(temp);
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
    std::error_code ec;
    if (problem.empty()) fs::rename(temp, file, ec);
    if (problem.empty() && ec) problem = ec.message();
    if (!problem.empty()) RemoveWithCompanions(temp);
    return problem;
  }

  // One transaction that empties the table and writes every row of `rows`.
  bool WriteAll(const PrefRows& rows) {
    if (StepOnce(begin.get()) != SQLITE_OK) return false;
    bool ok = Exec(db.get(), "DELETE FROM prefs") == SQLITE_OK;
    for (auto it = rows.begin(); ok && it != rows.end(); ++it) ok = Bind(it->first, it->second);
    if (ok) ok = StepOnce(commit.get()) == SQLITE_OK;
    if (!ok) {
      last = ErrorText(db.get());
      if (!sqlite3_get_autocommit(db.get())) StepOnce(rollback.get());
    }
    return ok;
  }

  // Keeps the newest kBackupDays backups that pass the checks, and every
  // newer one that does not: a run of bad days never costs the last good one.
  void Prune() {
    const std::vector<fs::path> days = Backups();
    if (days.size() <= kBackupDays) return;
    std::size_t good = 0;
    std::error_code ec;
    for (const fs::path& day : days) {
      if (good >= kBackupDays) {
        fs::remove(day, ec);
      } else if (VerifyBackup(day).ok()) {
        ++good;
      }
    }
  }
};

PrefStore::PrefStore(std::filesystem::path dir, Logger& log, double wallSeconds)
    : path_(dir / "save.db"), impl_(std::make_unique<Impl>(path_, log)) {
  impl_->Start(dir, wallSeconds);
}

// The owner's objects may be gone by now: no hook runs.
PrefStore::~PrefStore() { impl_->Commit(Impl::Take::ProgressToo, Impl::Hook::Skip); }

const StoreStatus& PrefStore::Status() const { return impl_->status; }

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

void PrefStore::SetInt(std::string_view key, std::int32_t value) { impl_->Put(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { impl_->Put(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) { impl_->Put(key, std::string(value)); }
void PrefStore::DeleteKey(std::string_view key) { impl_->Erase(key); }

void PrefStore::DeleteAll() {
  while (!impl_->values.empty()) impl_->Erase(impl_->values.begin()->first);
}

void PrefStore::Commit() { impl_->Commit(Impl::Take::AnyChange); }
void PrefStore::CommitAll() { impl_->Commit(Impl::Take::ProgressToo); }

void PrefStore::SaveAll() {
  impl_->Commit(Impl::Take::ProgressToo);
  // Started over, not truncated: the save file holds everything either way,
  // and the journal's blocks are written over again instead of freed and
  // grown back (one sync and two truncations fewer on every focus loss).
  if (impl_->sinceCheckpoint > 0 && !impl_->failing) impl_->Checkpoint(SQLITE_CHECKPOINT_RESTART);
}

void PrefStore::Abandon() {
  impl_->pending.clear();
  if (impl_->db) sqlite3_db_config(impl_->db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  impl_->Close();
}

void PrefStore::BeforeCommit(std::function<void()> hook) { impl_->beforeCommit = std::move(hook); }

PrefStore::ProgressScope::ProgressScope(PrefStore& store) : store_(store) { ++store_.impl_->progressDepth; }
PrefStore::ProgressScope::~ProgressScope() { --store_.impl_->progressDepth; }

PrefRows PrefStore::Snapshot() const { return impl_->values; }

bool PrefStore::ReplaceAll(const PrefRows& rows, std::string& why) {
  Impl& s = *impl_;
  if (!s.db) {
    why = "the save is not open";
    return false;
  }
  if (!s.WriteAll(rows)) {
    why = s.last;
    return false;
  }
  s.values = rows;
  s.pending.clear();
  s.failing = false;
  ++s.commits;
  ++s.sinceCheckpoint;
  return true;
}

std::optional<fs::path> PrefStore::WriteBackupCopy(std::string_view stem, double wallSeconds, std::string& why) {
  Impl& s = *impl_;
  if (!s.db) {
    why = "the save is not open";
    return std::nullopt;
  }
  s.Commit(Impl::Take::ProgressToo);
  if (s.failing) {
    why = "the save cannot be written (" + s.last + ")";
    return std::nullopt;
  }
  const fs::path folder = s.path.parent_path() / "backup";
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string base = std::string(stem) + "-" + CorruptStamp(wallSeconds);
  fs::path file = folder / (base + ".db");
  for (int n = 2; Exists(file); ++n) file = folder / (base + "-" + std::to_string(n) + ".db");
  why = s.WriteBackup(file);
  if (!why.empty()) return std::nullopt;
  return file;
}

bool PrefStore::SavingFails() const { return impl_->failing; }
std::uint64_t PrefStore::Commits() const { return impl_->commits; }

}  // namespace engine
