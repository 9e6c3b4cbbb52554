/*
 * Turns the saved rows into one checksummed line of text and back. Writing builds a JSON array,
 * dumps it once and takes the checksum of exactly those bytes before the header goes in front.
 * Reading cuts the header off word by word, checks the checksum against the untouched rest, and
 * only then parses it and converts row by row. The first failed check ends the read, so the order
 * of the checks decides which SaveTextError the caller gets. No state is kept between calls.
 */
#include "game/core/SaveText.h"

#include <zlib.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <variant>

#include <nlohmann/json.hpp>

namespace game {

namespace {

using Json = nlohmann::json;

std::string ChecksumOf(std::string_view payload) {
  // This first call only fetches zlib's starting value; crc32_z takes a size_t length, so the
  // payload's size needs no narrowing.
  uLong crc = crc32_z(0L, Z_NULL, 0);
  crc = crc32_z(crc, reinterpret_cast<const Bytef*>(payload.data()), payload.size());
  char hex[9];
  // uLong can be 64 bits wide: the mask keeps the result to eight digits, which with the NUL
  // exactly fill `hex`, and the padding keeps leading zeros.
  std::snprintf(hex, sizeof hex, "%08lx", static_cast<unsigned long>(crc & 0xffffffffUL));
  return hex;
}

// Whether JSON can carry `text` as a string: it must be UTF-8.
bool IsUtf8(const std::string& text) {
  // dump() is run only for its check: by default it throws type_error on bytes that are not valid
  // UTF-8.
  try {
    (void)Json(text).dump();
    return true;
  } catch (const Json::type_error&) {
    return false;
  }
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    // A plain char may be negative, and shifting it would index outside kDigits. Byte 0xC3 gives
    // 12 and 3, so "c3".
    const auto b = static_cast<unsigned char>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out(hex.size() / 2, '\0');
  for (std::size_t i = 0; i < out.size(); ++i) {
    unsigned value = 0;
    const char* at = hex.data() + 2 * i;
    const auto [end, ec] = std::from_chars(at, at + 2, value, 16);
    // The end test catches a half-read pair: "4g" parses as 4 without an error but stops one
    // character early.
    if (ec != std::errc() || end != at + 2) return std::nullopt;
    out[i] = static_cast<char>(value);
  }
  return out;
}

// JSON has no NaN or infinity, so these travel as words that ValueOf turns back. Any other float
// widens to double exactly, so the number read back narrows to the same float.
Json FloatJson(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  return static_cast<double>(f);
}

Json RowJson(const std::string& key, const engine::PrefValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return Json::array({key, "i", *i});
  if (const auto* f = std::get_if<float>(&value)) return Json::array({key, "f", FloatJson(*f)});
  // Whatever is neither an integer nor a float must be text here; std::get throws on any other
  // alternative.
  const std::string& text = std::get<std::string>(value);
  if (IsUtf8(text)) return Json::array({key, "s", text});
  return Json::array({key, "x", Hex(text)});
}

SaveTextRead Refuse(SaveTextError error, std::string message) { return {std::nullopt, error, std::move(message)}; }

SaveTextRead Unreadable(std::size_t row, const std::string& why) {
  return Refuse(SaveTextError::Unreadable,
                "This save cannot be read: row " + std::to_string(row + 1) + " " + why);
}

// The value of one row, or the reason it is none.
std::optional<engine::PrefValue> ValueOf(const std::string& type, const Json& value, std::string& why) {
  if (type == "i") {
    // The parser stores non-negative integers as unsigned and negative ones as signed. Unsigned is
    // asked first because is_number_integer() is true for both, and a huge unsigned value read as
    // int64 could turn negative and slip through. 2147483648 fails the limit and falls through to
    // the range message.
    if (value.is_number_unsigned()) {
      if (value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max())
        return static_cast<std::int32_t>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
      const auto n = value.get<std::int64_t>();
      if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
        return static_cast<std::int32_t>(n);
    } else {
      why = "holds no integer";
      return std::nullopt;
    }
    why = "holds an integer outside the 32-bit range";
    return std::nullopt;
  }
  if (type == "f") {
    if (value.is_string()) {
      const std::string& word = value.get_ref<const std::string&>();
      if (word == "nan") return std::numeric_limits<float>::quiet_NaN();
      if (word == "inf") return std::numeric_limits<float>::infinity();
      if (word == "-inf") return -std::numeric_limits<float>::infinity();
    } else if (value.is_number()) {
      const double d = value.get<double>();
      // Checked before the cast, since converting a double beyond the float range is undefined.
      if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(FLT_MAX)) return static_cast<float>(d);
      why = "holds a number outside the float range";
      return std::nullopt;
    }
    why = "holds no float";
    return std::nullopt;
  }
  if (type == "s") {
    if (value.is_string()) return value.get<std::string>();
    why = "holds no text";
    return std::nullopt;
  }
  if (type == "x") {
    if (value.is_string()) {
      if (auto bytes = FromHex(value.get_ref<const std::string&>())) return std::move(*bytes);
    }
    why = "holds no hex digits";
    return std::nullopt;
  }
  why = "has an unknown type";
  return std::nullopt;
}

SaveTextRead ReadRows(std::string_view payload) {
  // With exceptions off, malformed JSON comes back as a discarded value instead of a throw. An
  // empty array is accepted and gives empty rows.
  const Json doc = Json::parse(payload, nullptr, false);
  if (doc.is_discarded() || !doc.is_array())
    return Refuse(SaveTextError::Unreadable, "This save cannot be read: it holds no rows");
  engine::PrefRows rows;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const Json& row = doc[i];
    if (!row.is_array() || row.size() != 3 || !row[0].is_string() || !row[1].is_string())
      return Unreadable(i, "is not a key, a type and a value");
    const std::string& key = row[0].get_ref<const std::string&>();
    if (key.find('\0') != std::string::npos) return Unreadable(i, "has a key with a NUL in it");
    std::string why;
    std::optional<engine::PrefValue> value = ValueOf(row[1].get_ref<const std::string&>(), row[2], why);
    if (!value) return Unreadable(i, why);
    // emplace leaves the first value in place and reports false for a repeated key, so a duplicate
    // refuses the whole save rather than picking a winner.
    if (!rows.emplace(key, std::move(*value)).second) return Unreadable(i, "repeats the key \"" + key + "\"");
  }
  return {std::move(rows), SaveTextError::None, {}};
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view text) {
  // A byte order mark, as some editors save a text file.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Cuts the next word (up to a single space) off the front of `text`.
std::string_view TakeWord(std::string_view& text) {
  // Two spaces in a row yield an empty word, which the header checks then refuse. Without a space
  // the word is all that is left and `text` becomes empty.
  const std::size_t space = text.find(' ');
  const std::string_view word = text.substr(0, space);
  text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
  return word;
}

bool AllDigits(std::string_view word, bool hex) {
  if (word.empty()) return false;
  for (const char c : word) {
    const bool digit = c >= '0' && c <= '9';
    if (!digit && !(hex && c >= 'a' && c <= 'f')) return false;
  }
  return true;
}

constexpr const char* kDamaged = "This save is damaged: it does not match its checksum (copy the whole line)";

}  // namespace

