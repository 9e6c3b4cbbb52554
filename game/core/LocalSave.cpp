/*
 * Encodes the game's values as the integers, floats and texts the store holds, and decodes them
 * again. Each access looks up the store of the Game current on this thread, so no store is kept
 * here and a Game must exist. The richer types rest on the simple ones: booleans go through the
 * integer calls, while 64-bit integers, doubles, dates and lists go through the text calls.
 */
#include "game/core/LocalSave.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <ctime>

#include "game/core/Game.h"
#include "game/core/Log.h"
#include "game/core/NetFormat.h"

namespace game {

namespace {
engine::PrefStore& Store() { return Game::Current().Store(); }

// "M/D/YYYY h:mm:ss AM" in local time, as netfmt::LocalDateTime writes it.
std::optional<double> ParseLocalDateTime(const std::string& text) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
  char half[3] = {};
  // Seven conversions must succeed; %n is not counted among them. `used` stays 0 unless the
  // closing M matched, and comparing it with the text's length also rejects anything left over
  // after the M.
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d %2[AP]M%n", &month, &day, &year, &hour, &minute, &second,
                  half, &used) != 7 ||
      static_cast<std::size_t>(used) != text.size())
    return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || hour < 1 || hour > 12 || minute < 0 ||
      minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  // Turns the 12-hour clock into 0 to 23: 12 AM gives 0, 3 PM gives 3 + 12 = 15, and 12 PM gives 0
  // + 12 = 12.
  parts.tm_hour = hour % 12 + (half[0] == 'P' ? 12 : 0);
  parts.tm_min = minute;
  parts.tm_sec = second;
  // A negative value lets mktime work out whether daylight saving time applies on that date.
  parts.tm_isdst = -1;
  const std::time_t at = std::mktime(&parts);
  // mktime rolls an impossible date forward instead of failing: 2/30 becomes a day in early March.
  // The changed day of the month gives it away, and the text is refused.
  if (at == static_cast<std::time_t>(-1) || parts.tm_mday != day) return std::nullopt;
  return static_cast<double>(at);
}
}  // namespace

std::int32_t LocalSave::GetInt(std::string_view key, std::int32_t def) { return Store().GetInt(key, def); }
void LocalSave::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
float LocalSave::GetFloat(std::string_view key, float def) { return Store().GetFloat(key, def); }
void LocalSave::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
std::string LocalSave::GetString(std::string_view key, std::string_view def) { return Store().GetString(key, def); }
void LocalSave::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

bool LocalSave::GetBool(std::string_view key, bool def) { return GetInt(key, def ? 1 : 0) == 1; }
void LocalSave::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

bool LocalSave::HasKey(std::string_view key) { return Store().HasKey(key); }
void LocalSave::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void LocalSave::DeleteAll() { Store().DeleteAll(); }
void LocalSave::SaveAll() { Store().SaveAll(); }

// The scope is opened on the store of the Game that is current at this moment.
LocalSave::ProgressWrites::ProgressWrites() : scope_(Store()) {}

std::int64_t LocalSave::GetInt64(std::string_view key, std::int64_t def) {
  return netfmt::ParseInt64(GetString(key, "0")).value_or(def);
}
void LocalSave::SetInt64(std::string_view key, std::int64_t value) { SetString(key, std::to_string(value)); }

void LocalSave::SetDoubleGeneral(std::string_view key, double value) { SetString(key, netfmt::General(value)); }
void LocalSave::SetDoubleWhole(std::string_view key, double value) { SetString(key, netfmt::Custom(value, "0")); }

double LocalSave::GetDouble(std::string_view key, std::string_view defText) {
  // The default takes the same road as stored text, so it has to be a number in text form.
  const std::string text = GetString(key, defText);
  if (const auto value = netfmt::ParseDouble(text)) return *value;
  Log::Error(text + " Error:Input string was not in a correct format.");
  return 0.0;
}

void LocalSave::SetDateTime(std::string_view key, double utcSeconds) {
  // The text carries no time zone. It is written in local time and read back in the local time of
  // the machine that reads it.
  SetString(key, netfmt::LocalDateTime(utcSeconds));
}
std::optional<double> LocalSave::GetDateTime(std::string_view key) {
  if (!HasKey(key)) return std::nullopt;
  return ParseLocalDateTime(GetString(key));
}

// The bodies of both list templates live in this file, so only the element types instantiated at
// its end will link; a new one needs its own pair of lines there.
template <class T>
void LocalSave::SetList(std::string_view key, const std::vector<T>& list) {
  nlohmann::json doc;
  doc["target"] = list;
  // Texts in a list must be valid UTF-8, because dump throws on anything else.
  SetString(key, doc.dump());
}

template <class T>
std::vector<T> LocalSave::GetList(std::string_view key) {
  const std::string text = GetString(key);
  if (text.empty()) return {};
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return {};
  const auto it = doc.find("target");
  if (it == doc.end() || !it->is_array()) return {};
  try {
    // One element that cannot be converted drops the whole list: {"target":[1,"a"]} read as int
    // gives an empty list, not [1].
    return it->template get<std::vector<T>>();
  } catch (const nlohmann::json::exception&) {
    return {};
  }
}

// The element types lists are kept for; the JSON library stays out of the header.
template void LocalSave::SetList<int>(std::string_view, const std::vector<int>&);
template std::vector<int> LocalSave::GetList<int>(std::string_view);
template void LocalSave::SetList<std::int64_t>(std::string_view, const std::vector<std::int64_t>&);
template std::vector<std::int64_t> LocalSave::GetList<std::int64_t>(std::string_view);
template void LocalSave::SetList<float>(std::string_view, const std::vector<float>&);
template std::vector<float> LocalSave::GetList<float>(std::string_view);
template void LocalSave::SetList<double>(std::string_view, const std::vector<double>&);
template std::vector<double> LocalSave::GetList<double>(std::string_view);
template void LocalSave::SetList<bool>(std::string_view, const std::vector<bool>&);
template std::vector<bool> LocalSave::GetList<bool>(std::string_view);
template void LocalSave::SetList<std::string>(std::string_view, const std::vector<std::string>&);
template std::vector<std::string> LocalSave::GetList<std::string>(std::string_view);

}  // namespace game
