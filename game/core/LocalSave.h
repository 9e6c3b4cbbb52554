#pragma once
// The game's one door to the save store of the current Game. The store holds
// integers, floats and texts; everything else is encoded here the same way
// for every owner: booleans as 0/1, 64-bit integers and doubles as text.
// Writes take effect at once for every read; the Game commits them together
// at the end of the frame or handler they were made in.
//
// Keys are texts; an enumeration value is saved under its name, which the
// caller passes (see SaveKeys.h for every key of the game).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/PrefStore.h"

namespace game {

class LocalSave {
 public:
  static std::int32_t GetInt(std::string_view key, std::int32_t def = 0);
  static void SetInt(std::string_view key, std::int32_t value);
  static float GetFloat(std::string_view key, float def = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view def = {});
  static void SetString(std::string_view key, std::string_view value);

  // True only when the stored integer is exactly 1.
  static bool GetBool(std::string_view key, bool def = false);
  static void SetBool(std::string_view key, bool value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Commits now and folds the journal into the save file (pause and quit).
  static void SaveAll();

  // While one is open, the writes are progress: what the game earns or
  // counts on its own, which may wait for the next commit (at most
  // Launch::kProgressSavePeriod of play) instead of calling for one.
  class ProgressWrites {
   public:
    ProgressWrites();
    ProgressWrites(const ProgressWrites&) = delete;
    ProgressWrites& operator=(const ProgressWrites&) = delete;

   private:
    engine::PrefStore::ProgressScope scope_;
  };

  // Times and durations: decimal text. Absent or unreadable text gives `def`.
  static std::int64_t GetInt64(std::string_view key, std::int64_t def = 0);
  static void SetInt64(std::string_view key, std::int64_t value);

  // Amounts. General keeps 15 significant digits (1.5E+20); Whole prints the
  // amount rounded to a whole number with every digit (150000000000000000000).
  static void SetDoubleGeneral(std::string_view key, double value);
  static void SetDoubleWhole(std::string_view key, double value);
  // Reads either form back. Text that does not parse gives 0 and an error
  // log; `defText` is read as if it were the stored text.
  static double GetDouble(std::string_view key, std::string_view defText = "0");

  // A moment, as the local date-time text ("1/2/2026 3:04:05 PM"). Reads back
  // the UTC seconds of the stored text; none when absent or unreadable.
  static void SetDateTime(std::string_view key, double utcSeconds);
  static std::optional<double> GetDateTime(std::string_view key);

  // A list as the JSON text {"target":[...]}. Absent, empty or unreadable text
  // reads as an empty list. T: int, std::int64_t, float, double, bool, std::string.
  template <class T>
  static void SetList(std::string_view key, const std::vector<T>& list);
  template <class T>
  static std::vector<T> GetList(std::string_view key);
};

}  // namespace game
