#include "game/data/D2TableMgr.h"

#include <algorithm>

#include "game/core/NetFormat.h"

namespace game {

namespace {

// The runtime's wording for a second row under a key already filed; the game
// has always shown that text in front of the table and key.
constexpr std::string_view kDuplicateKey = "An item with the same key has already been added.";

// Length of the white-space character at the front of `s`, 0 when none.
std::size_t WhiteAtFront(std::string_view s) {
  if (s.empty()) return 0;
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  if (s.size() >= 2 && c == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;  // U+0085, U+00A0
  if (s.size() < 3) return 0;
  const unsigned char c1 = b(1), c2 = b(2);
  if (c == 0xE1 && c1 == 0x9A && c2 == 0x80) return 3;  // U+1680
  if (c == 0xE2 && c1 == 0x80) {
    const bool enSpaces = c2 >= 0x80 && c2 <= 0x8A;        // U+2000-200A
    const bool separators = c2 == 0xA8 || c2 == 0xA9;      // U+2028, U+2029
    if (enSpaces || separators || c2 == 0xAF) return 3;    // U+202F
  }
  if (c == 0xE2 && c1 == 0x81 && c2 == 0x9F) return 3;  // U+205F
  if (c == 0xE3 && c1 == 0x80 && c2 == 0x80) return 3;  // U+3000
  return 0;
}

// Length of the white-space character at the back of `s`, 0 when none.
std::size_t WhiteAtBack(std::string_view s) {
  // Every wide space ends in a continuation byte; most cells end in ASCII.
  if (!s.empty() && static_cast<unsigned char>(s.back()) < 0x80) return WhiteAtFront(s.substr(s.size() - 1));
  for (std::size_t n = 1; n <= 3 && n <= s.size(); ++n) {
    if (WhiteAtFront(s.substr(s.size() - n)) == n) return n;
  }
  return 0;
}

// Splits at `sep` into `pieces` (emptied first, its room kept for the next
// line). Every piece is kept, empty ones too.
void SplitInto(std::string_view text, char sep, std::vector<std::string_view>& pieces) {
  pieces.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(sep, start);
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

std::string_view TableTrim(std::string_view text) {
  for (std::size_t n; (n = WhiteAtFront(text)) != 0;) text.remove_prefix(n);
  for (std::size_t n; (n = WhiteAtBack(text)) != 0;) text.remove_suffix(n);
  return text;
}

TableRows D2TableMgr::LoadTable(const TextAsset* tableText, int fieldLine, int contentLine) {
  if (!tableText) return {};
  return LoadTableByText(tableText->name, tableText->text, fieldLine, contentLine);
}

TableRows D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                      int contentLine) {
  TableRows rows;
  std::vector<std::string> columns;
  std::vector<std::string_view> cells;  // one line's, reused for every line
  // Lines are counted without the empty ones, so a blank line between rows
  // moves no number.
  std::size_t n = 0;
  for (std::size_t start = 0; start <= tableText.size();) {
    const std::size_t end = std::min(tableText.find('\n', start), tableText.size());
    const std::string_view piece = tableText.substr(start, end - start);
    start = end + 1;
    if (piece.empty()) continue;
    ++n;
    if (TableTrim(piece).empty()) continue;  // still counted: numbering stays put
    if (n == static_cast<std::size_t>(fieldLine)) {
      SplitInto(piece, '\t', cells);
      columns.clear();
      for (std::string_view cell : cells) columns.emplace_back(TableTrim(cell));
      continue;
    }
    if (contentLine < 0 || n < static_cast<std::size_t>(contentLine)) continue;
    if (columns.empty()) {
      Log::Error("ParseTable fieldCnt null(fieldLine: {}), name: {}", fieldLine, tableName);
      return rows;
    }
    SplitInto(piece, '\t', cells);
    if (cells.size() <= 1 && cells.size() < columns.size()) {
      Log::Error("这是一个空行,表:{} , 行:{}", tableName, n);
      continue;
    }
    std::string key(cells[0]);
    if (rows.Contains(key)) {
      Log::Error("{} {} : 键:{} , 行:{}", kDuplicateKey, tableName, key, n);
      continue;
    }
    TableRow row;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      // A column name written twice keeps the later column's cell.
      const std::string_view cell = c < cells.size() ? TableTrim(cells[c]) : std::string_view();
      row.insert_or_assign(columns[c], std::string(cell));
    }
    rows.Insert(std::move(key), std::move(row));
  }
  return rows;
}

namespace table_detail {

bool ConvertKey(const std::string* text, std::int32_t& key, std::string& /*failure*/) {
  key = 0;
  if (!text) return true;
  const std::optional<std::int64_t> value = netfmt::ParseInt64(*text);
  if (value && *value >= INT32_MIN && *value <= INT32_MAX) key = static_cast<std::int32_t>(*value);
  return true;
}

bool ConvertKey(const std::string* text, std::string& key, std::string& failure) {
  if (!text) {
    failure = "Value cannot be null.";
    return false;
  }
  key = *text;
  return true;
}

bool ParseEnumNumber(std::string_view text, std::int32_t& value) {
  const std::optional<std::int64_t> parsed = netfmt::ParseInt64(text);
  if (!parsed || *parsed < INT32_MIN || *parsed > INT32_MAX) return false;
  value = static_cast<std::int32_t>(*parsed);
  return true;
}

}  // namespace table_detail

}  // namespace game
