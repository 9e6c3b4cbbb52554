#pragma once
// The play-time clock: whole minutes of productive play (while the factories
// earn), saved as they complete; each completed minute counts towards the
// play-time missions.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/SaveKeys.h"
#include "game/core/Singleton.h"

namespace game {

class TimeMgr : public Singleton<TimeMgr> {
 public:
  static constexpr std::string_view COUNT_MINUTE_KEY = SaveKeys::CountMinute;

  void Init();
  void Clear() {}
  // Once per frame, before the battle-state gate, with the factories' total
  // income per second (only earning time counts as play).
  void Update(double totalIncomePerSecond);
  // The counting rule on its own: `dt` seconds passed while the factories
  // earned `incomePerSecond` in total.
  void Count(double dt, double incomePerSecond);

  int CountMinute() const { return m_countMinute; }
  void SetCountMinute(int minutes);
  float CountTime() const { return countTime; }

  // UTC time since 1970: seconds when `bflag`, else milliseconds; rounded to
  // the nearest whole number, ties to even.
  static std::int64_t GetTimeStamp(bool bflag);
  // The current local date and time in the "en-US" default text.
  static std::string GetTimeDesc();

 private:
  int m_countMinute = 0;
  float countTime = 0.0f;  // the part-minute; lost when the app stops
};

}  // namespace game
