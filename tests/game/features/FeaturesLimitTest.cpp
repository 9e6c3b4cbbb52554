// The feature gates: one saved mark that only rises as the first factory
// grows, and the FeaturesRefresh announcements that go with each rise.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "game/core/CoDelegator.h"
#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/Send.h"
#include "game/data/RefDataMgr.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/features/FeaturesLimitMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

class FeaturesLimitTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path());

  // Saved floor levels and mark first, then the managers in start-up order.
  void Start(std::int32_t savedMark = -1) {
    if (savedMark >= 0) LocalSave::SetInt(SaveKeys::FeaturesOpenID, savedMark);
    CoDelegator::Instance().Coroutine(RefDataMgr::Instance().Init());
    CurrencyMgr::Instance().Init();
    FactoryMgr::Instance().Init();
    FeaturesLimitMgr::Instance().Init();
    ASSERT_NE(FeaturesLimitMgr::Instance().factoryInfo, nullptr);
  }
  static void SaveLevel(std::int32_t floorID, std::int32_t factoryID, std::int32_t level) {
    LocalSave::SetInt(SaveKeys::FloorLevel(floorID, factoryID), level);
  }
  static FloorInfo& Floor(std::int32_t factoryID, std::int32_t floorID) {
    return *FactoryMgr::Instance().GetFacotryInfoFromID(factoryID)->GetFloorInfoFromID(floorID);
  }
  static std::int32_t Mark() { return FeaturesLimitMgr::Instance().FeaturesOpenID(); }
  static std::uint64_t Refreshes() { return Send::SentCount(SendType::FeaturesRefresh); }
};

TEST_F(FeaturesLimitTest, FirstPayoutIntoTheFactoryOpensTheCollectButton) {
  SaveLevel(1, 1, 1);
  Start();
  EXPECT_EQ(Mark(), 0);
  EXPECT_EQ(Refreshes(), 0u);

  FactoryMgr::Instance().GetFacotryInfoFromID(1)->AddCoin(10.0);
  EXPECT_EQ(Mark(), 1);
  EXPECT_EQ(Refreshes(), 1u);
  EXPECT_EQ(LocalSave::GetInt(SaveKeys::FeaturesOpenID), 1);
  EXPECT_TRUE(FeaturesLimitMgr::Instance().IsFeaturesOpen(FeaturesType::Collect));
  EXPECT_FALSE(FeaturesLimitMgr::Instance().IsFeaturesOpen(FeaturesType::FloorUpgrade));

  // Later payouts find the mark there already.
  FactoryMgr::Instance().GetFacotryInfoFromID(1)->AddCoin(10.0);
  EXPECT_EQ(Refreshes(), 1u);
}

TEST_F(FeaturesLimitTest, GroundFloorAtLevelTwoRaisesTheMarkToNextFactoryWithTwoRefreshes) {
  SaveLevel(1, 1, 1);
  Start(2);
  CurrencyMgr::Instance().SetGold(1e12);  // floor 1 can be upgraded; the mark is past that already
  ASSERT_EQ(Mark(), 2);
  const std::uint64_t before = Refreshes();

  ASSERT_TRUE(Floor(1, 1).TryUpgrade());
  EXPECT_EQ(Floor(1, 1).Level(), 2);
  EXPECT_EQ(Mark(), 5);
  EXPECT_EQ(Refreshes() - before, 2u);  // Mission and NextFactory; FlyReward goes quietly
  FeaturesLimitMgr& gates = FeaturesLimitMgr::Instance();
  EXPECT_TRUE(gates.IsFeaturesOpen(FeaturesType::FlyReward));
  EXPECT_TRUE(gates.IsFeaturesOpen(FeaturesType::NextFactory));
  EXPECT_FALSE(gates.IsFeaturesOpen(FeaturesType::Spin));
}

