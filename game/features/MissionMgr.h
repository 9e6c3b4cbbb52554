#pragma once
// The three mission slots. Each slot takes the next scripted mission of the
// table when no slot holds a mission of its type, else a random one (play,
// earn or spend) sized from the current income; two slots never hold the
// same type. Progress arrives as MissionValueAdd from the wallet, the floors
// and the play clock. The scripted missions read global counters that are
// kept from the start of the game, so progress made before a mission was
// drawn counts for it.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/Send.h"
#include "game/core/Singleton.h"
#include "game/data/Enums.h"
#include "game/features/MissionData.h"
#include "game/features/MissionInfo.h"

namespace game {

class MissionMgr : public Singleton<MissionMgr> {
 public:
  static constexpr std::int32_t maxSelectMission = 3;

  MissionMgr();
  ~MissionMgr() override;

  void Init();
  void InitList();
  void InitMsg();
  void ClearMsg();
  void Clear() { ClearMsg(); }

  // Draws the next mission for `info`; a slot for which no type is left
  // stays as it is.
  void SetMissionInfo(MissionInfo& info);
  // After a collect: the collected slot draws, then every empty one.
  void MissionComplete(MissionInfo& info);
  // Announces MissionTip when the number of missions ready to collect changed.
  void RefreshMissionTip();

  MissionInfo* GetMissionInfo(std::int32_t index) const;
  MissionData* GetMissionData(std::int32_t missionID) const;

  // The handler of MissionValueAdd (type, amount, id).
  void MissionValueAdd(const MsgArgs& args);
  // The same on plain values.
  void AddMissionValue(MissionType type, double value, std::int32_t id);

  std::int32_t CompleteCount = 0;  // missions ready to collect, as last announced
  std::vector<std::unique_ptr<MissionInfo>> CurMissionList;  // slot order
  std::vector<std::unique_ptr<MissionData>> missionDataList;  // table order
  const std::vector<MissionType> randomTypeList{MissionType::PlayTime, MissionType::Earn, MissionType::Spend};

 private:
  void InitCurMission();
  void RaiseCounter(MissionType type, double value, std::int32_t id);
  // Whether a slot other than `except` holds a mission of `type`.
  bool IsTypeTaken(MissionType type, const MissionInfo* except) const;

  Subscriptions subscriptions_;
};

}  // namespace game
