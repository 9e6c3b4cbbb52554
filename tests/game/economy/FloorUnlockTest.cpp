// Buying floors, building timers and their skips, levelling and prestige.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/LocalSave.h"
#include "game/economy/CurrencyMgr.h"
#include "game/services/SDKBundle.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace game::econ_test {
namespace {

class FloorUnlockTest : public EconomyTest {
 protected:
  void SetUp() override { Boot(); }

  static CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }
  std::int64_t Now() const { return static_cast<std::int64_t>(clock->WallSeconds()); }
  static bool Sent(const std::vector<std::string>& events, const std::string& name) {
    return std::find(events.begin(), events.end(), name) != events.end();
  }
};

TEST_F(FloorUnlockTest, UnlockPriceIsSetByTheFloorBelowAndTheWorldsFirstFloorIsFree) {
  struct Case {
    std::int32_t floor;
    double price;
  };
  const Case cases[] = {
      {1, 0.0},     // the game's first floor
      {2, 14000.0}, // 10^3 × 2 × (1 + 3 × 2): floor 1 grinds at 2
      {3, 140000.0},
      {11, 2e13},   // a second factory's first floor is not free: floor 10 grinds at 3
      {21, 8e22},   // nor is the next world's while it is not the current one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    EXPECT_DOUBLE_EQ(Floor(c.floor).GetUnlockCost(), c.price);
  }

  LocalSave::SetInt(FactoryMgr::CUR_WORLD_ID_KEY, 101);
  LocalSave::SetInt(FactoryMgr::CURRENT_FACTORY_ID_KEY, 3);
  Kill();
  EXPECT_EQ(Floor(21).GetUnlockCost(), 0.0);
  EXPECT_EQ(Floor(1).GetUnlockCost(), 0.0);
  EXPECT_DOUBLE_EQ(Floor(11).GetUnlockCost(), 2e13);
}

TEST_F(FloorUnlockTest, UpgradePriceUsesTheFloorsOwnGrindAndDoublesPerPrestige) {
  struct Case {
    std::int32_t floor, level, prestige;
    double price;
  };
  const Case cases[] = {
      {3, 4, 0, 48000.0},   // 10^3 × 4 × 1 × 3 × 4
      {3, 4, 1, 96000.0},
      {1, 0, 0, 0.0},       // nothing to pay at level 0
      {1, 1, 0, 240.0},     // floor 1 grinds at 2
      {10, 2, 0, 7.2e11},   // 10^10 × 4 × 3 × 3 × 2
      {6, 1, 0, 1.2e7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "floor " << c.floor << " level " << c.level);
    EXPECT_DOUBLE_EQ(OpenAt(c.floor, c.level, c.prestige).GetUpgradeCost(), c.price);
  }
}

