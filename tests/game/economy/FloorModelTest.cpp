// The floor model: gains, periods and incomes from the tables, the place
// rules, the saved values and the production cycle.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/ProductInfo.h"
#include "game/features/CEOMgr.h"
#include "game/features/UpgradeInfo.h"
#include "game/features/UpgradeMgr.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace game::econ_test {
namespace {

class FloorModelTest : public EconomyTest {
 protected:
  void SetUp() override { Boot(); }
};

TEST_F(FloorModelTest, GainGrowsTenfoldPerFloorAndDoublesPerPrestige) {
  struct Case {
    std::int32_t floor, level, prestige;
    double gain;
  };
  const Case cases[] = {
      {1, 0, 0, 0.0},             // a locked floor earns nothing
      {1, 1, 0, 20.0},            // 10 × 1 × 2
      {1, 3, 0, 48.0},            // (10 + 14) × 2
      {12, 1, 0, 2e12},           // 10^11 × 10 × 2: the series runs on across factories
      {3, 25, 1, 71200.0},        // 2 × 100 × 178 × 2
      {21, 2, 3, 8.0 * 1e20 * 34.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "floor " << c.floor << " level " << c.level);
    FloorInfo& floor = OpenAt(c.floor, c.level, c.prestige);
    EXPECT_DOUBLE_EQ(floor.gain, c.gain);
    EXPECT_DOUBLE_EQ(floor.CurPrestigeProfit, std::pow(2.0, c.prestige));
  }
}

TEST_F(FloorModelTest, PeriodComesFromTheSpeedTableWithTheBaseSpeedForMissingLevels) {
  struct Case {
    std::int32_t level;
    float productTime;
  };
  // Speeds 0.5, 0.8 and 1.0 for levels 1 to 3; level 4 has no row.
  const Case cases[] = {{1, 4.0f}, {2, 2.5f}, {3, 2.0f}, {4, 2.0f / 0.55f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_FLOAT_EQ(OpenAt(2, c.level).productTime, c.productTime);
  }
  // A locked floor keeps the period it had.
  FloorInfo& floor = OpenAt(2, 0);
  EXPECT_FLOAT_EQ(floor.GetSpeed(), FloorInfo::BASE_SPEED);
  EXPECT_FLOAT_EQ(floor.productTime, 2.0f / 0.55f);
}

TEST_F(FloorModelTest, IncomePerSecondTriplesWhileTheSpeedBoostRuns) {
  FloorInfo& floor = OpenAt(1, 1);  // 20 coins every 4 s
  EXPECT_DOUBLE_EQ(floor.GetPerSecondIncome(), 5.0);
  Send::SendMsg(SendType::OpenBoost);
  EXPECT_DOUBLE_EQ(floor.GetPerSecondIncome(), 15.0);
  // A floor that never had a period earns nothing per second.
  EXPECT_DOUBLE_EQ(Floor(5).GetPerSecondIncome(), 0.0);
}

TEST_F(FloorModelTest, PlaceRulesReadTheFloorIdModuloTen) {
  struct Case {
    std::int32_t floor, place, index;
    bool free;
  };
  const Case cases[] = {{1, 1, 0, true}, {3, 3, 2, false}, {10, 10, 9, false},
                        {11, 1, 0, true}, {14, 4, 3, false}, {20, 10, 9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    const FloorInfo& floor = Floor(c.floor);
    EXPECT_EQ(floor.GetFloorID(), c.place);
    EXPECT_EQ(floor.GetFloorIndex(), c.index);
    EXPECT_EQ(floor.IsFreeFloor(), c.free);
  }
}

TEST_F(FloorModelTest, SavedValuesUseTheFloorAndFactoryIdsAndComeBackAfterARestart) {
  FloorInfo& floor = Floor(12);
  EXPECT_EQ(floor.GetSaveKey(FloorInfo::FLOOR_LEVEL), "FLOOR_LEVEL_12_2");
  floor.SetLevel(7);
  floor.SetPrestigeLv(2);
  floor.SetUnlockTime(5000000000LL);  // beyond 32 bits
  EXPECT_EQ(LocalSave::GetInt("FLOOR_LEVEL_12_2"), 7);
  EXPECT_EQ(LocalSave::GetInt("FLOOR_PRESTIGE_LEVEL_12_2"), 2);
  EXPECT_EQ(LocalSave::GetString("FLOOR_UNLOCK_TIME_12_2"), "5000000000");
  EXPECT_EQ(floor.CurStepLevel, 3);

  Floor(13).SetUnlockTime(1767225600);
  LocalSave::SetString("FLOOR_UNLOCK_TIME_14_2", "soon");
  Kill();
  const FloorInfo& back = Floor(12);
  EXPECT_EQ(back.Level(), 7);
  EXPECT_EQ(back.PrestigeLv(), 2);
  EXPECT_EQ(back.State, FloorState::Unlock);
  EXPECT_DOUBLE_EQ(back.CurPrestigeProfit, 4.0);
  // The state is derived: a started timer waits, an unreadable one is none.
  EXPECT_EQ(Floor(13).State, FloorState::WaitCutDown);
  EXPECT_EQ(Floor(14).State, FloorState::Lock);
  EXPECT_EQ(Floor(14).UnlockTime(), 0);
}

TEST_F(FloorModelTest, DamagedLevelsAreHeldToWhatPlayCanReach) {
  constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    const char* key;
    std::int32_t saved;
    std::int32_t floor, level, prestige;
  };
  const Case cases[] = {
      {"FLOOR_PRESTIGE_LEVEL_1_1", 1030, 1, 1, 1},  // floor 1 can be prestiged once
      {"FLOOR_PRESTIGE_LEVEL_3_1", kIntMax, 3, 1, 3},
      {"FLOOR_PRESTIGE_LEVEL_3_1", -4, 3, 1, 0},
      {"FLOOR_LEVEL_2_1", -5, 2, 0, 0},
      {"FLOOR_LEVEL_2_1", kIntMax, 2, 25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " = " << c.saved);
    for (std::int32_t id = 1; id <= 3; ++id) {
      LocalSave::SetInt(SaveKeys::FloorLevel(id, 1), 1);
      LocalSave::SetInt(SaveKeys::FloorPrestigeLevel(id, 1), 0);
    }
    LocalSave::SetInt(c.key, c.saved);
    Kill();
    const FloorInfo& floor = Floor(c.floor);
    EXPECT_EQ(floor.Level(), c.level);
    EXPECT_EQ(floor.PrestigeLv(), c.prestige);
    EXPECT_EQ(g->Log().Count("Saved " + std::string(c.key) + " = " + std::to_string(c.saved)), 1u);
    // The income stays a finite amount that is not below nothing.
    EXPECT_TRUE(std::isfinite(Factories().FactorysPerSecondIncome));
    EXPECT_GE(floor.gain, 0.0);
    Frames(20, 0.5);
    EXPECT_TRUE(std::isfinite(Factory(1).Coin()));
  }
}

TEST_F(FloorModelTest, FirstFrameAfterOpeningProducesAndALongFrameFiresOneCycle) {
  auto& earned = watch(SendType::FloorEarnCoin);
  OpenAt(1, 1);  // 20 coins every 4 s
  g->Frame(0.01);
  EXPECT_EQ(Factory(1).Coin(), 20.0);
  ASSERT_EQ(earned.size(), 1u);
  EXPECT_EQ(ArgInt(earned[0], 0), 1);
  EXPECT_EQ(ArgDouble(earned[0], 1), 20.0);

  g->Frame(3.9);
  EXPECT_EQ(Factory(1).Coin(), 20.0);
  g->Frame(10.0);  // one cycle, the excess is dropped
  EXPECT_EQ(Factory(1).Coin(), 40.0);
  g->Frame(3.9);
  EXPECT_EQ(Factory(1).Coin(), 40.0);
}

TEST_F(FloorModelTest, FullFloorStillPaysAndAStoppedFloorPaysAndCountsWithoutAProduct) {
  auto& achievements = watch(SendType::AddAchievement);
  FloorInfo& floor = OpenAt(2, 3);  // 480 coins every 2 s
  g->Frame(0.01);
  g->Frame(2.0);
  EXPECT_EQ(floor.GetUseProductNum(), 2);
  EXPECT_EQ(achievements.size(), 2u);
  ASSERT_FALSE(achievements.empty());
  EXPECT_EQ(ArgEnum<AchievementType>(achievements[0], 0), AchievementType::Product);
  EXPECT_EQ(ArgInt(achievements[0], 1), 101);
  EXPECT_EQ(ArgInt(achievements[0], 2), 1);

  // Both products dropped and wait for bodies that never break: the floor
  // is full. The cycle pays but makes nothing and counts nothing.
  g->Frame(2.0);
  EXPECT_EQ(Factory(1).Coin(), 3 * 480.0);
  EXPECT_EQ(floor.GetUseProductNum(), 2);
  EXPECT_EQ(achievements.size(), 2u);

  // The camera moves away: a stopped floor pays and counts.
  Send::SendMsg(SendType::CameraStopFloor, MakeArgs(std::int32_t{5}));
  EXPECT_FALSE(floor.canMove);
  g->Frame(2.0);
  EXPECT_EQ(Factory(1).Coin(), 4 * 480.0);
  EXPECT_EQ(achievements.size(), 3u);
  EXPECT_EQ(floor.productInfoList.size(), 2u);
}

TEST_F(FloorModelTest, CameraFloorKeepsItselfAndItsTwoNeighboursMoving) {
  Send::SendMsg(SendType::CameraStopFloor, MakeArgs(std::int32_t{4}));
  for (std::int32_t id = 1; id <= 10; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Floor(id).canMove, id >= 4 && id <= 6);
  }
  EXPECT_TRUE(Floor(14).canMove);  // index 3 of its own factory
}

struct FakeBody : IProductMonoCtrl {
  int physicsOn = 0, physicsOff = 0, stops = 0, releases = 0;
  bool used = false;
  void SetPhysics(bool active) override { ++(active ? physicsOn : physicsOff); }
  void RigiStop() override { ++stops; }
  bool JudgeCubeNumLess() override { return used; }
  void Release() override { ++releases; }
};

TEST_F(FloorModelTest, WaitingForTheFirstTapFreezesBodiesFloorsAndProduction) {
  FloorInfo& floor = OpenAt(1, 1);
  g->Frame(0.01);
  ASSERT_EQ(floor.productInfoList.size(), 1u);
  FakeBody body;
  floor.productInfoList[0]->productMonoCtrl = &body;

  Send::SendMsg(SendType::CameraStopFloor, MakeArgs(std::int32_t{-1}));
  EXPECT_EQ(body.stops, 1);
  EXPECT_FALSE(floor.canMove);
  EXPECT_TRUE(Factories().CameraWait());
  Frames(5, 4.0);
  EXPECT_EQ(Factory(1).Coin(), 20.0);  // the factory manager stands still

  // The tap: the camera reports its floor and everything resumes.
  Send::SendMsg(SendType::CameraStopFloor, MakeArgs(std::int32_t{0}));
  EXPECT_TRUE(floor.canMove);
  EXPECT_EQ(body.physicsOn, 0) << "a product still on the conveyor stays carried";
  g->Frame(4.0);
  EXPECT_EQ(Factory(1).Coin(), 40.0);

  // A falling one falls on when its floor runs again.
  ASSERT_FALSE(floor.productInfoList.empty());
  floor.productInfoList[0]->State = ItemState::Physics;
  Send::SendMsg(SendType::CameraStopFloor, MakeArgs(std::int32_t{5}));
  EXPECT_EQ(body.physicsOff, 1);
  Send::SendMsg(SendType::CameraStopFloor, MakeArgs(std::int32_t{0}));
  EXPECT_EQ(body.physicsOn, 1);
}

TEST_F(FloorModelTest, FloorsOfAFactoryNotOnScreenEarnNothing) {
  auto& earned = watch(SendType::FloorEarnCoin);
  OpenAt(11, 1);
  Frames(10, 4.0);
  EXPECT_EQ(Factory(2).Coin(), 0.0);
  EXPECT_TRUE(earned.empty());
  EXPECT_TRUE(Floor(11).productInfoList.empty());
}


// The bots refresh every open floor per act and skip a floor whose inputs
// did not move: a change of any input must still reach the floor's figures,
// exactly as a full refresh would set them.
class FloorRefreshTest : public EconomyTest {
 protected:
  void SetUp() override { Boot("../progression-upgrade"); }

