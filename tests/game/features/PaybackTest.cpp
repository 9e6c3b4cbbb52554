// The payback helper: which coin purchases it offers, that the income it
// says each adds is what buying it really adds, that asking changes nothing,
// and the order it hands the bots.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/economy/CurrencyMgr.h"
#include "game/features/Payback.h"
#include "game/features/UpgradeMgr.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace game::econ_test {
namespace {

struct Label {
  PurchaseKind kind;
  std::int32_t id;
  friend bool operator==(const Label&, const Label&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Label& l) {
    return os << EnumName(l.kind) << " " << l.id;
  }
};

std::string Name(const Purchase& p) { return std::string(EnumName(p.kind)) + " " + std::to_string(p.id); }

class PaybackTest : public EconomyTest {
 protected:
  void SetUp() override {
    Boot("../progression-upgrade");
    // Floor 1 at level 2 (13.6 a second) and floor 2 at level 1 (50 a second);
    // floor 3, without a timer, is next to buy.
    OpenAt(1, 2);
    OpenAt(2, 1);
  }

  static std::vector<Label> Labels(const std::vector<Purchase>& list) {
    std::vector<Label> out;
    for (const Purchase& p : list) out.push_back({p.kind, p.id});
    return out;
  }
  // The income of every open floor, summed afresh.
  static double TrueIncome() {
    for (const auto& [id, factory] : Factories().factoryDic) factory->RefreshSecondIncome();
    Factories().RefreshTotalPerSecondIncome();
    return Factories().FactorysPerSecondIncome;
  }
  // Everything a query could disturb.
  struct Snapshot {
    std::vector<double> figures;
    std::vector<std::int32_t> levels;
    std::vector<bool> keys;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
  };
  static Snapshot Take() {
    Snapshot s;
    for (const auto& [fid, factory] : Factories().factoryDic) {
      for (const auto& [id, floor] : factory->floorDic) {
        s.figures.insert(s.figures.end(), {floor->gain, floor->productTime, floor->CurPrestigeProfit,
                                           floor->productPriceMul, floor->revenueMul,
                                           static_cast<double>(floor->CurStepLevel)});
        s.levels.push_back(floor->Level());
        s.keys.push_back(LocalSave::HasKey(SaveKeys::FloorLevel(id, fid)));
      }
    }
    for (const auto& [type, list] : UpgradeMgr::Instance().upgradeDic) {
      for (const auto& info : list) s.levels.push_back(info->Lv());
    }
    s.figures.push_back(Factories().FactorysPerSecondIncome);
    return s;
  }
};

TEST_F(PaybackTest, CandidatesComeCheapestInSecondsOfIncomeFirst) {
  const std::vector<Purchase> list = Payback::Candidates();
  // Prices 186 (four rows, the one that adds income first), 198.9, 240,
  // 1006.2, 1200 and 80000.
  const std::vector<Label> expected{
      {PurchaseKind::Upgrade, 1},    {PurchaseKind::Upgrade, 4},     {PurchaseKind::Upgrade, 5},
      {PurchaseKind::Upgrade, 8},    {PurchaseKind::Upgrade, 2},     {PurchaseKind::FloorLevel, 1},
      {PurchaseKind::Upgrade, 3},    {PurchaseKind::FloorLevel, 2},  {PurchaseKind::FloorUnlock, 3},
  };
  EXPECT_EQ(Labels(list), expected);
  const double income = Payback::TotalIncome();
  ASSERT_NEAR(income, 63.6, 1e-4);
  for (const Purchase& p : list) {
    SCOPED_TRACE(Name(p));
    EXPECT_NEAR(p.payback, p.price / income, 1e-9 * p.payback);
  }
}

TEST_F(PaybackTest, QuickestReturnFirstOnRequest) {
  // 198.9 / 15.9, 1200 / 86, 240 / 10.4, 186 / 6.36, 80000 / 500; then the
  // rows that add nothing, cheapest first.
  const std::vector<Label> expected{
      {PurchaseKind::Upgrade, 2},    {PurchaseKind::FloorLevel, 2}, {PurchaseKind::FloorLevel, 1},
      {PurchaseKind::Upgrade, 1},    {PurchaseKind::FloorUnlock, 3}, {PurchaseKind::Upgrade, 4},
      {PurchaseKind::Upgrade, 5},    {PurchaseKind::Upgrade, 8},     {PurchaseKind::Upgrade, 3},
  };
  EXPECT_EQ(Labels(Payback::Candidates(Payback::Order::Return)), expected);
}

TEST_F(PaybackTest, TheIncomeAddedIsWhatBuyingReallyAdds) {
  struct Open {
    std::int32_t floor, level, prestige;
  };
  struct Tower {
    const char* name;
    std::vector<Open> floors;
  };
  // Revenue reaches only the three lowest floors of each factory; prestige
  // doubles a floor's gain; every open floor of every factory counts.
  const std::vector<Tower> towers{
      {"two low floors", {{1, 2, 0}, {2, 1, 0}}},
      {"a fourth floor, prestige, a second factory", {{1, 2, 0}, {2, 1, 1}, {3, 4, 0}, {4, 3, 2}, {11, 5, 1}}},
  };
  for (const Tower& tower : towers) {
    SCOPED_TRACE(tower.name);
    const auto build = [&](const std::filesystem::path& saveDir) {
      BootIn(saveDir, "../progression-upgrade");
      for (const Open& o : tower.floors) OpenAt(o.floor, o.level, o.prestige);
    };
    test::TempDir asked;
    build(asked.Path());
    const std::vector<Purchase> list = Payback::Candidates();
    ASSERT_FALSE(list.empty());
    for (const Purchase& p : list) {
      SCOPED_TRACE(Name(p));
      // Each purchase on a copy of this game.
      test::TempDir fresh;
      build(fresh.Path());
      const double before = TrueIncome();
      CurrencyMgr::Instance().SetGold(1e9);
      ASSERT_TRUE(Payback::Buy(p));
      EXPECT_NEAR(1e9 - CurrencyMgr::Instance().Gold(), p.price, 1.0);
      EXPECT_NEAR(TrueIncome() - before, p.addedIncome, 1e-9 * before);
      g.reset();
    }
  }
}

TEST_F(PaybackTest, AskingChangesNothing) {
  // Rows after Revenue at their top, so the last upgrade tried is one the
  // floors feel.
  for (const auto& [index, top] : {std::pair{3, 20}, {4, 3}, {5, 10}, {8, 10}}) {
    UpgradeMgr::Instance().GetInfo(index)->SetLv(top);
  }
  const Snapshot before = Take();
  EXPECT_FALSE(LocalSave::HasKey(SaveKeys::FloorLevel(3, 1)));
  Payback::Candidates();
  Payback::Candidates(Payback::Order::Return);
  EXPECT_EQ(Take(), before);
}

TEST_F(PaybackTest, WhatTheWalletCanPayIsMarked) {
  CurrencyMgr::Instance().SetGold(200.0);
  for (const Purchase& p : Payback::Candidates()) {
    SCOPED_TRACE(Name(p));
    EXPECT_EQ(p.affordable, p.price <= 200.0);
  }
}

TEST_F(PaybackTest, WithoutIncomeEveryPaybackIsInfiniteAndPriceStillOrders) {
  test::TempDir fresh;
  BootIn(fresh.Path(), "../progression-upgrade");
  const std::vector<Purchase> list = Payback::Candidates();
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.front().kind, PurchaseKind::FloorUnlock);  // floor 1 is free
  EXPECT_EQ(list.front().price, 0.0);
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_TRUE(std::isinf(list[i].payback));
    if (i > 0) {
      EXPECT_LE(list[i - 1].price, list[i].price);
    }
  }
}

