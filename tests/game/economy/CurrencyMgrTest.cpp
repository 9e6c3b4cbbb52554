// The wallet: rounding in memory and in the save, the change messages, the
// mission reports and reading saves back.
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "game/core/LocalSave.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/FactoryInfo.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace game::econ_test {
namespace {

class CurrencyMgrTest : public EconomyTest {
 protected:
  void SetUp() override { Boot(); }
};

struct GoldCase {
  double start;
  double add;
  double change;      // the written value minus the old amount
  double inMemory;    // halves to even
  const char* saved;  // the "0" format: halves away from zero
};

TEST_F(CurrencyMgrTest, CoinsRoundToEvenInMemoryAndAwayFromZeroInTheSave) {
  const GoldCase cases[] = {
      {0.0, 0.5, 0.5, 0.0, "1"},     {0.0, 2.5, 2.5, 2.0, "3"},   {1.0, 2.5, 2.5, 4.0, "4"},
      {0.0, -2.5, -2.5, -2.0, "-3"}, {10.0, 1e20, 1e20, 1e20, "100000000000000000000"},
  };
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  auto& changes = watch(SendType::GoldChange);
  for (const GoldCase& c : cases) {
    SCOPED_TRACE(c.add);
    wallet.SetGold(c.start);
    changes.clear();
    wallet.AddCoin(c.add);
    EXPECT_EQ(wallet.Gold(), c.inMemory);
    EXPECT_EQ(LocalSave::GetString("Gold"), c.saved);
    ASSERT_EQ(changes.size(), 1u);
    // The change is the written one (not rounded), then the amount held.
    EXPECT_EQ(ArgDouble(changes[0], 0), c.change);
    EXPECT_EQ(ArgDouble(changes[0], 1), c.inMemory);
  }
}

TEST_F(CurrencyMgrTest, TheSaveFollowsEveryWriteAndARepeatedAmountIsStillWrittenAndAnnounced) {
  // 2.5 is held as 2 but saved as "3"; the next write of 2 must save "2".
  const std::pair<double, const char*> writes[] = {
      {2.5, "3"}, {2.0, "2"}, {2.0, "2"}, {2.5, "3"}, {2.5, "3"}, {1e20, "100000000000000000000"}, {7.0, "7"},
  };
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  auto& changes = watch(SendType::GoldChange);
  std::size_t count = 0;
  for (const auto& [amount, saved] : writes) {
    SCOPED_TRACE(amount);
    LocalSave::SetString("Gold", "elsewhere");  // what the wallet writes must not depend on the key's last text
    wallet.SetGold(amount);
    EXPECT_EQ(LocalSave::GetString("Gold"), saved);
    EXPECT_EQ(changes.size(), ++count);
  }
}

TEST_F(CurrencyMgrTest, MissionsHearEarnAndSpendAsPositiveAmountsButANegativeEarnStays) {
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  auto& missions = watch(SendType::MissionValueAdd);
  wallet.SetGold(1000.0);
  wallet.MinusCoin(100.0);
  wallet.MinusCoin(-40.0);  // a negative price still reports a spend of 40
  wallet.AddCoin(-30.0);    // a coin upgrade pays through AddCoin
  ASSERT_EQ(missions.size(), 3u);
  EXPECT_EQ(ArgEnum<MissionType>(missions[0], 0), MissionType::Spend);
  EXPECT_EQ(ArgDouble(missions[0], 1), 100.0);
  EXPECT_EQ(ArgInt(missions[0], 2), 0);
  EXPECT_EQ(ArgDouble(missions[1], 1), 40.0);
  EXPECT_EQ(ArgEnum<MissionType>(missions[2], 0), MissionType::Earn);
  EXPECT_EQ(ArgDouble(missions[2], 1), -30.0);
  EXPECT_EQ(wallet.Gold(), 910.0);
  // The wallet carries out a write below zero as asked.
  wallet.MinusCoin(2000.0);
  EXPECT_EQ(wallet.Gold(), -1090.0);
}

TEST_F(CurrencyMgrTest, DiamondsSaveTheRoundedAmountAndAnnounceWithoutArguments) {
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  auto& changes = watch(SendType::DiamondChange);
  wallet.AddDiamond(2.5);
  EXPECT_EQ(wallet.Diamond(), 2.0);
  EXPECT_EQ(LocalSave::GetString("Diamond"), "2");
  wallet.MinusDiamond(7.0);
  EXPECT_EQ(wallet.Diamond(), -5.0);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_TRUE(changes[0].empty());
  // Nothing but the wallet's own message.
  EXPECT_TRUE(watch(SendType::MissionValueAdd).empty());
}

TEST_F(CurrencyMgrTest, SavedValuesComeBackAndUnreadableTextStartsAtZero) {
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  wallet.SetGold(12345.0);
  wallet.SetDiamond(67.0);
  wallet.SetClick(true);
  Kill();  // each write was saved at once
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 12345.0);
  EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 67.0);
  EXPECT_TRUE(CurrencyMgr::Instance().Click());

  LocalSave::SetString("Gold", "lots");
  LocalSave::SetString("Diamond", "1.5E+400");
  Kill();
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0);
  EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0.0);
  EXPECT_EQ(g->Log().Count("lots Error:"), 1u);
}

TEST_F(CurrencyMgrTest, AmountsThatAreNotFiniteAreNeverKeptOrSaved) {
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  wallet.SetGold(500.0);
  wallet.SetDiamond(40.0);
  const double wild[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()};
  for (double amount : wild) {
    SCOPED_TRACE(amount);
    wallet.AddCoin(amount);
    wallet.SetGold(amount);
    wallet.SetDiamond(amount);
    Factory(1).SetCoin(amount);
    EXPECT_EQ(wallet.Gold(), 500.0);
    EXPECT_EQ(wallet.Diamond(), 40.0);
    EXPECT_EQ(Factory(1).Coin(), 0.0);
    EXPECT_EQ(LocalSave::GetString("Gold"), "500");
    EXPECT_EQ(LocalSave::GetString("Diamond"), "40");
  }
  EXPECT_EQ(g->Log().Count("Gold refused the amount"), 6u);

  // A save that already holds one starts from nothing, and says so.
  LocalSave::SetString("Gold", "Infinity");
  LocalSave::SetString("Factory_FACTORY_COIN_KEY1", "NaN");
  LocalSave::SetString("Factory_FACTORY_COIN_KEY2", "-70");
  Kill();
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0);
  EXPECT_EQ(Factory(1).Coin(), 0.0);
  EXPECT_EQ(Factory(2).Coin(), 0.0);
  EXPECT_EQ(g->Log().Count("Saved Gold = "), 1u);
  EXPECT_EQ(g->Log().Count("Saved Factory_FACTORY_COIN_KEY"), 2u);
}

}  // namespace
}  // namespace game::econ_test