TEST_F(FloorUnlockTest, StepsAreFiveLevelsLongUntilFifteenThenTen) {
  struct Case {
    std::int32_t level, step;
    float progress;
  };
  const Case cases[] = {{0, 1, 0.0f},  {4, 1, 0.8f},  {5, 2, 0.0f},  {14, 3, 0.8f},
                        {15, 4, 0.0f}, {16, 4, 0.1f}, {24, 4, 0.9f}, {25, 5, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const FloorInfo& floor = OpenAt(4, c.level);
    EXPECT_EQ(floor.GetShowStep(), c.step);
    EXPECT_FLOAT_EQ(floor.GetStepProgress(), c.progress);
  }
}

TEST_F(FloorUnlockTest, TimedFloorIsPaidWhenThePermitStartsAndAgainWhenItOpens) {
  FloorInfo& floor = Floor(3);  // a 30-minute building timer
  Wallet().SetGold(300000.0);
  EXPECT_FALSE(floor.TryUnlock(false, false));
  EXPECT_EQ(floor.State, FloorState::WaitCutDown);
  EXPECT_EQ(Wallet().Gold(), 160000.0);
  EXPECT_EQ(floor.UnlockTime(), Now());
  EXPECT_EQ(LocalSave::GetInt64("FLOOR_UNLOCK_TIME_3_1"), Now());

  clock->MoveWall(15 * 60);
  EXPECT_FLOAT_EQ(floor.GetUnlockTimeProgress(), 0.5f);
  EXPECT_EQ(floor.GetSkipUnlockTimeCost(), 80.0);
  auto& countdown = watch(SendType::CheckUnlockTimeChange);
  Frames(3, 1.0);
  EXPECT_EQ(countdown.size(), 3u);  // one redraw a second while it runs
  EXPECT_EQ(floor.State, FloorState::WaitCutDown);

  clock->MoveWall(15 * 60);
  g->Frame(1.0);
  EXPECT_EQ(floor.State, FloorState::CompleteCutDown);
  EXPECT_EQ(floor.Level(), 0);

  EXPECT_TRUE(floor.TryUnlock(false, false));
  EXPECT_EQ(floor.State, FloorState::Unlock);
  EXPECT_EQ(floor.Level(), 1);
  EXPECT_EQ(floor.UnlockTime(), 0);
  EXPECT_EQ(Wallet().Gold(), 20000.0);
  EXPECT_FALSE(floor.TryUnlock(false, false));  // an open floor is not bought again
}

TEST_F(FloorUnlockTest, SkipCostsFiveDiamondsPerWholeMinuteLeftPlusFive) {
  struct Case {
    std::int64_t elapsed;  // seconds of a 30-minute timer
    double cost;
  };
  const Case cases[] = {{0, 155.0}, {900, 80.0}, {1038, 65.0}, {1780, 5.0}, {4000, 5.0}, {-60, 155.0}};
  FloorInfo& floor = Floor(3);
  EXPECT_EQ(floor.GetUnlockTimeProgress(), 0.0f);  // no timer started
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    floor.SetUnlockTime(Now() - c.elapsed);
    EXPECT_EQ(floor.GetSkipUnlockTimeCost(), c.cost);
  }
}

TEST_F(FloorUnlockTest, ATimerThatRanOutWhileClosedCompletesWithinASecondOfPlay) {
  Wallet().SetGold(140000.0);
  Floor(3).TryUnlock(false, false);
  clock->MoveWall(31 * 60);
  Restart();  // restored waiting; the first frame of play checks it
  EXPECT_EQ(Floor(3).State, FloorState::CompleteCutDown);
  EXPECT_EQ(Floor(3).Level(), 0);
}

TEST_F(FloorUnlockTest, AFactorysFirstFloorOpensByItselfOnceTheWalletHoldsItsPrice) {
  Factories().SetCurFactoryID(2);
  FloorInfo& floor = Floor(11);  // 10 minutes, 2e13 coins
  Wallet().SetGold(2e13);
  floor.TryUnlock(false, false);
  EXPECT_EQ(Wallet().Gold(), 0.0);
  clock->MoveWall(11 * 60);
  Frames(3, 1.0);
  EXPECT_EQ(floor.State, FloorState::WaitCutDown);  // the price again is not there
  Wallet().SetGold(2e13);
  Frames(2, 1.0);
  EXPECT_EQ(floor.State, FloorState::Unlock);
  EXPECT_EQ(floor.Level(), 1);
  EXPECT_EQ(floor.UnlockTime(), 0);
  EXPECT_EQ(Wallet().Gold(), 0.0);
}

TEST_F(FloorUnlockTest, SkippingWithoutATimerChargesNothing) {
  Wallet().SetDiamond(100.0);
  EXPECT_FALSE(Floor(3).TrySkipUnlockTime(UnLockType::Diamond));
  EXPECT_FALSE(Floor(11).TrySkipUnlockTime(UnLockType::AD));
  EXPECT_EQ(Wallet().Diamond(), 100.0);
  EXPECT_EQ(Floor(3).State, FloorState::Lock);
  EXPECT_EQ(Floor(11).State, FloorState::Lock);
}