TEST_F(FeaturesLimitTest, GoldChangeOpensFloorUpgradeOnlyWhenTheGroundFloorCanBeUpgraded) {
  SaveLevel(1, 1, 1);
  Start(1);
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  wallet.SetGold(Floor(1, 1).GetUpgradeCost() - 1.0);
  EXPECT_EQ(Mark(), 1);
  wallet.SetGold(Floor(1, 1).GetUpgradeCost());
  EXPECT_EQ(Mark(), 2);
  EXPECT_EQ(Refreshes(), 1u);
}

TEST_F(FeaturesLimitTest, StartUpCatchesUpWithTheSaveAndNeverLowersTheMark) {
  struct Case {
    std::int32_t mark;
    std::int32_t floor2, floor3, floor4;  // saved levels of factory 1
    std::int32_t after;
    std::uint64_t refreshes;
  };
  const Case cases[] = {
      {9, 1, 0, 0, 9, 0},    // floor 3 still locked: achievements open, tips closed
      {0, 1, 0, 0, 8, 1},    // Shop is raised quietly, Upgrade announced
      {0, 1, 1, 1, 11, 3},   // Upgrade, Tip and Map announced
      {11, 0, 0, 0, 11, 0},  // the mark never falls back with the floors
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark * 1000 + c.floor2 * 100 + c.floor3 * 10 + c.floor4);
    test::TempDir caseDir;
    g.reset();
    g = test::MakeGame(caseDir.Path());
    SaveLevel(1, 1, 1);
    SaveLevel(2, 1, c.floor2);
    SaveLevel(3, 1, c.floor3);
    SaveLevel(4, 1, c.floor4);
    Start(c.mark);
    EXPECT_EQ(Mark(), c.after);
    EXPECT_EQ(Refreshes(), c.refreshes);
    FeaturesLimitMgr& gates = FeaturesLimitMgr::Instance();
    for (std::int32_t f = 0; f <= 11; ++f) {
      EXPECT_EQ(gates.IsFeaturesOpen(static_cast<FeaturesType>(f)), f <= c.after) << f;
    }
    g.reset();
  }
}

TEST_F(FeaturesLimitTest, UpgradesInOtherFactoriesStillLookAtFactoryOne) {
  SaveLevel(1, 1, 1);
  SaveLevel(11, 2, 1);
  Start(1);
  CurrencyMgr::Instance().SetGold(1e15);
  FactoryMgr::Instance().SetCurFactoryID(2);
  const std::uint64_t before = Refreshes();

  ASSERT_EQ(Mark(), 2);  // the gold made factory 1's ground floor upgradable
  ASSERT_TRUE(Floor(2, 11).TryUpgrade());
  ASSERT_TRUE(Floor(2, 11).TryUpgrade());
  EXPECT_EQ(Floor(2, 11).Level(), 3);
  EXPECT_EQ(Mark(), 2);
  EXPECT_EQ(Refreshes(), before);

  // Factory 1's ground floor reached level 3 without an announcement of its
  // own; the next upgrade anywhere catches the gates up.
  Floor(1, 1).SetLevel(3);
  ASSERT_TRUE(Floor(2, 11).TryUpgrade());
  EXPECT_EQ(Mark(), 6);
  EXPECT_TRUE(FeaturesLimitMgr::Instance().IsFeaturesOpen(FeaturesType::Spin));
}

TEST_F(FeaturesLimitTest, ClearStopsListening) {
  SaveLevel(1, 1, 1);
  Start();
  FeaturesLimitMgr::Instance().Clear();
  FactoryMgr::Instance().GetFacotryInfoFromID(1)->AddCoin(10.0);
  EXPECT_EQ(Mark(), 0);
  FeaturesLimitMgr::Instance().InitMsg();
  FactoryMgr::Instance().GetFacotryInfoFromID(1)->AddCoin(10.0);
  EXPECT_EQ(Mark(), 1);
}

}  // namespace
}  // namespace game
