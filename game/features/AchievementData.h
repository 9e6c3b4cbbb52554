#pragma once
// One achievement: produce a number of products (of one kind, or of any
// kind) in its world. The count grows in memory as products arrive and is
// written at every save point and every few seconds of play; the state is
// written at every change, so a crash can cost seconds of products but never
// a completion.
#include <cstdint>
#include <string_view>

#include "game/data/Enums.h"
#include "game/data/RefRecords.h"

namespace game {

enum class AchievementState : std::int32_t { Doing = 1, Skip = 2, Complete = 3 };
CW_ENUM_NAMES(AchievementState, {Doing, "Doing"}, {Skip, "Skip"}, {Complete, "Complete"})

class AchievementInfo;

class AchievementData {
 public:
  static constexpr std::string_view ACHIEVEMENT_CUR_VALUE_KEY = "AchievementCurValue_{0}";
  static constexpr std::string_view ACHIEVEMENT_STATE_KEY = "AchievementState_{0}";

  // Reads the saved count and state.
  AchievementData(AchievementInfo* info, const RefAchievement& row);

  AchievementInfo* achInfo;
  const RefAchievement* refAchievement;

  // The products counted so far; writing the property saves it.
  std::int32_t CurValue() const { return m_curValue; }
  void SetCurValue(std::int32_t value);
  // Saved on every write.
  AchievementState State() const { return m_state; }
  void SetState(AchievementState value);

  // Condition × Difficulty in single precision, truncated.
  std::int32_t GetCondition() const;
  // Counts `value` products of `productID` while the achievement is open and
  // short of its goal; announces AchievementCanComplete on reaching it.
  void AddValue(AchievementType type, std::int32_t productID, std::int32_t value);
  bool CanComplete() const;
  float GetProgress() const;
  void Skip();
  void SaveData() { SetCurValue(m_curValue); }
  // Collect: the world's multiplier grows by Profit; nothing unless it can
  // be completed.
  bool Complete();

 private:
  std::int32_t m_curValue = 0;
  AchievementState m_state = AchievementState::Doing;
};

}  // namespace game