TEST_F(FloorUnlockTest, DiamondSkipCompletesATimerAndTheFloorIsStillPaidOnOpening) {
  FloorInfo& floor = Floor(3);
  Wallet().SetGold(140000.0);
  floor.TryUnlock(false, false);
  clock->MoveWall(15 * 60);
  auto& upgrades = watch(SendType::FloorUpgrade);

  Wallet().SetDiamond(79.0);
  EXPECT_FALSE(floor.TrySkipUnlockTime(UnLockType::Diamond));
  EXPECT_EQ(Wallet().Diamond(), 79.0);
  Wallet().SetDiamond(100.0);
  EXPECT_TRUE(floor.TrySkipUnlockTime(UnLockType::Diamond));
  EXPECT_EQ(Wallet().Diamond(), 20.0);
  EXPECT_EQ(floor.State, FloorState::CompleteCutDown);
  ASSERT_EQ(upgrades.size(), 1u);
  EXPECT_EQ(ArgInt(upgrades[0], 0), 1);
  EXPECT_EQ(ArgInt(upgrades[0], 1), 3);
  EXPECT_EQ(floor.Level(), 0);
}

TEST_F(FloorUnlockTest, SkippingAFractionalTimerAlwaysCompletesIt) {
  FloorInfo& floor = Floor(3);
  Wallet().SetGold(140000.0);
  floor.TryUnlock(false, false);
  // A CEO bonus can leave a timer that is not a whole number of seconds
  // (600.6 s here): the skip must still leave nothing to wait for.
  floor.TotalUnlockTime = 10.01f;
  EXPECT_TRUE(floor.TrySkipUnlockTime(UnLockType::AD));
  EXPECT_EQ(floor.State, FloorState::CompleteCutDown);
}

TEST_F(FloorUnlockTest, ARunningTimerWhoseLengthDroppedToNothingIsOver) {
  FloorInfo& floor = Floor(3);
  Wallet().SetGold(140000.0);
  floor.TryUnlock(false, false);
  // The same second the permit started, with a timer that no longer has a
  // length (the table or a bonus changed): it must not wait forever.
  floor.TotalUnlockTime = 0.0f;
  EXPECT_EQ(floor.GetUnlockTimeProgress(), 1.0f);
  floor.CheckUnlockTimeProgress();
  EXPECT_EQ(floor.State, FloorState::CompleteCutDown);
}

TEST_F(FloorUnlockTest, SkippingAFactorysFirstFloorOpensItWithoutASecondPayment) {
  Factories().SetCurFactoryID(2);
  FloorInfo& floor = Floor(11);
  Wallet().SetGold(2e13);
  floor.TryUnlock(false, false);
  auto& unlocked = watch(SendType::FloorUnlock);
  EXPECT_TRUE(floor.TrySkipUnlockTime(UnLockType::AD));
  EXPECT_EQ(floor.State, FloorState::Unlock);
  EXPECT_EQ(floor.Level(), 1);
  EXPECT_EQ(Wallet().Gold(), 0.0);
  EXPECT_EQ(unlocked.size(), 1u);
}

TEST_F(FloorUnlockTest, OpeningAFactorysFirstFloorReportsTheFactoryTheFloorAndThePlace) {
  SDKBundle::TakeSentEvents();
  auto& missions = watch(SendType::MissionValueAdd);
  auto& opened = watch(SendType::UnlockFloorSuccess);
  auto& newFloor = watch(SendType::ShowNewFloor);
  auto& upgrades = watch(SendType::FloorUpgrade);
  FloorInfo& floor = Floor(11);
  floor.UpgradeSuccess();  // factory 2 is not on screen

  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(ArgInt(opened[0], 0), 11);
  EXPECT_EQ(ArgEnum<FloorState>(opened[0], 1), FloorState::Unlock);
  ASSERT_EQ(newFloor.size(), 1u);
  EXPECT_EQ(ArgObject<FloorInfo>(newFloor[0], 0), &floor);
  EXPECT_TRUE(upgrades.empty());  // only the factory on screen redraws

  struct Report {
    MissionType type;
    double value;
    std::int32_t key;
  };
  const Report expected[] = {{MissionType::UnlockFactory, 2.0, 2},
                             {MissionType::ReachFloorAny, 11.0, 0},
                             {MissionType::ReachFloor, 1.0, 2}};
  ASSERT_EQ(missions.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ArgEnum<MissionType>(missions[i], 0), expected[i].type);
    EXPECT_EQ(ArgDouble(missions[i], 1), expected[i].value);
    EXPECT_EQ(ArgInt(missions[i], 2), expected[i].key);
  }
  const std::vector<std::string> events = SDKBundle::TakeSentEvents();
  EXPECT_TRUE(Sent(events, "FactoryUnlock:0002"));
  EXPECT_TRUE(Sent(events, "FloorUnlock:Number_0011"));
  EXPECT_TRUE(Sent(events, "production:100:11"));

  // A second level reports nothing of the kind.
  missions.clear();
  floor.UpgradeSuccess();
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(missions.empty());
}

