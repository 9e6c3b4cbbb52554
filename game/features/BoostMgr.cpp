#include "game/features/BoostMgr.h"

#include <algorithm>

#include "game/core/Game.h"
#include "game/core/NetFormat.h"
#include "game/data/RefRecords.h"
#include "game/features/FeaturesLimitMgr.h"
#include "game/features/FlyRewardProxy.h"

namespace game {

BoostMgr::BoostMgr() { Bonuses::Instance().Provide(this); }
BoostMgr::~BoostMgr() { Bonuses::Withdraw(this); }

void BoostMgr::Init() {
  InitList();
  SetTotalMul();
  InitMsg();
}

void BoostMgr::InitList() {
  infoList.clear();
  timerList.clear();
  for (const auto& [index, row] : RefBoost::cacheMap()) infoList.push_back(std::make_unique<BoostInfo>(&row));
  for (const auto& [type, name] : EnumNames<BoostType>::values) timerList.push_back(std::make_unique<BoostTimer>(type));
}

void BoostMgr::InitMsg() {
  subscriptions_.Add(SendType::SaveGame, BroadcastCallBack::Of(this, &BoostMgr::OnSaveGame));
  subscriptions_.Add(SendType::HideFlyReward, BroadcastCallBack::Of(this, &BoostMgr::OnHideFlyReward));
  // The flying element the cadence releases, listening from now on.
  FlyRewardProxy::Instance().Attach();
}

void BoostMgr::ClearMsg() {
  subscriptions_.Clear();
  FlyRewardProxy::Instance().Detach();
}

void BoostMgr::Update() {
  for (const auto& timer : timerList) timer->Update();
  // The element out now moves on before the cadence may release a new one,
  // so a bonus's 30 s start with the frame after it came out.
  FlyRewardProxy::Instance().Update();
  UpdateFly();
}

void BoostMgr::CountTimers() {
  for (const auto& timer : timerList) timer->CountTime();
  SetTotalMul();
}

void BoostMgr::UpdateFly() {
  if (IsShowFly || !FeaturesLimitMgr::Instance().IsFeaturesOpen(FeaturesType::FlyReward)) return;
  curShowFlyTime += static_cast<float>(Game::Current().Clock().DeltaTime());
  if (curShowFlyTime < MAX_SHOW_FLY_TIME) return;
  IsShowFly = true;
  curShowFlyTime = 0.0f;
  Send::SendMsg(SendType::ShowFlyReward);
}

void BoostMgr::SetTotalMul() {
  float sum = 0.0f;
  for (const auto& timer : timerList) {
    if (timer->inUse) sum += timer->multiple;
  }
  if (sum == 0.0f) sum = 1.0f;
  if (sum == TotalMul) return;
  TotalMul = sum;
  Send::SendMsg(SendType::TotalBoostMulChange);
}

std::string BoostMgr::GetBoostMulDes() const {
  if (TotalMul > 1.0f) return "x" + netfmt::General(TotalMul);
  return {};
}

bool BoostMgr::AddBoost(std::int32_t index, bool use, bool showTip) {
  BoostInfo* info = GetInfo(index);
  if (!info) return false;
  info->Add(showTip);
  if (use) info->Use(1);
  return true;
}

void BoostMgr::AddTime(BoostType type, std::int64_t time) {
  if (BoostTimer* timer = GetTimer(type)) timer->AddTime(time);
}

BoostInfo* BoostMgr::GetInfo(std::int32_t index) const {
  for (const auto& info : infoList) {
    if (info->index == index) return info.get();
  }
  return nullptr;
}

BoostTimer* BoostMgr::GetTimer(BoostType type) const {
  for (const auto& timer : timerList) {
    if (timer->type == type) return timer.get();
  }
  return nullptr;
}

void BoostMgr::QuitGame() {
  for (const auto& timer : timerList) timer->QuitGame();
}

BoostMgr::UseTimeDic BoostMgr::GetUseTimeDic() const {
  UseTimeDic dic;
  for (const auto& timer : timerList) {
    const std::int64_t left = timer->GetChange();  // 0 before any save point
    // Two kinds sharing a multiple (a table error) are both kept: each of
    // them ran, and folding them into one entry would drop one's time.
    if (left >= 1) dic.emplace_back(timer->multiple, left);
  }
  std::stable_sort(dic.begin(), dic.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  return dic;
}

void BoostMgr::StampProgress() {
  // The boost stamps tell a later start how much boost was left when play
  // stopped; after a kill that is the last progress save, not the last quit.
  // A timer with no time beyond its stamp has nothing to tell.
  for (const auto& timer : timerList) {
    if (timer->GetChange() > 0) timer->QuitGame();
  }
}

void BoostMgr::OnSaveGame(const MsgArgs&) { QuitGame(); }

void BoostMgr::OnHideFlyReward(const MsgArgs&) { IsShowFly = false; }

}  // namespace game
