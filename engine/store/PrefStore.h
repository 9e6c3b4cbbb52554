#pragma once
// The key-value preference store: text keys holding an integer, a float or a
// text, in one SQLite table in WAL mode that this process alone holds open.
//
// Reads and writes go to an in-memory copy at once; `Commit` writes what
// changed since the last commit as one transaction. The owner commits at the
// end of each frame and of each handler, so the writes of one action (a price
// paid and the level it bought) land together, and a killed process loses at
// most the writes not yet committed. A write of the value already held costs
// nothing. Every row carries a checksum of its key and value, checked at open.
//
// Progress (what grows on its own: coins earned, counts, stamps of the last
// moment of play) is written inside a ProgressScope and does not call for a
// commit of its own: it goes with the next commit that writes anything else,
// or with `CommitAll`. The owner bounds how long it waits. Whatever is
// written, the file always holds the whole state at the end of one commit.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Logger;

using PrefValue = std::variant<std::int32_t, float, std::string>;
// A whole save: every key with its value, in key order.
using PrefRows = std::map<std::string, PrefValue, std::less<>>;

// How the store came up, and what the player is to be told about it.
struct StoreStatus {
  enum class Start {
    Opened,       // the save as it was, or a new one where there was none
    Restored,     // the save was damaged and set aside; a backup took its place
    StartedOver,  // the save was damaged and no backup was good: a new game
    Refused,      // the save folder cannot be used, or another copy holds it
  };
  Start start = Start::Opened;
  // One line for the player; empty when the save opened as it was.
  std::string notice;
};

class PrefStore {
 public:
  // Opens (or creates) `dir`/save.db. A save that is damaged (an empty or
  // foreign file, a failed integrity or checksum check, a damaged journal) is
  // moved aside as save.db.corrupt-<UTC stamp>, bytes untouched, and the
  // newest backup that passes the same checks takes its place. A folder that
  // cannot be used, or a save another running copy holds, is refused: the
  // store then keeps its values in memory only and writes nothing. Nothing
  // here throws; `Status` says what happened. `wallSeconds` (UTC) names the
  // day of the rolling backup.
  PrefStore(std::filesystem::path dir, Logger& log, double wallSeconds);
  // Commits what is pending, as an orderly end does.
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Changed commits between two checkpoints. A checkpoint restarts the
  // journal from its beginning instead of truncating it: writing over the
  // same blocks is cheaper than freeing and growing them again, and its cost
  // grows with the journal, so it stays short (about once a minute and a
  // half of play, and at every focus loss, pause and quit); the journal file
  // keeps at most this many commits' size. Closing the store removes it.
  static constexpr std::uint64_t kCheckpointEvery = 100;

  const StoreStatus& Status() const;

  bool HasKey(std::string_view key) const;
  std::optional<PrefValue> Get(std::string_view key) const;

  // The typed reads answer `def` when the key is absent or holds another type.
  std::int32_t GetInt(std::string_view key, std::int32_t def) const;
  float GetFloat(std::string_view key, float def) const;
  std::string GetString(std::string_view key, std::string_view def) const;

  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the changes since the last commit as one transaction, when any
  // of them is not progress. A commit that fails (a full disk) is rolled back
  // and logged; its changes stay pending and go with the next commit, and
  // the game plays on.
  void Commit();
  // Writes every change since the last commit, progress alone included.
  void CommitAll();

  // While one is open, the writes of the store are progress.
  class ProgressScope {
   public:
    explicit ProgressScope(PrefStore& store);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

   private:
    PrefStore& store_;
  };

  // Runs just before a transaction is written, so that the owner can bring
  // its progress up to date on a commit that happens anyway; what it writes
  // goes with that commit. Not run by the destructor.
  void BeforeCommit(std::function<void()> hook);
  // Commits everything and folds the journal into the save file (focus
  // loss, pause and quit).
  void SaveAll();
  // Drops what is not committed and closes without folding the journal, as a
  // killed process would; the store writes nothing after this.
  void Abandon();

  // Every row as a read sees it now, writes not yet committed included.
  PrefRows Snapshot() const;
  // Makes `rows` the whole save, in one transaction of its own: nothing of
  // the save before stays, and what was pending is dropped with it. When the
  // database refuses (a full disk), nothing changes, in memory or on disk,
  // `why` says what the database answered, and the answer is false.
  bool ReplaceAll(const PrefRows& rows, std::string& why);
  // Commits everything, then writes a copy of the save as
  // backup/<stem>-<UTC stamp>.db (-2, -3... after the stamp when that name is
  // taken), under a temporary name first as the day's backups are. The day
  // rotation never deletes these. The file written, or none and `why`.
  std::optional<std::filesystem::path> WriteBackupCopy(std::string_view stem, double wallSeconds, std::string& why);

  // Whether the last commit failed (its changes still wait).
  bool SavingFails() const;
  // Transactions written since open; each held at least one changed value.
  std::uint64_t Commits() const;

  const std::filesystem::path& Path() const { return path_; }

 private:
  struct Impl;
  std::filesystem::path path_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
