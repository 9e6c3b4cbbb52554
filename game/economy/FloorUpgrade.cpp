// FloorInfo: buying a floor, its building timer, levelling up and prestige.
#include <cmath>
#include <cstdint>

#include "engine/base/SatMath.h"
#include "game/core/Game.h"
#include "game/core/NetFormat.h"
#include "game/core/Send.h"
#include "game/core/TimeMgr.h"
#include "game/economy/Bonuses.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/services/AdManager.h"
#include "game/services/SDKBundle.h"

namespace game {

namespace {
double Pow10(std::int32_t exponent) { return std::pow(10.0, exponent); }
}  // namespace

bool FloorInfo::TryUnlock(bool skipTime, bool isAdUnlock) {
  if (!CanUnlock() || State == FloorState::Unlock) return false;
  IsAdUnlock = isAdUnlock;
  // Paid every time we get this far: a floor with a building timer is paid
  // when its permit starts and again when it opens.
  CurrencyMgr::Instance().MinusCoin(GetUnlockCost());
  if (TotalUnlockTime > 0.0f && !skipTime) {
    if (State == FloorState::Lock) {
      State = FloorState::WaitCutDown;
      SetUnlockTime(TimeMgr::GetTimeStamp(true));
      Send::SendMsg(SendType::RefreshFloorView);
      return false;
    }
    SetUnlockTime(0);
  }
  UpgradeSuccess();
  // Our resources are read on demand and never cached, so opening a floor
  // leaves nothing behind to free.
  if (IsCurrentFactory()) Send::SendMsg(SendType::FloorUnlock);
  return true;
}

bool FloorInfo::TryUpgrade() {
  if (!CanUpgrade() || State != FloorState::Unlock) return false;
  CurrencyMgr::Instance().MinusCoin(GetUpgradeCost());
  UpgradeSuccess();
  return true;
}

void FloorInfo::UpgradeSuccess() {
  State = FloorState::Unlock;
  SetLevel(m_level + 1);
  RefreshData();
  if (FactoryInfo) FactoryInfo->RefreshSecondIncome();
  Send::SendMsg(SendType::TrySetTotalSecondIncome);
  const std::int32_t factoryId = RefFloor->Factory;
  const std::int32_t floorId = RefFloor->FloorID;
  if (IsCurrentFactory()) {
    Send::SendMsg(SendType::FloorUpgrade, MakeArgs(factoryId, floorId));
    Send::SendMsg(SendType::RefreshFloorView);
  }
  if (m_level == 1) {
    Send::SendMsg(SendType::UnlockFloorSuccess, MakeArgs(floorId, State));
    const std::int32_t place = GetFloorID();
    if (place == 1) {
      Send::SendMsg(SendType::MissionValueAdd,
                    MakeArgs(MissionType::UnlockFactory, static_cast<double>(factoryId), factoryId));
      SDKBundle::TrackCustomEvent("FactoryUnlock:" + netfmt::Custom(factoryId, "0000"));
    }
    SDKBundle::TrackCustomEvent("FloorUnlock:Number_" + netfmt::Custom(floorId, "0000"));
    if (floorId != 1) AdManager::Instance().ShowInterstitialAD();
    Send::SendMsg(SendType::ShowNewFloor, MakeArgs(this));
    Send::SendMsg(SendType::MissionValueAdd,
                  MakeArgs(MissionType::ReachFloorAny, static_cast<double>(floorId), std::int32_t{0}));
    Send::SendMsg(SendType::MissionValueAdd, MakeArgs(MissionType::ReachFloor, static_cast<double>(place), factoryId));
    SDKBundle::GameProductionEvent(FactoryMgr::Instance().GetWorldID(factoryId), floorId);
  }
  // The rating prompt watches the first floor until the second is bought.
  if (FactoryInfo && factoryId == 1 && m_prestigeLv < 1) {
    const FloorInfo* second = FactoryInfo->GetFloorInfoFromID(2);
    if (second && second->Level() < 1) Send::SendMsg(SendType::ShowRate, MakeArgs(floorId, m_level));
  }
}

void FloorInfo::CheckUnlockTimeProgress() {
  const float progress = GetUnlockTimeProgress();
  if (progress < 1.0f) {
    Send::SendMsg(SendType::CheckUnlockTimeChange);
    return;
  }
  if (IsFreeFloor()) {
    // A factory's first floor opens by itself once the wallet holds its
    // price; until then the check repeats every second.
    TryUnlock(false, false);
  } else {
    State = FloorState::CompleteCutDown;
  }
  Send::SendMsg(SendType::RefreshFloorView);
}

bool FloorInfo::TrySkipUnlockTime(UnLockType unLockType) {
  // Only a floor still waiting out its timer can skip it. A second skip of
  // the same timer (a video that completes after a diamond skip, or the
  // other way round) would otherwise buy a level nobody asked for.
  if (m_unlockTime < 1 || State != FloorState::WaitCutDown) return false;
  if (unLockType == UnLockType::Diamond) {
    if (!CanSkipUnlockTime()) return false;
    CurrencyMgr& wallet = CurrencyMgr::Instance();
    wallet.SetDiamond(wallet.Diamond() - GetSkipUnlockTimeCost());
  }
  if (!IsFreeFloor()) {
    // Back-date the start by the whole timer, rounded up to a whole second so
    // that the check below always finds it complete.
    const double length = std::ceil(static_cast<double>(TotalUnlockTime * minuteToSecond));
    SetUnlockTime(engine::SatSub(TimeMgr::GetTimeStamp(true), static_cast<std::int64_t>(length)));
    CheckUnlockTimeProgress();
    Send::SendMsg(SendType::FloorUpgrade, MakeArgs(RefFloor->Factory, RefFloor->FloorID));
    return true;
  }
  // A factory's first floor opens at once, without a second payment: its
  // upgrade price at level 0 is nothing. The timer is spent, as when it
  // runs out.
  SetUnlockTime(0);
  State = FloorState::Unlock;
  const bool ok = TryUpgrade();
  if ((unLockType == UnLockType::AD || unLockType == UnLockType::Diamond) && ok) {
    Send::SendMsg(SendType::FloorUnlock);
  }
  return true;
}

void FloorInfo::PrestigeUpgrade() {
  SetPrestigeLv(m_prestigeLv + 1);
  SetLevel(1);
  RefreshData();
  if (FactoryInfo) FactoryInfo->RefreshSecondIncome();
  FactoryMgr::Instance().RefreshTotalPerSecondIncome();
  Send::SendMsg(SendType::FloorPrestigeUpgrade);
  Send::SendMsg(SendType::RefreshFloorView);
  SDKBundle::TrackCustomEvent("PrestigeUp:" + netfmt::Custom(RefFloor->FloorID, "0000") + "_" +
                              netfmt::Custom(m_prestigeLv, "000"));
}

bool FloorInfo::IsFreeCost() const {
  if (RefFloor->FloorID == 1) return true;
  const ::game::RefWorld* world = FactoryMgr::Instance().RefWorld;
  return RefFloor->FloorID % 10 == 1 && world && RefFloor->Factory == world->StartFactory;
}

double FloorInfo::GetUnlockCost() const {
  if (IsFreeCost()) return 0.0;
  // The floor below sets the price.
  const ::game::RefFloor* previous = ::game::RefFloor::cacheMap().Find(RefFloor->FloorID - 1);
  if (!previous) return 0.0;
  const float grind = 1.0f + 3.0f * static_cast<float>(previous->GrindRate);
  return Pow10(RefFloor->FloorID + 1) * static_cast<double>(baseCostMul) * static_cast<double>(grind);
}

double FloorInfo::GetUpgradeCost() const {
  const double x = Pow10(RefFloor->FloorID) * 4.0 * static_cast<double>(RefFloor->GrindRate) * 3.0 *
                   static_cast<double>(m_level);
  const std::int32_t m = RefFloor->FloorID % 10;
  const CEOSkillType kind = (m == 0 || m > 5) ? CEOSkillType::UpgradePrice2 : CEOSkillType::UpgradePrice1;
  const float d = 1.0f + Bonuses::Instance().CEOAddition(kind);
  return CurPrestigeProfit * (x * static_cast<double>(d));
}

float FloorInfo::GetUnlockTime() const {
  const CEOSkillType kind = RefFloor->FloorID % 10 == 1 ? CEOSkillType::FactorTime : CEOSkillType::FloorTime;
  return RefFloor->UnlockTime * (1.0f + Bonuses::Instance().CEOAddition(kind));
}

float FloorInfo::GetUnlockTimeProgress() const {
  if (m_unlockTime < 1) return 0.0f;
  const float length = TotalUnlockTime * minuteToSecond;
  // A started timer whose length has since dropped to nothing is over.
  if (!(length > 0.0f)) return 1.0f;
  const float elapsed = static_cast<float>(engine::SatSub(TimeMgr::GetTimeStamp(true), m_unlockTime));
  const float progress = elapsed / length;
  if (progress < 0.0f) return 0.0f;
  if (progress > 1.0f) return 1.0f;
  return progress;
}

double FloorInfo::GetSkipUnlockTimeCost() const {
  const float remaining = TotalUnlockTime * (1.0f - GetUnlockTimeProgress());
  return static_cast<double>(std::trunc(remaining)) * 5.0 + 5.0;
}

bool FloorInfo::IsMax() const {
  const std::int32_t top = FactoryInfo ? FactoryInfo->MaxFloorLevel() : 25;
  return m_level >= top;
}

bool FloorInfo::CanUnlock() const { return !IsMax() && CurrencyMgr::Instance().Gold() >= GetUnlockCost(); }

bool FloorInfo::CanUpgrade() const { return !IsMax() && CurrencyMgr::Instance().Gold() >= GetUpgradeCost(); }

bool FloorInfo::CanSkipUnlockTime() const { return CurrencyMgr::Instance().Diamond() >= GetSkipUnlockTimeCost(); }

bool FloorInfo::IsPrestigeMax() const { return m_prestigeLv >= GetFloorID(); }

std::int32_t FloorInfo::GetShowStep() const {
  if (m_level <= LAST_STEP_Level) return m_level / STEP_MUL + 1;
  return (m_level - LAST_STEP_Level) / 10 + 4;
}

float FloorInfo::GetStepProgress() const {
  if (m_level <= LAST_STEP_Level) return static_cast<float>(CurStepLevel - 1) / static_cast<float>(STEP_MUL);
  return static_cast<float>(m_level - LAST_STEP_Level) / 10.0f;
}

}  // namespace game
