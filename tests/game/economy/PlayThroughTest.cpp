// A new game played through the player's controls alone, from the first free
// floor to an open second factory, then closed properly and killed.
#include <gtest/gtest.h>

#include <functional>

#include "game/core/LocalSave.h"
#include "game/core/Util.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyActions.h"
#include "game/services/AdManager.h"
#include "game/ui/MsgTipWindow.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace game::econ_test {
namespace {

class PlayThroughTest : public EconomyTest {
 protected:
  void SetUp() override { Boot("playthrough"); }

  static CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }

  // One-second frames, collecting after each and spending as `spend` likes,
  // until `goal` holds; false when it never did within `maxSeconds`.
  bool PlayUntil(const std::function<bool()>& goal, int maxSeconds, const std::function<void()>& spend = {}) {
    for (int s = 0; s < maxSeconds; ++s) {
      if (goal()) return true;
      g->Frame(1.0);
      EconomyActions::OnCollectClick();
      if (spend) spend();
    }
    return goal();
  }
  static std::function<void()> Upgrade(std::int32_t floorId, std::int32_t upTo) {
    return [floorId, upTo] {
      while (Floor(floorId).Level() < upTo && EconomyActions::OnUpgradeClick(floorId)) {
      }
    };
  }
  static std::function<bool()> GoldAtLeast(double amount) {
    return [amount] { return Wallet().Gold() >= amount; };
  }
  bool WaitForVideo() {
    return PlayUntil([] { return AdManager::Instance().IsRewardADReady(); }, 60);
  }
  static double SavedFactoryCoin(std::int32_t id) {
    return Util::DoubleParse(LocalSave::GetString("Factory_FACTORY_COIN_KEY" + std::to_string(id), "0"));
  }
};

