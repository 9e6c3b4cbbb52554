#include "game/features/Payback.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>

#include "game/economy/EconomyActions.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/features/UpgradeActions.h"
#include "game/features/UpgradeInfo.h"
#include "game/features/UpgradeMgr.h"

namespace game {

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

double Ratio(double price, double perSecond) { return perSecond > 0.0 ? price / perSecond : kNever; }

Purchase Make(PurchaseKind kind, std::int32_t id, double price, double added, bool affordable) {
  Purchase p;
  p.kind = kind;
  p.id = id;
  p.price = price;
  p.addedIncome = added;
  p.payback = Ratio(price, Payback::TotalIncome());
  p.returnSeconds = Ratio(price, added);
  p.affordable = affordable;
  return p;
}

// The income of every open floor of every factory, were the summed
// ProductPrice and Revenue bonuses these, added up as the model sums it.
double OpenIncomeWith(float productPriceProfit, float revenueProfit) {
  double sum = 0.0;
  for (const auto& [id, factory] : FactoryMgr::Instance().factoryDic) {
    for (const auto& [floorId, floor] : factory->floorDic) {
      if (floor->Level() <= 0) continue;
      sum += floor->IncomeWithUpgrades(productPriceProfit, revenueProfit);
    }
  }
  return sum;
}

// Every open floor's factors read afresh, and their income summed. The
// model re-reads a floor's bonuses only when a bonus changes, not when the
// current world does, so the floors of a world just left or just entered
// may still hold the Common upgrades of the world they were last read in;
// the figures here are always worked out from the bonuses in force. This
// keeps every floor on them afterwards, as the bots have always played.
// The bonuses are read once per world, and a floor whose inputs did not
// move since its last refresh keeps its figures.
double RefreshedOpenIncome() {
  const FactoryMgr& factories = FactoryMgr::Instance();
  double sum = 0.0;
  std::optional<std::int32_t> world;
  FloorInfo::ProfitInputs inputs;
  for (const auto& [id, factory] : factories.factoryDic) {
    for (const auto& [floorId, floor] : factory->floorDic) {
      if (floor->Level() <= 0) continue;
      const std::int32_t floorWorld = factories.GetWorldID(floor->RefFloor->Factory);
      if (world != floorWorld) {
        world = floorWorld;
        inputs = FloorInfo::CurrentProfitInputs(floorWorld);
      }
      floor->RefreshProfitIfChanged(inputs);
      sum += floor->GetPerSecondIncome(FloorInfo::INCOME_NORMAL_MUL);
    }
  }
  return sum;
}

// Only these kinds of upgrade reach a floor's income (FloorInfo::RefreshProfit).
bool ChangesIncome(ProfitType type) { return type == ProfitType::ProductPrice || type == ProfitType::Revenue; }

// The factory on screen, unless the portal stands in its place.
FactoryInfo* SceneFactory() {
  FactoryMgr& factories = FactoryMgr::Instance();
  if (factories.InPortal) return nullptr;
  return factories.GetCurrentFactory();
}

}  // namespace

double Payback::TotalIncome() { return FactoryMgr::Instance().FactorysPerSecondIncome; }

std::optional<Purchase> Payback::FloorUnlock() {
  FloorInfo* floor = EconomyActions::GetLockTarget();
  // While the timer runs there is nothing to buy, only to skip.
  if (!floor || floor->State == FloorState::WaitCutDown) return std::nullopt;
  const double added = floor->IncomeAt(1);
  Purchase p = Make(PurchaseKind::FloorUnlock, floor->RefFloor->FloorID, floor->GetUnlockCost(), added,
                    floor->CanUnlock());
  p.startsPermit = floor->State == FloorState::Lock && floor->TotalUnlockTime > 0.0f;
  return p;
}

std::vector<Purchase> Payback::FloorLevels() {
  std::vector<Purchase> list;
  FactoryInfo* factory = SceneFactory();
  if (!factory) return list;
  for (const auto& [id, floor] : factory->floorDic) {
    if (floor->State != FloorState::Unlock || floor->IsMax()) continue;
    const double now = floor->GetPerSecondIncome(FloorInfo::INCOME_NORMAL_MUL);
    const double next = floor->IncomeAt(floor->Level() + 1);
    list.push_back(Make(PurchaseKind::FloorLevel, id, floor->GetUpgradeCost(), next - now, floor->CanUpgrade()));
  }
  return list;
}

std::vector<Purchase> Payback::Upgrades() {
  std::vector<Purchase> list;
  const std::vector<UpgradeInfo*> rows = UpgradeMgr::Instance().GetTypeList(UpgradeType::Common);
  if (rows.empty()) return list;
  const UpgradeMgr& upgrades = UpgradeMgr::Instance();
  const double before = RefreshedOpenIncome();
  for (UpgradeInfo* info : rows) {
    if (!info->IsUnLock() || info->IsMax() || !info->IsPriced()) continue;
    const double price = info->GetCost();
    double after = before;
    if (ChangesIncome(info->refUpgrade->ProfitType)) {
      // The level is tried on the upgrade alone; the floors are only asked.
      const UpgradeInfo::LevelTrial trial(*info, info->Lv() + 1);
      after = OpenIncomeWith(upgrades.GetProfit(ProfitType::ProductPrice), upgrades.GetProfit(ProfitType::Revenue));
    }
    list.push_back(Make(PurchaseKind::Upgrade, info->refUpgrade->Index, price, after - before,
                        UpgradeActions::CanBuy(*info)));
  }
  return list;
}

std::vector<Purchase> Payback::Candidates(Order order) {
  std::vector<Purchase> list;
  if (std::optional<Purchase> unlock = FloorUnlock()) list.push_back(*unlock);
  for (const Purchase& p : FloorLevels()) list.push_back(p);
  for (const Purchase& p : Upgrades()) list.push_back(p);
  const auto key = [order](const Purchase& p) {
    const double first = order == Order::Payback ? p.payback : p.returnSeconds;
    const double second = order == Order::Payback ? p.returnSeconds : p.payback;
    // Without any income every payback is infinite: the price still orders them.
    return std::make_tuple(first, second, p.price, static_cast<std::int32_t>(p.kind), p.id);
  };
  std::stable_sort(list.begin(), list.end(), [&](const Purchase& a, const Purchase& b) { return key(a) < key(b); });
  return list;
}

bool Payback::Buy(const Purchase& purchase) {
  switch (purchase.kind) {
    case PurchaseKind::FloorUnlock: {
      const FloorInfo* target = EconomyActions::GetLockTarget();
      if (!target || target->RefFloor->FloorID != purchase.id) return false;
      return EconomyActions::OnUnlockClick();
    }
    case PurchaseKind::FloorLevel: return EconomyActions::OnUpgradeClick(purchase.id);
    case PurchaseKind::Upgrade: return UpgradeActions::OnBuyClick(purchase.id);
  }
  return false;
}

}  // namespace game