  static std::vector<double> Figures(const FloorInfo& f) {
    return {f.gain, f.productTime, f.CurPrestigeProfit, f.ConveyorSpeedMul, f.productPriceMul, f.revenueMul,
            f.efficiencyMul, static_cast<double>(f.achieveProfit), static_cast<double>(f.TotalUnlockTime)};
  }
  static void RaiseUpgrade(ProfitType type) {
    for (UpgradeInfo* info : UpgradeMgr::Instance().GetTypeList(UpgradeType::Common)) {
      if (info->refUpgrade->ProfitType == type && !info->IsMax()) return info->SetLv(info->Lv() + 1);
    }
    FAIL() << "the fixture has no upgrade of kind " << static_cast<int>(type);
  }
};

TEST_F(FloorRefreshTest, ASkippedRefreshNeverMissesAChangedInput) {
  struct Case {
    const char* what;
    std::int32_t floor;  // 2: a low floor, revenue reaches it; 4: one with a permit timer
    std::function<void(FloorInfo&)> change;
  };
  const Case cases[] = {
      {"a ProductPrice upgrade", 4, [](FloorInfo&) { RaiseUpgrade(ProfitType::ProductPrice); }},
      {"a Revenue upgrade", 2, [](FloorInfo&) { RaiseUpgrade(ProfitType::Revenue); }},
      {"the CEO profit skill", 2, [](FloorInfo&) { CEOMgr::Instance().additionDic[CEOSkillType::Profits] += 0.5f; }},
      {"the CEO floor time skill", 4, [](FloorInfo&) { CEOMgr::Instance().additionDic[CEOSkillType::FloorTime] -= 0.25f; }},
      {"the floor's level", 2, [](FloorInfo& f) { f.SetLevel(f.Level() + 3); }},
      {"the prestige level", 4, [](FloorInfo& f) { f.SetPrestigeLv(f.PrestigeLv() + 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FloorInfo& floor = OpenAt(c.floor, 2);
    const std::int32_t world = Factories().GetWorldID(floor.RefFloor->Factory);
    floor.RefreshProfitIfChanged(FloorInfo::CurrentProfitInputs(world));
    const std::vector<double> before = Figures(floor);
    floor.RefreshProfitIfChanged(FloorInfo::CurrentProfitInputs(world));
    EXPECT_EQ(Figures(floor), before) << "nothing changed";

    c.change(floor);
    floor.RefreshProfitIfChanged(FloorInfo::CurrentProfitInputs(world));
    const std::vector<double> skippedOrNot = Figures(floor);
    EXPECT_NE(skippedOrNot, before) << "the change reaches the floor";
    floor.RefreshProfit();
    EXPECT_EQ(skippedOrNot, Figures(floor)) << "as a full refresh sets it";
  }
}

}  // namespace
}  // namespace game::econ_test