TEST_F(PlayThroughTest, FromTheFirstFreeFloorToAnOpenSecondFactory) {
  AdManager::Instance().Init();  // the sponsor cards of the local ad network

  // The first floor is free and has no building timer.
  ASSERT_TRUE(EconomyActions::OnUnlockClick());
  EXPECT_EQ(Floor(1).Level(), 1);
  EXPECT_EQ(Wallet().Gold(), 0.0);
  g->Frame(1.0);
  ASSERT_TRUE(EconomyActions::OnCollectClick());
  EXPECT_EQ(Wallet().Gold(), 20.0);

  // Levels on floor 1 while saving up for floor 2 (8,000, no timer).
  ASSERT_TRUE(PlayUntil(GoldAtLeast(8000.0), 600, Upgrade(1, 10)));
  EXPECT_EQ(Floor(1).Level(), 10);
  const double beforeFloor2 = Wallet().Gold();
  ASSERT_TRUE(EconomyActions::OnUnlockClick());
  EXPECT_EQ(Floor(2).State, FloorState::Unlock);
  EXPECT_EQ(Wallet().Gold(), beforeFloor2 - 8000.0);

  // Floor 1 to the top, then its prestige for an advertisement.
  ASSERT_TRUE(PlayUntil([] { return Floor(1).Level() == 25; }, 600, Upgrade(1, 25)));
  EXPECT_FALSE(EconomyActions::OnUpgradeClick(1));
  ASSERT_TRUE(WaitForVideo());
  const double goldBeforePrestige = Wallet().Gold();
  ASSERT_TRUE(EconomyActions::OnPrestigeClick(1));
  ASSERT_TRUE(PlayUntil([] { return Floor(1).PrestigeLv() == 1; }, 30));
  EXPECT_EQ(Floor(1).Level(), 1);
  EXPECT_EQ(Floor(1).gain, 40.0);
  EXPECT_GE(Wallet().Gold(), goldBeforePrestige);  // prestige costs no coins

  // Floor 3 has a two-minute building permit: paid when it starts and again
  // when the floor opens after the timer ran out.
  ASSERT_TRUE(PlayUntil(GoldAtLeast(80000.0), 1200, Upgrade(2, 8)));
  ASSERT_TRUE(EconomyActions::OnUnlockClick());
  EXPECT_EQ(Floor(3).State, FloorState::WaitCutDown);
  EXPECT_FALSE(EconomyActions::OnUnlockClick());  // nothing to press while it runs
  ASSERT_TRUE(PlayUntil([] { return Floor(3).State == FloorState::CompleteCutDown; }, 130));
  ASSERT_TRUE(PlayUntil(GoldAtLeast(80000.0), 1200));
  const double beforeFloor3 = Wallet().Gold();
  ASSERT_TRUE(EconomyActions::OnUnlockClick());
  EXPECT_EQ(Floor(3).Level(), 1);
  EXPECT_EQ(Wallet().Gold(), beforeFloor3 - 80000.0);

  // Floor 4's thirty-minute permit is skipped with diamonds.
  ASSERT_TRUE(PlayUntil(GoldAtLeast(200000.0), 1200, Upgrade(2, 12)));
  ASSERT_TRUE(EconomyActions::OnUnlockClick());
  EXPECT_EQ(Floor(4).State, FloorState::WaitCutDown);
  EXPECT_FALSE(EconomyActions::OnSkipClick());
  EXPECT_EQ(MsgTipWindow::LastShown(), "Not much diamonds");
  Wallet().AddDiamond(200.0);  // as a mission reward would pay them
  const double skipCost = Floor(4).GetSkipUnlockTimeCost();
  EXPECT_EQ(skipCost, 155.0);
  ASSERT_TRUE(EconomyActions::OnSkipClick());
  EXPECT_EQ(Floor(4).State, FloorState::CompleteCutDown);
  EXPECT_EQ(Wallet().Diamond(), 45.0);
  ASSERT_TRUE(PlayUntil(GoldAtLeast(200000.0), 1200));
  ASSERT_TRUE(EconomyActions::OnUnlockClick());
  EXPECT_EQ(Floor(4).Level(), 1);

  // On to the second factory; its first floor's permit is skipped by an
  // advertisement, which opens it at once.
  ASSERT_TRUE(EconomyActions::OnNextClick());
  EXPECT_EQ(Factories().CurFactoryID(), 2);
  ASSERT_TRUE(EconomyActions::OnUnlockClick());
  EXPECT_EQ(Floor(11).State, FloorState::WaitCutDown);
  ASSERT_TRUE(WaitForVideo());
  ASSERT_TRUE(EconomyActions::OnADClick());
  ASSERT_TRUE(PlayUntil([] { return Floor(11).State == FloorState::Unlock; }, 30));
  EXPECT_TRUE(Factory(2).IsUnlock());
  EXPECT_EQ(EconomyActions::GetLockTarget(), &Floor(12));
  const double goldInFactory2 = Wallet().Gold();
  ASSERT_TRUE(PlayUntil(GoldAtLeast(goldInFactory2 + 1e12), 30));
  // Factory 1 stands still while factory 2 is shown.
  EXPECT_EQ(Factory(1).Coin(), 0.0);

  // Quit and come back: everything is where it was.
  g->Frame(1.0);  // coins the collect button has not taken yet
  const double gold = Wallet().Gold();
  const double diamonds = Wallet().Diamond();
  const double uncollected = Factory(2).Coin();
  ASSERT_GT(uncollected, 0.0);
  const std::int32_t level2 = Floor(2).Level();
  Restart();
  EXPECT_EQ(Factories().CurFactoryID(), 2);
  EXPECT_EQ(Factories().CurWorldID(), 100);
  EXPECT_EQ(Wallet().Gold(), gold);
  EXPECT_EQ(Wallet().Diamond(), diamonds);
  EXPECT_EQ(Floor(1).Level(), 1);
  EXPECT_EQ(Floor(1).PrestigeLv(), 1);
  EXPECT_EQ(Floor(2).Level(), level2);
  EXPECT_EQ(Floor(3).State, FloorState::Unlock);
  EXPECT_EQ(Floor(4).State, FloorState::Unlock);
  EXPECT_EQ(Floor(11).State, FloorState::Unlock);
  EXPECT_EQ(Floor(12).State, FloorState::Lock);
  // The saved coins, plus the first cycle of the new run.
  EXPECT_EQ(Factory(2).Coin(), uncollected + Floor(11).gain);

  // Play on without collecting, buy a level, and the process dies.
  for (int s = 0; s < 20; ++s) g->Frame(1.0);
  ASSERT_TRUE(EconomyActions::OnCollectClick());
  for (int s = 0; s < 20; ++s) g->Frame(1.0);
  ASSERT_TRUE(EconomyActions::OnUpgradeClick(11));
  const double goldAtKill = Wallet().Gold();
  const double coinsAtKill = Factory(2).Coin();
  const double savedCoins = SavedFactoryCoin(2);
  // The uncollected coins are saved every few seconds of play: at most
  // those seconds of income are missing from the save.
  EXPECT_LE(savedCoins, coinsAtKill);
  EXPECT_LE(coinsAtKill - savedCoins, Factory(2).FloorsPerSecondIncome * Launch::kProgressSavePeriod);
  Kill();
  // What was saved at once survives, and the coins go on from their last save.
  EXPECT_EQ(Wallet().Gold(), goldAtKill);
  EXPECT_EQ(Floor(11).Level(), 2);
  EXPECT_EQ(Factories().CurFactoryID(), 2);
  EXPECT_GE(Factory(2).Coin(), savedCoins);
}

}  // namespace
}  // namespace game::econ_test