TEST_F(FloorUnlockTest, RatingHookWatchesTheFirstFloorUntilTheSecondIsBought) {
  auto& rate = watch(SendType::ShowRate);
  Floor(1).UpgradeSuccess();
  Floor(1).UpgradeSuccess();
  ASSERT_EQ(rate.size(), 2u);
  EXPECT_EQ(ArgInt(rate[1], 0), 1);
  EXPECT_EQ(ArgInt(rate[1], 1), 2);
  Floor(2).UpgradeSuccess();
  Floor(1).UpgradeSuccess();
  EXPECT_EQ(rate.size(), 2u);
}

TEST_F(FloorUnlockTest, PrestigeRestartsAtLevelOneWithDoubleGainAndPriceUpToThePlaceCount) {
  SDKBundle::TakeSentEvents();
  FloorInfo& floor = OpenAt(3, 25);
  const double gainAtOne = OpenAt(3, 1).gain;
  const double priceAtOne = floor.GetUpgradeCost();
  OpenAt(3, 25);
  EXPECT_TRUE(floor.IsMax());
  EXPECT_FALSE(floor.CanUpgrade());
  EXPECT_FALSE(floor.TryUpgrade());

  for (std::int32_t round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_FALSE(floor.IsPrestigeMax());
    floor.SetLevel(25);
    floor.PrestigeUpgrade();
    EXPECT_EQ(floor.Level(), 1);
    EXPECT_EQ(floor.PrestigeLv(), round);
    EXPECT_EQ(floor.State, FloorState::Unlock);
    EXPECT_DOUBLE_EQ(floor.gain, gainAtOne * (1 << round));
    EXPECT_DOUBLE_EQ(floor.GetUpgradeCost(), priceAtOne * (1 << round));
  }
  EXPECT_TRUE(floor.IsPrestigeMax());  // floor 3 of a factory: three prestiges
  EXPECT_EQ(LocalSave::GetInt("FLOOR_PRESTIGE_LEVEL_3_1"), 3);
  const std::vector<std::string> events = SDKBundle::TakeSentEvents();
  EXPECT_TRUE(Sent(events, "PrestigeUp:0003_001"));
  EXPECT_TRUE(Sent(events, "PrestigeUp:0003_003"));
}

TEST_F(FloorUnlockTest, UpgradeNeedsAnOpenFloorAndTheCoins) {
  FloorInfo& floor = Floor(4);
  EXPECT_FALSE(floor.TryUpgrade());  // locked: free to "upgrade", but not open
  EXPECT_EQ(floor.Level(), 0);
  OpenAt(4, 2);  // 10^4 × 4 × 1 × 3 × 2 = 240,000
  Wallet().SetGold(239999.0);
  EXPECT_FALSE(floor.TryUpgrade());
  Wallet().SetGold(240000.0);
  EXPECT_TRUE(floor.TryUpgrade());
  EXPECT_EQ(floor.Level(), 3);
  EXPECT_EQ(Wallet().Gold(), 0.0);
}

}  // namespace
}  // namespace game::econ_test
