#pragma once
// One of the three mission slots. A slot holds a scripted mission of the
// table (its progress is read from the global counters) or a random one
// (play, earn or spend; its own progress is saved with the slot). Amounts are
// whole numbers: every write of the progress or the target rounds it, halves
// to even.
#include <cstdint>
#include <string>

#include "game/data/Enums.h"

namespace game {

class MissionData;

class MissionInfo {
 public:
  // Restores slot `index` from its keys.
  explicit MissionInfo(std::int32_t index);

  const std::int32_t MissionIndex;
  MissionData* missionData = nullptr;  // none: a random mission, or an empty slot

  // Every write is saved at once, except the progress of a scripted mission,
  // which lives in the global counters.
  std::int32_t DataID() const { return m_dataID; }
  void SetDataID(std::int32_t value);
  double CurValue() const { return m_curValue; }
  void SetCurValue(double value);
  double TargetValue() const { return m_targetValue; }
  void SetTargetValue(double value);
  std::int32_t Reward() const { return m_reward; }
  void SetReward(std::int32_t value);
  ::game::MissionType MissionType() const { return m_type; }
  void SetMissionType(::game::MissionType value);

  // Target, reward, type and progress again: from the table row and the
  // global counter of a scripted mission (nothing written), else from the
  // slot's keys.
  void RefreshData();
  // A random mission, from nothing done.
  void SetData(::game::MissionType type, double target, std::int32_t reward);
  // A scripted mission.
  void SetData(MissionData& data);
  void AddValue(double value);

  bool CanComplete() const { return m_targetValue > 0.0 && m_curValue >= m_targetValue; }
  // Collect: empties the slot, pays the diamonds and lets the missions draw
  // the next one; nothing unless the mission can be completed.
  bool CompleteMission();

  // The format text: the row's for a scripted mission, one of ours for a
  // random one, empty for an empty slot.
  std::string GetDesc() const;

 private:
  double ReadCounter() const;

  std::int32_t m_dataID = 0;
  double m_curValue = 0.0;
  double m_targetValue = 0.0;
  std::int32_t m_reward = 0;
  ::game::MissionType m_type = ::game::MissionType::Null;
};

}  // namespace game
