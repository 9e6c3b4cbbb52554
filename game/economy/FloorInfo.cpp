/*
 * Runs one production floor. A timer adds up frame time; when it reaches the period, the floor
 * pays its gain to the factory and, if it is moving and has room, puts a product from the
 * factory's pool on its list. Period and gain are cached figures worked out from level, prestige
 * and bonuses, so a change to any of these counts only after a refresh. While the floor waits to
 * be unlocked, the same timer paces the check of its countdown.
 */
#include "game/economy/FloorInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/core/Game.h"
#include "game/core/LocalSave.h"
#include "game/core/Log.h"
#include "game/core/SaveKeys.h"
#include "game/core/SavedRange.h"
#include "game/economy/Bonuses.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/ProductInfo.h"

namespace game {

// The scale is ten to the power of the table id less one: id 1 gives 1, id 4 gives 1000. refFloor
// must not be null, while factoryInfo may be.
FloorInfo::FloorInfo(::game::FactoryInfo* factoryInfo, const ::game::RefFloor* refFloor)
    : RefFloor(refFloor), FactoryInfo(factoryInfo), floorScale_(std::pow(10.0, refFloor->FloorID - 1)) {
  // The level and the prestige level raise the income by powers: held to
  // what play can reach (the top level, one prestige per place).
  const std::string levelKey = SaveKeys::FloorLevel(RefFloor->FloorID, RefFloor->Factory);
  const std::string prestigeKey = SaveKeys::FloorPrestigeLevel(RefFloor->FloorID, RefFloor->Factory);
  const std::int32_t top = FactoryInfo ? FactoryInfo->MaxFloorLevel() : ::game::FactoryInfo::MAX_FLOOR_LEVEL;
  m_level = SavedRange::Clamp(levelKey, LocalSave::GetInt(levelKey, 0), 0, top);
  m_prestigeLv = SavedRange::Clamp(prestigeKey, LocalSave::GetInt(prestigeKey, 0), 0, GetFloorID());
  m_unlockTime = LocalSave::GetInt64(SaveKeys::FloorUnlockTime(RefFloor->FloorID, RefFloor->Factory), 0);
  // A floor whose timer ran out before a restart comes back waiting; its
  // next timer check moves it on.
  if (m_level >= 1) {
    // The level decides first: a floor with a level is open even if an unlock time is still saved
    // for it.
    State = FloorState::Unlock;
  } else if (m_unlockTime >= 1) {
    State = FloorState::WaitCutDown;
  } else {
    State = FloorState::Lock;
  }
  // Infinity passes the first CutDown whatever its target, so the first update acts at once
  // instead of after a full period.
  curTime = std::numeric_limits<float>::infinity();
  FactoryType = RefFloor->FactoryType;
  // Steps run from 1 to 5 and start over: level 4 is step 5, level 5 is step 1 again.
  CurStepLevel = m_level % 5 + 1;
  // Comes after the level and prestige are read, because the cached period and gain are computed
  // from them.
  RefreshProfit();
  InitMsg();
}

// Only the step follows the new level here. State, gain and productTime keep their old values
// until they are set or refreshed.
void FloorInfo::SetLevel(std::int32_t value) {
  m_level = value;
  CurStepLevel = value % 5 + 1;
  LocalSave::SetInt(SaveKeys::FloorLevel(RefFloor->FloorID, RefFloor->Factory), value);
}

void FloorInfo::SetUnlockTime(std::int64_t value) {
  m_unlockTime = value;
  LocalSave::SetInt64(SaveKeys::FloorUnlockTime(RefFloor->FloorID, RefFloor->Factory), value);
}

void FloorInfo::SetPrestigeLv(std::int32_t value) {
  m_prestigeLv = value;
  LocalSave::SetInt(SaveKeys::FloorPrestigeLevel(RefFloor->FloorID, RefFloor->Factory), value);
}

std::string FloorInfo::GetSaveKey(std::string_view stem) const {
  return std::string(stem) + "_" + std::to_string(RefFloor->FloorID) + "_" + std::to_string(RefFloor->Factory);
}

// The place within the factory, counted from 1. A remainder of 0 means the last place: with ten
// floors, id 10 gives 10 and id 11 gives 1. The constructor also uses it as the highest prestige
// level.
std::int32_t FloorInfo::GetFloorID() const {
  const std::int32_t place = RefFloor->FloorID % MAX_FLOOR_COUNT;
  return place == 0 ? MAX_FLOOR_COUNT : place;
}

// Counted from 0, unlike GetFloorID: with ten floors, id 10 gives 9 and id 11 gives 0.
std::int32_t FloorInfo::GetFloorIndex() const {
  const std::int32_t count = FactoryInfo ? FactoryInfo->MAX_FLOOR_COUNT : MAX_FLOOR_COUNT;
  return (RefFloor->FloorID - 1) % count;
}

bool FloorInfo::IsFreeFloor() const { return RefFloor->FloorID % MAX_FLOOR_COUNT == 1; }

bool FloorInfo::IsCurrentFactory() const { return FactoryInfo && FactoryInfo->IsCurrntChooseFactory(); }

void FloorInfo::RefreshProfit() {
  ApplyProfit(CurrentProfitInputs(FactoryMgr::Instance().GetWorldID(RefFloor->Factory)));
}

FloorInfo::ProfitInputs FloorInfo::CurrentProfitInputs(std::int32_t world) {
  const Bonuses& bonuses = Bonuses::Instance();
  ProfitInputs in;
  in.conveyorSpeed = bonuses.UpgradeProfit(ProfitType::ConveyorSpeed);
  in.productPrice = bonuses.UpgradeProfit(ProfitType::ProductPrice);
  in.efficiency = bonuses.UpgradeProfit(ProfitType::Efficiency);
  in.revenue = bonuses.UpgradeProfit(ProfitType::Revenue);
  // ApplyProfit does not read the CEO figures itself. In the snapshot they let
  // RefreshProfitIfChanged notice a CEO change, and GainWith then takes the profit part straight
  // from Bonuses.
  in.ceoProfits = bonuses.CEOAddition(CEOSkillType::Profits);
  in.ceoFactorTime = bonuses.CEOAddition(CEOSkillType::FactorTime);
  in.ceoFloorTime = bonuses.CEOAddition(CEOSkillType::FloorTime);
  in.achieved = bonuses.AchievementProfit(world);
  return in;
}

// Level and prestige are compared as well, because they change the gain without being part of the
// inputs.
void FloorInfo::RefreshProfitIfChanged(const ProfitInputs& inputs) {
  if (refreshed_ && inputs == refreshedInputs_ && m_level == refreshedLevel_ && m_prestigeLv == refreshedPrestigeLv_) {
    return;
  }
  ApplyProfit(inputs);
}

void FloorInfo::ApplyProfit(const ProfitInputs& inputs) {
  ConveyorSpeedMul = 1.0f + inputs.conveyorSpeed;
  productPriceMul = 1.0f + inputs.productPrice;
  // Outside the first three places both multipliers are left as they stand.
  if (TakesLowFloorResearch()) {
    efficiencyMul = 1.0f + inputs.efficiency;
    revenueMul = 1.0f + inputs.revenue;
  }
  if (inputs.achieved > achieveProfit) achieveProfit = inputs.achieved;  // never goes down
  RefreshData();
  refreshed_ = true;
  refreshedInputs_ = inputs;
  refreshedLevel_ = m_level;
  refreshedPrestigeLv_ = m_prestigeLv;
}

void FloorInfo::RefreshData() {
  // The prestige factor must be current before GetGain, which multiplies by it. GetSpeed is called
  // for its side effect of setting productTime.
  CurPrestigeProfit = GetPrestigeProfit(0);
  GetSpeed();
  gain = GetGain();
  TotalUnlockTime = GetUnlockTime();
}

bool FloorInfo::TakesLowFloorResearch() const {
  const std::int32_t count = FactoryInfo ? FactoryInfo->MAX_FLOOR_COUNT : MAX_FLOOR_COUNT;
  std::int32_t place = RefFloor->FloorID % count;
  if (place == 0) place = count;
  return place >= 1 && place <= 3;
}

float FloorInfo::SpeedAt(std::int32_t level) {
  if (level < 1) return BASE_SPEED;
  const RefProduct* row = RefProduct::cacheMap().Find(level);
  return row ? row->Speed : BASE_SPEED;
}

float FloorInfo::GetSpeed() {
  // Returns before productTime is set, so a floor without a level keeps the period it had.
  if (m_level < 1) return BASE_SPEED;
  const float speed = SpeedAt(m_level);
  productTime = DISTANCE / speed;
  // The efficiency factor only colours the returned figure; the period uses
  // the table speed alone.
  return speed * efficiencyMul;
}

// The base grows in a straight line with the level, adding BASE_LEVEL_GAIN for each level after
// the first, and is 0 below level 1. The price and revenue factors are passed in so that the same
// formula serves both real and trial figures.
double FloorInfo::GainWith(std::int32_t level, float priceMul, float revMul) const {
  double base = 0.0;
  if (level >= 1) {
    const float q = static_cast<float>(BASE_GAIN) + static_cast<float>(BASE_LEVEL_GAIN) * static_cast<float>(level - 1);
    const float ceo = 1.0f + Bonuses::Instance().CEOAddition(CEOSkillType::Profits);
    base = floorScale_ * static_cast<double>(q) * static_cast<double>(ceo) * BASE_DATA_MUL;
  }
  return CurPrestigeProfit * base * static_cast<double>(priceMul) * static_cast<double>(revMul) *
         static_cast<double>(achieveProfit);
}

double FloorInfo::GainAt(std::int32_t level) const { return GainWith(level, productPriceMul, revenueMul); }

double FloorInfo::GetGain() const { return GainAt(m_level); }

// Works out the income for trial research values without changing the floor. The values replace
// the present bonuses rather than add to them: 0.5 means a factor of 1.5.
double FloorInfo::IncomeWithUpgrades(float productPriceProfit, float revenueProfit) const {
  if (productTime == 0.0f) return 0.0;
  const float priceMul = 1.0f + productPriceProfit;
  const float revMul = TakesLowFloorResearch() ? 1.0f + revenueProfit : revenueMul;
  return GainWith(m_level, priceMul, revMul) / static_cast<double>(productTime) * INCOME_NORMAL_MUL;
}

// Takes the period from the level asked about, not from productTime, so a level not reached yet is
// judged at its own speed. Prestige and multipliers are the present ones.
double FloorInfo::IncomeAt(std::int32_t level) const {
  if (level < 1) return 0.0;
  const float period = DISTANCE / SpeedAt(level);
  return GainAt(level) / static_cast<double>(period) * INCOME_NORMAL_MUL;
}

double FloorInfo::GetPerSecondIncome(double speedFigure) const {
  if (productTime == 0.0f) return 0.0;
  return gain / static_cast<double>(productTime) * speedFigure;
}

double FloorInfo::GetPerSecondIncome() const {
  return GetPerSecondIncome(FactoryMgr::Instance().BoostOpen ? INCOME_BOOST_MUL : INCOME_NORMAL_MUL);
}

// Doubles with each prestige level: 3 gives 8. Passing 0 asks for the floor's own prestige, so at
// prestige 2 it gives 4, not 1. The last power is kept, and pow runs again only for a different
// level.
double FloorInfo::GetPrestigeProfit(std::int32_t lv) const {
  if (lv == 0) lv = m_prestigeLv;
  if (lv != prestigePowLv_) {
    prestigePowLv_ = lv;
    prestigePow_ = std::pow(2.0, lv);
  }
  return prestigePow_;
}

void FloorInfo::Update(float speedMul) {
  switch (State) {
    case FloorState::WaitCutDown:
      // The multiplier is fixed at 1, so a speed boost does not make these checks more frequent.
      if (CutDown(1.0f, REFRESH_TIME)) CheckUnlockTimeProgress();
      break;
    case FloorState::Unlock: {
      // Stands before the canMove test, so a stopped floor still earns; only its products stand
      // still.
      if (CutDown(speedMul, productTime)) Produce();
      if (!canMove) break;
      // A product that is used up takes itself off the list while we walk
      // it, and the next one moves into its place: stay on that place.
      for (std::size_t i = 0; i < productInfoList.size();) {
        ProductInfo* p = productInfoList[i];
        p->Update(ConveyorSpeedMul * speedMul);
        if (i < productInfoList.size() && productInfoList[i] == p) ++i;
      }
      break;
    }
    default:
      break;
  }
}

bool FloorInfo::CutDown(float mul, float targetTime) {
  // The multiplier scales the time, not the target: at 3, a period of 6 seconds is over in 2.
  curTime += static_cast<float>(Game::Current().Clock().DeltaTime()) * mul;
  if (curTime < targetTime) return false;
  curTime = 0.0f;  // the excess is dropped: a long frame fires one cycle
  return true;
}

void FloorInfo::Produce() {
  // Read before AddCoin sends its message, so a listener that stops or starts the floor cannot
  // change the branch taken in this cycle.
  const bool wasMoving = canMove;
  AddCoin();  // every cycle pays, with or without a product
  const auto countProduct = [this] {
    Send::SendMsg(SendType::AddAchievement, MakeArgs(AchievementType::Product, RefFloor->ProductID, std::int32_t{1}));
  };
  // A stopped floor puts nothing on the list but still counts the product, so the achievement
  // advances out of view too.
  if (!wasMoving) {
    countProduct();
    return;
  }
  if (GetUseProductNum() >= maxNum || !FactoryInfo) return;
  ProductInfo* p = FactoryInfo->GetProductInfo();
  // The record is set up for this floor before AddProductInfo lists and announces it.
  p->SetData(this);
  AddProductInfo(p);
  countProduct();
}

void FloorInfo::AddCoin() {
  if (!FactoryInfo) {
    Log::Error("Factory Info is null!");
    return;
  }
  const double amount = gain * static_cast<double>(gainRate);
  FactoryInfo->AddCoin(amount);
  if (IsCurrentFactory()) Send::SendMsg(SendType::FloorEarnCoin, MakeArgs(RefFloor->FloorID, amount));
}

std::int32_t FloorInfo::GetUseProductNum() const {
  return static_cast<std::int32_t>(std::count_if(productInfoList.begin(), productInfoList.end(),
                                                 [](const ProductInfo* p) { return p->State != ItemState::None; }));
}

void FloorInfo::AddProductInfo(ProductInfo* p) {
  // A record listed twice would be moved twice in one frame. The list only borrows its records;
  // the factory's pool owns them.
  if (std::find(productInfoList.begin(), productInfoList.end(), p) != productInfoList.end()) return;
  productInfoList.push_back(p);
  if (IsCurrentFactory()) Send::SendMsg(SendType::ProductInfoChange, MakeArgs(RefFloor->FloorID));
}

void FloorInfo::RemoveProductInfo(ProductInfo* p) {
  auto it = std::find(productInfoList.begin(), productInfoList.end(), p);
  if (it == productInfoList.end()) return;
  productInfoList.erase(it);
  if (IsCurrentFactory()) Send::SendMsg(SendType::ProductInfoChange, MakeArgs(RefFloor->FloorID));
}

void FloorInfo::StopFloor(bool active) {
  if (active == canMove) return;
  canMove = active;
  // A product still on the conveyor stays carried when the floor runs
  // again: only the falling ones get their physics back.
  for (ProductInfo* p : productInfoList) {
    if (p->productMonoCtrl && (!active || p->State == ItemState::Physics)) p->productMonoCtrl->SetPhysics(active);
  }
}

void FloorInfo::InitMsg() {
  subscriptions_.Add(SendType::StopFloor, BroadcastCallBack::Of(this, &FloorInfo::OnStopFloor));
  subscriptions_.Add(SendType::CameraStopFloor, BroadcastCallBack::Of(this, &FloorInfo::OnCameraStopFloor));
}

void FloorInfo::ClearMsg() {
  subscriptions_.Clear();
}

// The argument is the running state: true lets the floor move, false stops it.
void FloorInfo::OnStopFloor(const MsgArgs& args) { StopFloor(ArgBool(args, 0)); }

// Compares places counted from 0: with 4 in view, places 3, 4 and 5 run and the others stop.
void FloorInfo::OnCameraStopFloor(const MsgArgs& args) {
  const std::int32_t index = ArgInt(args, 0);
  if (index == -1) {
    // The camera waits for the player's first tap: everything holds still.
    for (ProductInfo* p : productInfoList) {
      if (p->productMonoCtrl) p->productMonoCtrl->RigiStop();
    }
    // With canMove false, a later StopFloor(true) counts as a change and gives the falling
    // products their physics back.
    canMove = false;
    return;
  }
  // The floor in view and its two neighbours run.
  StopFloor(std::abs(index - GetFloorIndex()) <= 1);
}

}  // namespace game
