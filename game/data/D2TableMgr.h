#pragma once
// The reference tables' text format and the step from text to records.
//
// A table is tab-separated text: line 1 is a free comment, line 2 names the
// columns, every later line is a row keyed by its first cell. The reader keeps
// going past every problem (logging it), because a bad row in one table must
// never stop the game from starting.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/core/LocalAssetMgr.h"
#include "game/core/Log.h"
#include "game/data/Enums.h"

namespace game {

// One row: column name to cell text (trimmed; "" for a cell the line lacks).
using TableRow = std::map<std::string, std::string, std::less<>>;

// A map that remembers the order its keys were first added in, since every
// table is walked in the order its rows were written.
template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;

  // Adds the entry unless the key is there already (then nothing changes).
  bool Insert(K key, V value) {
    if (!index_.try_emplace(key, entries_.size()).second) return false;
    entries_.emplace_back(std::move(key), std::move(value));
    return true;
  }
  // Replaces the value of an existing key where it stands, else appends.
  void Set(K key, V value) {
    if (auto it = index_.find(key); it != index_.end()) {
      entries_[it->second].second = std::move(value);
      return;
    }
    Insert(std::move(key), std::move(value));
  }

  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool Contains(const K& key) const { return index_.contains(key); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void Clear() {
    entries_.clear();
    index_.clear();
  }
  const Entry& At(std::size_t i) const { return entries_.at(i); }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  const Entry* data() const { return entries_.data(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<K, std::size_t> index_;
};

// The reader's result: row key (the first cell, untrimmed) to row, in table order.
using TableRows = OrderedMap<std::string, TableRow>;

// The records of one type by key, in table order. Each record is made once by
// the loader and handed out by const reference or pointer; the table owns it.
template <class K, class T>
class RefTable {
  using Entries = OrderedMap<K, std::unique_ptr<T>>;

 public:
  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::pair<const K&, const T&>;
    using reference = value_type;
    using pointer = void;
    using difference_type = std::ptrdiff_t;
    const_iterator() = default;
    explicit const_iterator(typename Entries::Entry const* at) : at_(at) {}
    value_type operator*() const { return {at_->first, *at_->second}; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++at_;
      return old;
    }
    friend bool operator==(const_iterator a, const_iterator b) { return a.at_ == b.at_; }

   private:
    typename Entries::Entry const* at_ = nullptr;
  };

  // The record filed under `key`, or nullptr. No log: GetRef on the record
  // type is the lookup that reports a miss.
  const T* Find(const K& key) const {
    const std::unique_ptr<T>* found = entries_.Find(key);
    return found ? found->get() : nullptr;
  }
  bool Contains(const K& key) const { return entries_.Contains(key); }
  // An equal key replaces the earlier record in its place: later rows win.
  void Set(K key, std::unique_ptr<T> record) { entries_.Set(std::move(key), std::move(record)); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void Clear() { entries_.Clear(); }
  // The i-th record in table order.
  const T& At(std::size_t i) const { return *entries_.At(i).second; }
  const K& KeyAt(std::size_t i) const { return entries_.At(i).first; }

  const_iterator begin() const { return const_iterator(entries_.data()); }
  const_iterator end() const { return const_iterator(entries_.data() + entries_.size()); }

 private:
  Entries entries_;
};

// A record type's table asset name: its type name without the "Ref" in front,
// in lower case ("RefCEOSkill" is "ceoskill").
template <class T>
std::string RefAssetName() {
  std::string name(T::kTypeName.substr(3));
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

namespace table_detail {
// How a key cell becomes a table key. Integers: a decimal number, 0 when the
// cell is missing or does not read as one. Texts: the cell itself (a missing
// key column is a failure). Enumerations: the value named, or a failure.
bool ConvertKey(const std::string* text, std::int32_t& key, std::string& failure);
bool ConvertKey(const std::string* text, std::string& key, std::string& failure);
bool ParseEnumNumber(std::string_view text, std::int32_t& value);

template <class E>
  requires std::is_enum_v<E>
bool ConvertKey(const std::string* text, E& key, std::string& failure) {
  if (!text) {
    failure = "Value cannot be null.";
    return false;
  }
  if (auto named = EnumParse<E>(*text)) {
    key = *named;
    return true;
  }
  std::int32_t number = 0;
  if (ParseEnumNumber(*text, number)) {
    key = static_cast<E>(number);
    return true;
  }
  failure = "Requested value '" + *text + "' was not found.";
  return false;
}
}  // namespace table_detail

class D2TableMgr {
 public:
  // The rows of a text asset; none when there is no asset.
  static TableRows LoadTable(const TextAsset* tableText, int fieldLine, int contentLine);
  // The reader: column names from line `fieldLine`, rows from `contentLine`
  // on, lines counted after dropping empty ones. Every problem is logged and
  // reading goes on.
  static TableRows LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                   int contentLine);

  // Files every row of `tableInfo` into `table` as a record. A row that fails
  // is logged and left out. Always true: nothing in a table stops the load.
  template <class TKey, class TValue>
  static bool LoadByTable(RefTable<TKey, TValue>& table, const TableRows& tableInfo) {
    const std::string name = RefAssetName<TValue>();
    // Counts rows handed over, not text lines: the error names the row's
    // place among the rows from 3 on.
    std::int32_t line = 3;
    for (const auto& [rowKey, row] : tableInfo) {
      std::string failure;
      if (!LoadGenericLineBySelf(table, row, line, failure)) {
        Log::Error(failure);
        Log::Error("{}表第{}行解析错误 字段填写错误或是枚举不存在或是存在空行", name, line);
      }
      ++line;
    }
    Log::Info("LoadTable:<{}> end !!! cnt:{}", name, table.size());
    return true;
  }

  // Builds one record from `row` and files it under its key column's value,
  // replacing an earlier record with an equal key. False (with `failure`
  // telling why) when the key cannot be made.
  template <class TKey, class TValue>
  static bool LoadGenericLineBySelf(RefTable<TKey, TValue>& table, const TableRow& row, std::int32_t line,
                                    std::string& failure) {
    auto record = std::make_unique<TValue>();
    const auto cell = row.find(record->GetFirstKeyName());
    TKey key{};
    if (!table_detail::ConvertKey(cell == row.end() ? nullptr : &cell->second, key, failure)) return false;
    record->LoadByLine(row, line);
    record->ClearData();
    table.Set(std::move(key), std::move(record));
    return true;
  }
};

// Trims the white space .NET's String.Trim removes (ASCII controls 9-13,
// blank, and the Unicode spaces, in UTF-8), so cells written with a
// full-width space read the same as the game always read them.
std::string_view TableTrim(std::string_view text);

}  // namespace game
