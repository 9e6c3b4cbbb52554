#pragma once
// The key-value preference store: text keys holding an integer, a float or a
// text. One SQLite table in WAL mode; every write is its own commit, so a
// killed process loses nothing it wrote. Reads come from an in-memory copy
// loaded at open.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Logger;

using PrefValue = std::variant<std::int32_t, float, std::string>;

class PrefStore {
 public:
  // Opens (or creates) `dir`/save.db. A file that cannot be opened or fails
  // its integrity check is moved aside as save.db.corrupt-<UTC stamp> with an
  // error log, and a new store is started: a damaged save is never
  // overwritten. `wallSeconds` (UTC) names the day of the rolling backup.
  PrefStore(std::filesystem::path dir, Logger& log, double wallSeconds);
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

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
  // Checkpoints the journal into the database file.
  void SaveAll();

  const std::filesystem::path& Path() const { return path_; }

 private:
  struct Impl;
  std::filesystem::path path_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
