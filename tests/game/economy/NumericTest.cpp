// The self-saving numbers, flags and unlock markers: what each keeps in the
// save store, under which key, and how its bounds, slices and chains behave.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/economy/AreaPayData.h"
#include "game/economy/BaseBoolData.h"
#include "game/economy/BaseChangeUpperData.h"
#include "game/economy/BaseData.h"
#include "game/economy/BaseLimitSimpleData.h"
#include "game/economy/BaseLimitUpperData.h"
#include "game/economy/BaseRateCost.h"
#include "game/economy/BaseUnLockData.h"
#include "game/economy/BaseUpLv.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

class NumericTest : public ::testing::Test {
 protected:
  // Ends this run and starts the next one on the same save folder.
  void Restart() {
    g.reset();
    g = test::MakeGame(dir.Path());
  }
  std::size_t Errors() const { return g->Log().Count(engine::LogLevel::Error); }
  static std::string Saved(const std::string& key) { return LocalSave::GetString(key, "<absent>"); }

  test::TempDir dir;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path());
};

// ---- BaseData ----

TEST_F(NumericTest, BaseDataSavesTheGeneralTextUnderItsKeyAndReadsItBack) {
  struct Case {
    double value;
    const char* text;
  };
  const std::vector<Case> cases = {{0.0, "0"},
                                   {12.5, "12.5"},
                                   {1.5e20, "1.5E+20"},
                                   {-3.25, "-3.25"},
                                   {123456789012345678.0, "1.23456789012346E+17"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    BaseData data("Coin", "0", 3);
    data.LoadData();
    EXPECT_EQ(data.BASEDATANUM, "BASEDATANUMCoin_3");
    data.SetBaseDataNum(c.value);
    EXPECT_EQ(Saved("BASEDATANUMCoin_3"), c.text);

    BaseData again("Coin", "0", 3);
    again.LoadData();
    EXPECT_EQ(again.BaseDataNum(), std::stod(c.text));
  }
}

TEST_F(NumericTest, BaseDataFallsBackToItsDefaultTextAndReadsBadTextAsZero) {
  BaseData fresh("Fresh", "42.5", 0);
  fresh.LoadData();
  EXPECT_EQ(fresh.BaseDataNum(), 42.5);
  EXPECT_EQ(Saved("BASEDATANUMFresh_0"), "<absent>");  // reading does not write the default
  EXPECT_EQ(Errors(), 0u);

  LocalSave::SetString("BASEDATANUMBroken_0", "12abc");
  BaseData broken("Broken", "7", 0);
  broken.LoadData();
  EXPECT_EQ(broken.BaseDataNum(), 0.0);
  EXPECT_EQ(Errors(), 1u);

  BaseData badDefault("BadDefault", "x", 0);
  badDefault.LoadData();
  EXPECT_EQ(badDefault.BaseDataNum(), 0.0);
}

TEST_F(NumericTest, BaseDataWithoutMemoryNeverTouchesTheStore) {
  LocalSave::SetString("BASEDATANUMTemp_1", "99");
  BaseData temp("Temp", "5", 1, false);
  temp.LoadData();
  EXPECT_EQ(temp.BaseDataNum(), 0.0);
  EXPECT_EQ(temp.BASEDATANUM, "");
  temp.AddNum(4.0);
  temp.AddNum(1.5);
  EXPECT_EQ(temp.BaseDataNum(), 5.5);
  EXPECT_EQ(Saved("BASEDATANUMTemp_1"), "99");
}

TEST_F(NumericTest, BaseDataWritesBeforeLoadingStayInMemory) {
  BaseData early("Early", "0", 0);
  early.AddNum(8.0);
  EXPECT_EQ(early.BaseDataNum(), 8.0);
  EXPECT_FALSE(LocalSave::HasKey("BASEDATANUMEarly_0"));
  // Loading then reads the store, which never saw the early write.
  early.LoadData();
  EXPECT_EQ(early.BaseDataNum(), 0.0);
}

TEST_F(NumericTest, BaseDataAddsSavesAndResets) {
  BaseData data("Stock", "10", 2);
  data.LoadData();
  double seenInAction = -1.0;
  data.AddNum(2.5, [&] { seenInAction = data.BaseDataNum(); });
  EXPECT_EQ(seenInAction, 12.5);  // the action runs after the value changed
  data.AddNum(-0.5, nullptr);
  EXPECT_EQ(Saved("BASEDATANUMStock_2"), "12");

  data.AddVirtualNum(3.0);
  EXPECT_EQ(data.virtualNum, 3.0);
  EXPECT_EQ(Saved("BASEDATANUMStock_2"), "12");  // the virtual part is never saved

  data.Reset();
  EXPECT_EQ(data.BaseDataNum(), 0.0);
  EXPECT_EQ(data.virtualNum, 0.0);
  EXPECT_EQ(Saved("BASEDATANUMStock_2"), "0");
  Restart();
  BaseData again("Stock", "10", 2);
  again.LoadData();
  EXPECT_EQ(again.BaseDataNum(), 0.0);  // a saved 0, not the default 10
}

// ---- BaseChangeUpperData ----

TEST_F(NumericTest, ChangeUpperRaisesItsMaximumOnlyOnRises) {
  BaseChangeUpperData data("Best", "10", "10", 4);
  data.LoadData();
  ASSERT_EQ(data.BaseDataNum(), 10.0);
  ASSERT_EQ(data.BaseNumMax.BaseDataNum(), 10.0);

  data.AddNum(-3.0);
  EXPECT_EQ(data.BaseDataNum(), 7.0);
  EXPECT_EQ(data.BaseNumMax.BaseDataNum(), 10.0);
  data.AddNum(5.0);
  EXPECT_EQ(data.BaseDataNum(), 12.0);
  EXPECT_EQ(data.BaseNumMax.BaseDataNum(), 12.0);
  // A rise that stays under the maximum leaves it.
  data.AddNum(-10.0);
  data.AddNum(4.0);
  EXPECT_EQ(data.BaseDataNum(), 6.0);
  EXPECT_EQ(data.BaseNumMax.BaseDataNum(), 12.0);

  EXPECT_EQ(data.BaseNumMax.BASEDATANUM, SaveKeys::BaseDataMax("Best", 4));
  EXPECT_EQ(Saved("BASEDATANUMBest_Max_4"), "12");
  EXPECT_EQ(Saved("BASEDATANUMBest_4"), "6");
}

TEST_F(NumericTest, ChangeUpperLoadsBothValuesAndRisesThroughTheBaseInterface) {
  LocalSave::SetString("BASEDATANUMPeak_0", "3");
  BaseChangeUpperData data("Peak", "20", "1", 0);
  BaseData& asBase = data;
  asBase.LoadData();
  EXPECT_EQ(data.BaseDataNum(), 3.0);
  EXPECT_EQ(data.BaseNumMax.BaseDataNum(), 20.0);  // nothing saved: InitMax
  EXPECT_DOUBLE_EQ(data.GetRate(), 0.15);

  bool ran = false;
  asBase.AddNum(30.0, [&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_EQ(data.BaseNumMax.BaseDataNum(), 33.0);

  data.AddVirtualNum(2.0);
  EXPECT_EQ(data.GetNowNum(), 35.0);
  EXPECT_EQ(data.BaseNumMax.BaseDataNum(), 33.0);  // the virtual part never counts as a peak

  // A value set above the maximum directly: a fall does not make it the peak.
  data.SetBaseDataNum(50.0);
  data.AddNum(-1.0);
  EXPECT_EQ(data.BaseNumMax.BaseDataNum(), 33.0);
  data.AddNum(0.0);
  EXPECT_EQ(data.BaseNumMax.BaseDataNum(), 33.0);
}

TEST_F(NumericTest, ChangeUpperRateOverAZeroMaximumIsPassedOn) {
  BaseChangeUpperData data("Zero", "0", "0", 0);
  data.LoadData();
  EXPECT_TRUE(std::isnan(data.GetRate()));
  data.AddNum(-1.0);
  EXPECT_EQ(data.GetRate(), -std::numeric_limits<double>::infinity());
}

// ---- BaseLimitUpperData ----

// Counts the hooks an owner overrides.
class CountingLimit : public BaseLimitUpperData {
 public:
  using BaseLimitUpperData::BaseLimitUpperData;
  void AddNumDuration() override { ++durations; }
  void AddNumFinish() override { ++finishes; }
  int durations = 0;
  int finishes = 0;
};

TEST_F(NumericTest, LimitUpperStopsAtTheBoundCountingTheVirtualPart) {
  CountingLimit data(100.0, "Tank", "90", 0);
  data.LoadData();
  data.AddVirtualNum(5.0);
  EXPECT_DOUBLE_EQ(data.GetEmptyNum(), 5.0);
  EXPECT_FALSE(data.JudgeMax(4.9));
  EXPECT_TRUE(data.JudgeMax(5.0));

  data.AddNum(5.0);
  EXPECT_EQ(data.BaseDataNum(), 100.0);  // the bound itself, not the bound less the virtual part
  EXPECT_EQ(data.finishes, 1);
  EXPECT_EQ(data.durations, 0);
  EXPECT_EQ(Saved("BASEDATANUMTank_0"), "100");
}

TEST_F(NumericTest, LimitUpperRunsTheHookOrActionOfEachOutcome) {
  struct Case {
    const char* name;
    double start;
    double add;
    double after;
    bool finished;
  };
  const std::vector<Case> cases = {
      {"below", 10.0, 20.0, 30.0, false},          {"exactly at the bound", 10.0, 40.0, 50.0, true},
      {"past the bound", 10.0, 400.0, 50.0, true}, {"falling", 10.0, -15.0, -5.0, false},
      {"already full", 50.0, 0.0, 50.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountingLimit hooks(50.0, "Hooks", "0", 0);
    hooks.LoadData();
    hooks.SetBaseDataNum(c.start);
    hooks.AddNum(c.add);
    EXPECT_EQ(hooks.BaseDataNum(), c.after);
    EXPECT_EQ(hooks.finishes, c.finished ? 1 : 0);
    EXPECT_EQ(hooks.durations, c.finished ? 0 : 1);

    CountingLimit actions(50.0, "Actions", "0", 0);
    actions.LoadData();
    actions.SetBaseDataNum(c.start);
    int duration = 0, finish = 0;
    actions.AddNum(
        c.add, [&] { ++duration; }, [&] { ++finish; });
    EXPECT_EQ(actions.BaseDataNum(), c.after);
    EXPECT_EQ(Saved("BASEDATANUMActions_0"), Saved("BASEDATANUMHooks_0"));
    EXPECT_EQ(finish, c.finished ? 1 : 0);
    EXPECT_EQ(duration, c.finished ? 0 : 1);
    EXPECT_EQ(actions.finishes + actions.durations, 0);  // the actions stand in for the hooks

    // Missing actions are simply not run.
    actions.AddNum(c.add, nullptr, nullptr);
  }
}

TEST_F(NumericTest, LimitUpperSingleActionAddStillStopsAtTheBound) {
  CountingLimit data(10.0, "Cup", "0", 0);
  data.LoadData();
  double seen = -1.0;
  data.AddNum(25.0, [&] { seen = data.BaseDataNum(); });
  EXPECT_EQ(seen, 10.0);
  EXPECT_EQ(data.finishes, 1);
}

// ---- BaseUpLv ----

TEST_F(NumericTest, UpLvHasItsOwnKeyAndStartsAtZero) {
  BaseUpLv lv(3.0, "Skill", "5", 7);
  lv.LoadData();
  EXPECT_EQ(lv.BASEDATANUM, "BASEUPLVSkill_7");
  EXPECT_EQ(lv.BaseDataNum(), 0.0);  // InitNum is not used for levels
  EXPECT_EQ(Errors(), 0u);           // an unsaved level is no error

  lv.UpLv();
  lv.UpLv();
  EXPECT_FALSE(lv.JudgeLvMax());
  lv.UpLv();
  EXPECT_TRUE(lv.JudgeLvMax());
  lv.UpLv();  // not guarded: callers ask JudgeLvMax first
  EXPECT_EQ(lv.BaseDataNum(), 4.0);
  EXPECT_EQ(Saved("BASEUPLVSkill_7"), "4");

  // Inherited writes go to the level key too.
  lv.AddNum(-2.0);
  EXPECT_EQ(Saved("BASEUPLVSkill_7"), "2");
  EXPECT_FALSE(LocalSave::HasKey("BASEDATANUMSkill_7"));

  Restart();
  BaseUpLv again(3.0, "Skill", "5", 7);
  again.LoadData();
  EXPECT_EQ(again.BaseDataNum(), 2.0);
}

TEST_F(NumericTest, UpLvWithoutMemoryCountsInMemory) {
  BaseUpLv lv(2.0, "Session", "0", 0, false);
  lv.LoadData();
  lv.UpLv();
  EXPECT_EQ(lv.BaseDataNum(), 1.0);
  EXPECT_FALSE(LocalSave::HasKey("BASEUPLVSession_0"));
}

// ---- BaseRateCost ----

TEST_F(NumericTest, RateCostPaysOffInSlicesOfTheLoadedDebt) {
  BaseRateCost debt(1000.0, "Loan", "0", 10, 0);
  EXPECT_EQ(debt.OnceMoney, 1.0);  // nothing loaded yet
  debt.LoadData();
  EXPECT_EQ(debt.BaseDataNum(), 1000.0);  // never touched: the whole debt, not InitNum
  EXPECT_EQ(debt.OnceMoney, 100.0);
  EXPECT_FALSE(debt.JudgeFree());

  EXPECT_EQ(debt.CostMoney(30.0), 30.0);
  EXPECT_EQ(debt.BaseDataNum(), 970.0);
  EXPECT_EQ(debt.CostMoney(500.0), 100.0);
  EXPECT_EQ(debt.BaseDataNum(), 870.0);
  EXPECT_EQ(debt.OnceMoney, 100.0);  // payments keep the slice
  EXPECT_EQ(Saved("BASEDATANUMLoan_0"), "870");

  debt.SetBaseDataNum(50.0);
  EXPECT_EQ(debt.CostMoney(60.0), 50.0);
  EXPECT_EQ(debt.BaseDataNum(), 0.0);
  EXPECT_TRUE(debt.JudgeEmpty());
  EXPECT_EQ(Saved("BASEDATANUMLoan_0"), "0");
}

TEST_F(NumericTest, RateCostChoosesSliceRestOrPurse) {
  struct Case {
    const char* name;
    double remaining;
    double have;
    double taken;
    double left;
  };
  // Slice 100 throughout.
  const std::vector<Case> cases = {
      {"a slice when both cover it", 870.0, 100.0, 100.0, 770.0},
      {"the purse when it is short of the slice", 870.0, 99.0, 99.0, 771.0},
      {"the rest when it is under the slice", 40.0, 40.0, 40.0, 0.0},
      {"the purse when it is short of the rest", 40.0, 10.0, 10.0, 30.0},
      {"an empty purse", 870.0, 0.0, 0.0, 870.0},
      {"the exact last slice", 100.0, 500.0, 100.0, 0.0},
  };
  int bh = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BaseRateCost debt(1000.0, "Case", "0", 10, bh++);
    debt.LoadData();
    ASSERT_EQ(debt.OnceMoney, 100.0);
    debt.SetBaseDataNum(c.remaining);
    EXPECT_EQ(debt.CostMoney(c.have), c.taken);
    EXPECT_EQ(debt.BaseDataNum(), c.left);
  }
}

TEST_F(NumericTest, RateCostRestoresTheRemainderAndResets) {
  {
    BaseRateCost debt(1000.0, "Loan", "0", 4, 1);
    debt.LoadData();
    debt.CostMoney(1000.0);
  }
  Restart();
  BaseRateCost debt(1000.0, "Loan", "0", 4, 1);
  debt.LoadData();
  EXPECT_EQ(debt.BaseDataNum(), 750.0);
  EXPECT_EQ(debt.OnceMoney, 187.5);  // a quarter of what is left

  debt.ResetCost(40.0);
  EXPECT_EQ(debt.MoneyMax, 40.0);
  EXPECT_EQ(debt.BaseDataNum(), 40.0);
  EXPECT_EQ(debt.OnceMoney, 10.0);
  EXPECT_EQ(Saved("BASEDATANUMLoan_1"), "40");

  // A refresh after payments resizes the slice, never below 1.
  debt.CostMoney(1000.0);
  debt.CostMoney(1000.0);
  debt.CostMoney(1000.0);
  debt.RefreshOnceMoney();
  EXPECT_EQ(debt.OnceMoney, 2.5);
  debt.SetBaseDataNum(2.0);
  debt.RefreshOnceMoney();
  EXPECT_EQ(debt.OnceMoney, 1.0);
}

TEST_F(NumericTest, RateCostOfNothingIsFreeWithASliceOfOne) {
  BaseRateCost debt(0.0, "Gift", "0", 10, 0);
  debt.LoadData();
  EXPECT_TRUE(debt.JudgeFree());
  EXPECT_TRUE(debt.JudgeEmpty());
  EXPECT_EQ(debt.OnceMoney, 1.0);
  EXPECT_EQ(debt.CostMoney(5.0), 0.0);
  EXPECT_EQ(debt.BaseDataNum(), 0.0);
}

TEST_F(NumericTest, RateCostWithNoSlicesPassesTheDivisionOn) {
  BaseRateCost owed(1000.0, "NoRate", "0", 0, 0);
  owed.LoadData();
  EXPECT_EQ(owed.OnceMoney, std::numeric_limits<double>::infinity());
  EXPECT_EQ(owed.CostMoney(2000.0), 1000.0);  // the rest, since it is under the slice
  EXPECT_TRUE(owed.JudgeEmpty());

  BaseRateCost nothing(0.0, "NoRateFree", "0", 0, 0);
  EXPECT_TRUE(std::isnan(nothing.OnceMoney));
}

// ---- BaseLimitSimpleData ----

TEST_F(NumericTest, LimitSimpleStopsAtItsBoundAndSavesNothing) {
  BaseLimitSimpleData counter(3.0);
  EXPECT_FALSE(counter.JudgeMax(2.0));
  counter.AddNum(2.0);
  EXPECT_EQ(counter.GetEmptyNum(), 1.0);
  EXPECT_TRUE(counter.JudgeMax(1.0));
  counter.AddNum(5.0);
  EXPECT_EQ(counter.BaseDataNum, 3.0);
  counter.Reset();
  EXPECT_EQ(counter.BaseDataNum, 0.0);
  counter.AddNum(-1.0);
  EXPECT_EQ(counter.BaseDataNum, -1.0);
}

// ---- BaseBoolData ----

TEST_F(NumericTest, BoolDataSavesUnderItsNameAndStartsFromItsStartValue) {
  for (bool start : {false, true}) {
    SCOPED_TRACE(start);
    const std::string name = start ? "Sound" : "Tutorial";
    BaseBoolData flag(name, start);
    EXPECT_EQ(flag.BASEBOOL_, "BASEBOOL");
    flag.LoadData();
    EXPECT_EQ(flag.BASEBOOL, "BASEBOOL" + name);
    EXPECT_EQ(flag.BaseBool(), start);
    flag.SetBaseBool(!start);
    EXPECT_EQ(LocalSave::GetInt("BASEBOOL" + name, -1), start ? 0 : 1);

    BaseBoolData again(name, start);
    again.LoadData();
    EXPECT_EQ(again.BaseBool(), !start);
  }
  BaseBoolData early("Early", false);
  early.SetBaseBool(true);
  EXPECT_FALSE(LocalSave::HasKey("BASEBOOLEarly"));
}

// ---- BaseUnLockData and the area markers ----

TEST_F(NumericTest, UnLockShowsTheNextMarkersLocked) {
  BaseUnLockData first("Area", 1), second("Area", 2), third("Area", 3);
  for (BaseUnLockData* marker : {&first, &second, &third}) marker->LoadData();
  first.SetNext(&second);
  first.SetNext(&third);
  first.SetNext(nullptr);

  first.UnLockThis();
  EXPECT_EQ(first.UnLockData(), UnLockCdt::UnLock);
  EXPECT_EQ(second.UnLockData(), UnLockCdt::Lock);
  EXPECT_EQ(third.UnLockData(), UnLockCdt::Lock);
  EXPECT_EQ(LocalSave::GetInt("UNLOCKDATAArea_1", -1), 2);
  EXPECT_EQ(LocalSave::GetInt("UNLOCKDATAArea_2", -1), 1);
  EXPECT_EQ(LocalSave::GetInt("UNLOCKDATAArea_3", -1), 1);

  // Opening the second shows nothing further and leaves the first open.
  second.UnLockThis();
  EXPECT_EQ(first.UnLockData(), UnLockCdt::UnLock);
  // A next marker that was open already is locked again.
  third.UnLockThis();
  first.UnLockThis();
  EXPECT_EQ(third.UnLockData(), UnLockCdt::Lock);

  first.Reset();
  EXPECT_EQ(LocalSave::GetInt("UNLOCKDATAArea_1", -1), 0);
}

TEST_F(NumericTest, UnLockLoadsTheSavedStateOrTheGivenDefault) {
  LocalSave::SetInt("UNLOCKDATAGate_2", 1);
  LocalSave::SetInt("UNLOCKDATAGate_3", 7);
  struct Case {
    int bh;
    std::optional<UnLockCdt> def;  // none: LoadData()
    std::int32_t state;
  };
  const std::vector<Case> cases = {
      {1, std::nullopt, 0}, {1, UnLockCdt::UnLock, 2}, {2, UnLockCdt::UnLock, 1},
      {2, std::nullopt, 1}, {3, std::nullopt, 7},  // a number outside the states is kept as saved
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bh);
    BaseUnLockData marker("Gate", c.bh);
    if (c.def)
      marker.LoadData(*c.def);
    else
      marker.LoadData();
    EXPECT_EQ(static_cast<std::int32_t>(marker.UnLockData()), c.state);
  }
  EXPECT_FALSE(LocalSave::HasKey("UNLOCKDATAGate_1"));  // loading a default does not save it

  BaseUnLockData early("Early", 0);
  early.LockThis();
  EXPECT_EQ(early.UnLockData(), UnLockCdt::Lock);
  EXPECT_FALSE(LocalSave::HasKey("UNLOCKDATAEarly_0"));
}

TEST_F(NumericTest, AreaPayDataKeepsItsPaidMoneyWithinThePrice) {
  {
    AreaPayData area("Zone", 500.0, 2);
    EXPECT_EQ(area.OnceLockMoneyMax, 50.0);
    area.LoadData(UnLockCdt::Lock);
    EXPECT_EQ(area.UnLockData(), UnLockCdt::Lock);
    EXPECT_EQ(area.LockMoney.BASEDATANUM, "BASEDATANUMZone_2");
    area.LockMoney.AddNum(area.OnceLockMoneyMax);
    area.LockMoney.AddNum(area.OnceLockMoneyMax);
    EXPECT_EQ(Saved("BASEDATANUMZone_2"), "100");

    area.SetMaxNum(80.0);
    EXPECT_EQ(area.OnceLockMoneyMax, 8.0);
    EXPECT_EQ(area.LockMoney.BaseDataNum(), 100.0);  // a lower price does not take money back
    EXPECT_TRUE(area.LockMoney.JudgeMax(0.0));
  }
  Restart();
  AreaPayData area("Zone", 500.0, 2);
  area.LoadData();  // the plain load reads the paid money too
  EXPECT_EQ(area.LockMoney.BaseDataNum(), 100.0);
  EXPECT_EQ(area.UnLockData(), UnLockCdt::None);  // the state was never saved
  area.LockMoney.AddNum(1000.0);
  EXPECT_EQ(area.LockMoney.BaseDataNum(), 500.0);
}

TEST_F(NumericTest, AreaPayDataAcTellsItsOwnerAfterOpening) {
  AreaPayDataAc area("Hall", 100.0, 0);
  AreaPayData next("Hall", 200.0, 1);
  area.LoadData(UnLockCdt::Lock);
  next.LoadData(UnLockCdt::None);
  area.SetNext(&next);
  area.areaFoldDataNext = &next;

  area.UnLockThis();  // no action set: nothing more happens
  area.Reset();
  next.Reset();

  int calls = 0;
  area.action = [&] {
    ++calls;
    // Everything is saved by the time the owner hears of it.
    EXPECT_EQ(LocalSave::GetInt("UNLOCKDATAHall_0", -1), 2);
    EXPECT_EQ(LocalSave::GetInt("UNLOCKDATAHall_1", -1), 1);
  };
  BaseUnLockData& asMarker = area;
  asMarker.UnLockThis();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(next.UnLockData(), UnLockCdt::Lock);
}

}  // namespace
}  // namespace game
