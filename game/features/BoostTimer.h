#pragma once
// The timer of one boost kind. It runs on the wall clock, not on frames: the
// end moment is saved, so a boost keeps running while the game is closed and
// is found running again (or over) at the next start. The stamp of the last
// save tells the offline earnings how much boost was left when the player
// went away.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/Enums.h"

namespace game {

class BoostTimer {
 public:
  static constexpr std::string_view TOTAL_TIME_KEY = "BoostTotalTime_";
  static constexpr std::string_view LAST_TIME_KEY = "BoostLastTime_";

  // Takes the multiplier and icon of the kind's first offer, reads the saved
  // stamps and counts once.
  explicit BoostTimer(BoostType type);
  BoostTimer(const BoostTimer&) = delete;
  BoostTimer& operator=(const BoostTimer&) = delete;

  BoostType type;
  std::string iconStr;
  std::int64_t OffestTime = 0;  // seconds left at the last count; negative once over
  float multiple = 1.0f;
  float curTime = 0.0f;  // seconds since the last count
  float refreshTime = 1.0f;
  bool inUse = false;

  // Unix seconds at which the kind stops, 0 when it was never bought; saved
  // on every write.
  std::int64_t TotalTime() const { return m_totalTime; }
  void SetTotalTime(std::int64_t value);
  // Unix seconds of the last save point; saved on every write.
  std::int64_t LastTime() const { return m_lastTime; }
  void SetLastTime(std::int64_t value);

  // Whether the kind was bought and its end moment lies after `now`.
  bool RunsAt(std::int64_t now) const;
  // Whether the end is reached (the total multiplier is then recomputed),
  // and broadcasts BoostTime with the seconds left.
  void CountTime();
  // Each frame: counts once a second while the kind runs.
  void Update();
  // Extends a running kind, or starts it now.
  void AddTime(std::int64_t addTime);
  void QuitGame();
  // Seconds of boost that were left at the last save point; 0 before any.
  std::int64_t GetChange() const;
  // Seconds until the end, from the wall clock now; 0 once over.
  std::int64_t SecondsLeft() const;

 private:
  std::int64_t m_totalTime = 0;
  std::int64_t m_lastTime = 0;
};

}  // namespace game
