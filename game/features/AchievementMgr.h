#pragma once
// Per-world achievements. Only the world the player is in counts products;
// entering a later world gives up the unfinished achievements of the earlier
// ones for good. A floor multiplies its gain by the largest profit factor
// its world has reached, never below 1.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/core/Send.h"
#include "game/core/Singleton.h"
#include "game/data/Enums.h"
#include "game/economy/Bonuses.h"
#include "game/features/AchievementData.h"
#include "game/features/AchievementInfo.h"

namespace game {

class AchievementMgr : public Singleton<AchievementMgr>, public Bonuses::Achievements {
 public:
  // Answers the economy's profit factor question for as long as it lives.
  AchievementMgr();
  ~AchievementMgr() override;

  void Init();
  void InitDic();
  void InitMsg();
  void ClearMsg();
  void Clear() {}

  // The running counts of every world to the save store.
  void SaveData();
  // Those of the current world, the only ones that grow.
  void SaveProgress();
  // Gives up every open achievement of the worlds before `worldID`.
  void Skip(std::int32_t worldID);
  // The sum of Profit over the completed achievements of world `worldID`;
  // 0 for a world without achievements.
  float GetProfit(std::int32_t worldID) const override;
  // The achievements of the current world, in table order.
  std::vector<AchievementData*> GetDataList() const;
  std::int32_t GetCanCompleteCount() const;
  AchievementInfo* GetInfo(std::int32_t worldID) const;
  // Any achievement of any world, by its Index.
  AchievementData* GetData(std::int32_t index) const;

  std::map<std::int32_t, std::unique_ptr<AchievementInfo>> infoDic;  // by world id

 private:
  void OnSaveGame(const MsgArgs& args);
  void OnWorldChange(const MsgArgs& args);
  void OnAddAchievement(const MsgArgs& args);

  Subscriptions subscriptions_;
};

}  // namespace game
