#include "game/features/AchievementMgr.h"

#include "game/economy/FactoryMgr.h"

namespace game {

AchievementMgr::AchievementMgr() { Bonuses::Instance().Provide(this); }
AchievementMgr::~AchievementMgr() { Bonuses::Withdraw(this); }

void AchievementMgr::Init() {
  InitDic();
  InitMsg();
}

void AchievementMgr::InitDic() {
  infoDic.clear();
  for (const auto& [index, row] : RefAchievement::cacheMap()) {
    auto& info = infoDic[row.WorldID];
    if (!info) info = std::make_unique<AchievementInfo>(row.WorldID);
    info->InitAchievement(row);
  }
}

void AchievementMgr::InitMsg() {
  subscriptions_.Add(SendType::SaveGame, BroadcastCallBack::Of(this, &AchievementMgr::OnSaveGame));
  subscriptions_.Add(SendType::WorldChange, BroadcastCallBack::Of(this, &AchievementMgr::OnWorldChange));
  subscriptions_.Add(SendType::AddAchievement, BroadcastCallBack::Of(this, &AchievementMgr::OnAddAchievement));
}

void AchievementMgr::ClearMsg() {
  subscriptions_.Clear();
}

void AchievementMgr::OnSaveGame(const MsgArgs&) { SaveData(); }

void AchievementMgr::SaveData() {
  for (const auto& [world, info] : infoDic) info->SaveData();
}

void AchievementMgr::SaveProgress() {
  // Only the current world counts products.
  if (AchievementInfo* info = GetInfo(FactoryMgr::Instance().CurWorldID())) info->SaveData();
}

void AchievementMgr::OnAddAchievement(const MsgArgs& args) {
  if (AchievementInfo* info = GetInfo(FactoryMgr::Instance().CurWorldID())) {
    info->AddAchievement(ArgEnum<AchievementType>(args, 0), ArgInt(args, 1), ArgInt(args, 2));
  }
}

void AchievementMgr::Skip(std::int32_t worldID) {
  for (const auto& [world, info] : infoDic) {
    if (world < worldID) info->Skip();
  }
}

// The factory manager has switched to the new world before it announces it.
void AchievementMgr::OnWorldChange(const MsgArgs&) { Skip(FactoryMgr::Instance().CurWorldID()); }

float AchievementMgr::GetProfit(std::int32_t worldID) const {
  const AchievementInfo* info = GetInfo(worldID);
  return info ? info->TotalProfit : 0.0f;
}

AchievementInfo* AchievementMgr::GetInfo(std::int32_t worldID) const {
  const auto found = infoDic.find(worldID);
  return found == infoDic.end() ? nullptr : found->second.get();
}

std::vector<AchievementData*> AchievementMgr::GetDataList() const {
  std::vector<AchievementData*> list;
  if (const AchievementInfo* info = GetInfo(FactoryMgr::Instance().CurWorldID())) {
    for (const auto& data : info->dataList) list.push_back(data.get());
  }
  return list;
}

std::int32_t AchievementMgr::GetCanCompleteCount() const {
  std::int32_t count = 0;
  for (const AchievementData* data : GetDataList()) {
    if (data->CanComplete()) ++count;
  }
  return count;
}

AchievementData* AchievementMgr::GetData(std::int32_t index) const {
  for (const auto& [world, info] : infoDic) {
    for (const auto& data : info->dataList) {
      if (data->refAchievement->Index == index) return data.get();
    }
  }
  return nullptr;
}

}  // namespace game
