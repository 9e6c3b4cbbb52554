#pragma once
// The base of every table record: typed reads of the row being loaded, each
// logging the table's own wording when a cell is missing or wrong, and the
// per-Game table every record type keeps its records in.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/core/Singleton.h"
#include "game/data/D2TableMgr.h"
#include "game/data/Enums.h"

namespace game {

class RefBase {
 public:
  static constexpr std::string_view kTypeName = "RefBase";

  // The row number the record was read from, for error lines.
  std::int32_t line = 0;

  RefBase() = default;
  virtual ~RefBase() = default;
  // Records are made once by the loader and shared by reference from then on.
  RefBase(const RefBase&) = delete;
  RefBase& operator=(const RefBase&) = delete;

  // The name of the key column.
  virtual std::string_view GetFirstKeyName() const { return "refbase"; }
  // Takes the row to read and its number; record types read their columns
  // after calling this.
  virtual void LoadByLine(const TableRow& value, std::int32_t lineNo);
  // The record type's name, as the error lines quote it.
  virtual std::string_view TypeName() const { return kTypeName; }
  // Forgets the row; the loader calls it after each record.
  void ClearData() { lineValue_ = nullptr; }

  // Cell readers of the current row. A column the row does not have logs the
  // cell error and gives the type's default.
  std::int32_t GetInt(std::string_view key) const;    // decimal only; else 0
  float GetFloat(std::string_view key) const;         // "1,000.5" reads; else 0
  bool GetBool(std::string_view key) const;           // True/False in any case
  std::string GetString(std::string_view key) const;  // the trimmed cell

  // The value the cell names (ignoring case) or its number; an empty cell is
  // the 0 value, an unknown name the 0 value with an error.
  template <class E>
    requires std::is_enum_v<E>
  E GetEnum(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
      LogEnumError(key, EnumTypeName<E>(), "");
      return E{};
    }
    if (cell->empty()) return E{};
    if (auto named = EnumParse<E>(*cell)) return *named;
    std::int32_t number = 0;
    if (table_detail::ParseEnumNumber(*cell, number)) return static_cast<E>(number);
    LogEnumError(key, EnumTypeName<E>(), *cell);
    return E{};
  }

 private:
  // The cell under `key`, or nullptr after logging the cell error.
  const std::string* Cell(std::string_view key) const;
  void LogCellError(std::string_view key, std::string_view text) const;
  static void LogEnumError(std::string_view key, std::string_view typeName, std::string_view text);

  // Only set while LoadByLine runs: the loader owns the row.
  const TableRow* lineValue_ = nullptr;
};

// The table of one record type, held by the current Game: every Game loads
// its own tables and two Games never see each other's records.
template <class TKey, class TValue>
class RefCache : public Singleton<RefCache<TKey, TValue>> {
 public:
  RefTable<TKey, TValue> table;
};

// What every record type shares: its table and the lookup into it.
// `Derived` declares `static constexpr std::string_view kTypeName`.
template <class Derived, class TKey = std::int32_t>
class RefRecord : public RefBase {
 public:
  using KeyType = TKey;

  // The records of this type, in table order.
  static RefTable<TKey, Derived>& cacheMap() { return RefCache<TKey, Derived>::Instance().table; }

  // The record filed under `key`, or nullptr after the error
  // "error <type> key:<key>". Callers cope with no record.
  static const Derived* GetRef(const TKey& key) {
    if (const Derived* found = cacheMap().Find(key)) return found;
    Log::Error("error {} key:{}", Derived::kTypeName, key);
    return nullptr;
  }

  std::string_view TypeName() const override { return Derived::kTypeName; }
};

}  // namespace game
