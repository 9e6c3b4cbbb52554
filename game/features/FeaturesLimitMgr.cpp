#include "game/features/FeaturesLimitMgr.h"

#include "game/core/LocalSave.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"

namespace game {

namespace {
constexpr std::int32_t Number(FeaturesType type) { return static_cast<std::int32_t>(type); }
}  // namespace

void FeaturesLimitMgr::Init() {
  m_featuresOpenID = LocalSave::GetInt(FEATURES_OPEN_ID, 0);
  factoryInfo = FactoryMgr::Instance().GetFacotryInfoFromID(1);
  CheckFloorUnlock();
  CheckFloorUpgrade();
  InitMsg();
}

void FeaturesLimitMgr::InitMsg() {
  subscriptions_.Add(SendType::FactoryCoinChange, BroadcastCallBack::Of(this, &FeaturesLimitMgr::OnFactoryCoinChange));
  subscriptions_.Add(SendType::GoldChange, BroadcastCallBack::Of(this, &FeaturesLimitMgr::OnGoldChange));
  subscriptions_.Add(SendType::FloorUnlock, BroadcastCallBack::Of(this, &FeaturesLimitMgr::OnFloorUnlock));
  subscriptions_.Add(SendType::FloorUpgrade, BroadcastCallBack::Of(this, &FeaturesLimitMgr::OnFloorUpgrade));
}

void FeaturesLimitMgr::ClearMsg() { subscriptions_.Clear(); }

void FeaturesLimitMgr::SetFeaturesOpenID(std::int32_t value) {
  m_featuresOpenID = value;
  LocalSave::SetInt(FEATURES_OPEN_ID, value);
}

bool FeaturesLimitMgr::IsFeaturesOpen(FeaturesType type) const { return m_featuresOpenID >= Number(type); }

void FeaturesLimitMgr::OpenFeatures(FeaturesType type) { SetFeaturesOpenID(Number(type)); }

void FeaturesLimitMgr::CheckFeature(FeaturesType type, bool sendMsg) {
  if (m_featuresOpenID >= Number(type)) return;
  SetFeaturesOpenID(Number(type));
  if (sendMsg) Send::SendMsg(SendType::FeaturesRefresh);
}

std::int32_t FeaturesLimitMgr::FloorLevel(std::int32_t floorID) const {
  const FloorInfo* floor = factoryInfo ? factoryInfo->GetFloorInfoFromID(floorID) : nullptr;
  return floor ? floor->Level() : 0;
}

void FeaturesLimitMgr::CheckFloorUnlock() {
  if (!factoryInfo) return;
  // Within one step only the last raise is announced: the screens refresh
  // once for the pair.
  if (FloorLevel(2) > 0) {
    CheckFeature(FeaturesType::Shop, false);
    CheckFeature(FeaturesType::Upgrade, true);
  }
  if (FloorLevel(3) > 0) {
    CheckFeature(FeaturesType::Achievenment, false);
    CheckFeature(FeaturesType::Tip, true);
  }
  if (FloorLevel(4) > 0) CheckFeature(FeaturesType::Map, true);
}

void FeaturesLimitMgr::CheckFloorUpgrade() {
  if (!factoryInfo) return;
  if (FloorLevel(1) > 1) {
    CheckFeature(FeaturesType::FlyReward, false);
    CheckFeature(FeaturesType::Mission, true);
    CheckFeature(FeaturesType::NextFactory, true);
  }
  if (FloorLevel(1) > 2) CheckFeature(FeaturesType::Spin, true);
}

void FeaturesLimitMgr::OnFactoryCoinChange(const MsgArgs& /*args*/) { CheckFeature(FeaturesType::Collect, true); }

void FeaturesLimitMgr::OnGoldChange(const MsgArgs& /*args*/) {
  if (!factoryInfo) return;
  const FloorInfo* floor = factoryInfo->GetFloorInfoFromID(1);
  if (floor && floor->CanUpgrade()) CheckFeature(FeaturesType::FloorUpgrade, true);
}

void FeaturesLimitMgr::OnFloorUnlock(const MsgArgs& /*args*/) { CheckFloorUnlock(); }

// Upgrades in any factory land here; the gates still follow factory 1 only.
void FeaturesLimitMgr::OnFloorUpgrade(const MsgArgs& /*args*/) { CheckFloorUpgrade(); }

}  // namespace game