TEST_F(PaybackTest, AFloorWithATimerIsMarkedAndNotOfferedWhileItRuns) {
  OpenAt(3, 1);
  std::optional<Purchase> unlock = Payback::FloorUnlock();
  ASSERT_TRUE(unlock.has_value());
  EXPECT_EQ(unlock->id, 4);
  EXPECT_TRUE(unlock->startsPermit);
  EXPECT_GT(unlock->addedIncome, 0.0);
  CurrencyMgr::Instance().SetGold(1e9);
  ASSERT_TRUE(Payback::Buy(*unlock));
  EXPECT_EQ(Floor(4).State, FloorState::WaitCutDown);
  EXPECT_FALSE(Payback::FloorUnlock().has_value());
}

TEST_F(PaybackTest, OnlyWhatThePlayerCanReachIsOffered) {
  // Top levels and rows of other worlds are left out, and a stale entry is refused.
  OpenAt(1, 25);
  UpgradeMgr::Instance().GetInfo(1)->SetLv(3);
  std::vector<Label> labels = Labels(Payback::Candidates());
  for (const Label& l : labels) {
    EXPECT_NE(l, (Label{PurchaseKind::FloorLevel, 1}));
    EXPECT_NE(l, (Label{PurchaseKind::Upgrade, 1}));
    EXPECT_NE(l, (Label{PurchaseKind::Upgrade, 6}));  // world 101
    EXPECT_NE(l, (Label{PurchaseKind::Upgrade, 7}));  // no world
  }
  Purchase stale;
  stale.kind = PurchaseKind::FloorUnlock;
  stale.id = 4;  // floor 3 is the one to buy
  CurrencyMgr::Instance().SetGold(1e9);
  EXPECT_FALSE(Payback::Buy(stale));

  // With the portal on screen only the upgrades remain.
  Factories().InPortal = true;
  for (const Purchase& p : Payback::Candidates()) EXPECT_EQ(p.kind, PurchaseKind::Upgrade);
}

}  // namespace
}  // namespace game::econ_test