std::optional<std::string> WriteSaveText(const engine::PrefRows& rows) {
  Json doc = Json::array();
  for (const auto& [key, value] : rows) {
    // Checked here because the final dump() would throw on such a key; RowJson does the same for
    // text values by switching to hex.
    if (!IsUtf8(key)) return std::nullopt;
    doc.push_back(RowJson(key, value));
  }
  // The compact dump escapes line breaks inside strings, so the result stays on one line.
  const std::string payload = doc.dump();
  return std::string(kSaveTextMagic) + " " + std::to_string(kSaveTextFormat) + " " + ChecksumOf(payload) + " " +
         payload;
}

SaveTextRead ReadSaveText(std::string_view text) {
  if (text.size() > kMaxSaveTextBytes)
    return Refuse(SaveTextError::TooLarge, "This is too large to be a Cubeworks save (over 16 MiB)");
  // Trimming must come before the checksum, or a pasted line break would count as part of the
  // rows.
  text = Trimmed(text);
  if (text.empty()) return Refuse(SaveTextError::Empty, "There is no save to import: the text is empty");
  if (TakeWord(text) != kSaveTextMagic) return Refuse(SaveTextError::NotASave, "This is not a Cubeworks save");
  const std::string_view format = TakeWord(text);
  if (!AllDigits(format, false)) return Refuse(SaveTextError::Damaged, kDamaged);
  // Compared as digits, so that no number is too long to tell newer from older.
  const std::string_view digits = format.substr(std::min(format.find_first_not_of('0'), format.size()));
  const std::string ours = std::to_string(kSaveTextFormat);
  if (digits != ours) {
    // Without leading zeros, more digits means a larger number, and equal lengths compare
    // correctly as text. Against "1", "10" is newer by length and "2" by comparison, while "0" is
    // stripped to nothing and counts as older.
    const bool newer = digits.size() != ours.size() ? digits.size() > ours.size() : digits > ours;
    const std::string shown(format.substr(0, 12));
    if (newer)
      return Refuse(SaveTextError::NewerFormat, "This save comes from a newer Cubeworks (save format " + shown +
                                                    "); this game reads format " + ours);
    return Refuse(SaveTextError::OlderFormat,
                  "This save comes from an older Cubeworks (save format " + shown + ") that this game cannot read");
  }
  const std::string_view checksum = TakeWord(text);
  // Only three words were cut off, so `text` is now the whole payload, spaces included. An empty
  // payload means the line was cut short.
  if (checksum.size() != 8 || !AllDigits(checksum, true) || text.empty() || ChecksumOf(text) != checksum)
    return Refuse(SaveTextError::Damaged, kDamaged);
  return ReadRows(text);
}

}  // namespace game
