// The prize wheel: the draw by weight, what each kind of slot pays, where
// the slots sit and where the wheel stops, and that every spin watched for
// is paid.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyEnums.h"
#include "game/features/SpinActions.h"
#include "game/features/SpinMgr.h"
#include "game/features/SpinWindow.h"
#include "game/ui/MsgTipWindow.h"
#include "tests/game/features/ExtrasTestSupport.h"

namespace game::extras_test {
namespace {

class SpinTest : public ExtrasTest {
 protected:
  void SetUp() override { Boot({.seed = 7}); }
  static CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }
  static SpinMgr& Wheel() { return SpinMgr::Instance(); }
  static SpinWindow& Screen() { return WindowMgr::Instance().GetWindow<SpinWindow>(); }
  // Frames until the turn in progress (and any spin waiting) has ended.
  void UntilStill() {
    for (int i = 0; i < 200 && (Screen().Turning() || Screen().QueuedSpins() > 0); ++i) g->Frame(0.1);
    ASSERT_FALSE(Screen().Turning());
  }
};

TEST_F(SpinTest, RunningSumOfWeightsPicksTheSlot) {
  EXPECT_EQ(Wheel().totalProbability, 100);
  ASSERT_EQ(Wheel().infoList.size(), 8u);
  // Weights 35, 20, 10, 10, 10, 5, 5, 5.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{1, 1},  {35, 1}, {36, 2}, {55, 2}, {56, 3},
                                                         {65, 3}, {66, 4}, {95, 7}, {96, 8}, {100, 8}};
  for (const auto& [r, index] : cases) EXPECT_EQ(Wheel().IndexAt(r), index) << "r = " << r;
}

TEST_F(SpinTest, DrawsComeUpInProportionToTheirWeights) {
  std::map<std::int32_t, int> seen;
  const int spins = 20000;
  for (int i = 0; i < spins; ++i) ++seen[Wheel().GetSpinIndex()];
  ASSERT_EQ(seen.size(), 8u);  // every slot, and no index outside the wheel
  for (const SpinInfo& slot : Wheel().infoList) {
    const double share = static_cast<double>(seen[slot.refSpin->Index]) / spins;
    EXPECT_NEAR(share, slot.refSpin->Probability / 100.0, 0.015) << "slot " << slot.refSpin->Index;
  }
}

TEST_F(SpinTest, WheelWithoutWeightDrawsNoSlot) {
  Boot({.tables = {{"spin.txt", "No slots.\nIndex\tRewardType\tValue\tProbability\n"}}});
  EXPECT_EQ(Wheel().totalProbability, 0);
  EXPECT_EQ(Wheel().GetSpinIndex(), 0);
  EXPECT_EQ(Wheel().GetSpinInfo(0), nullptr);
}

TEST_F(SpinTest, SlotValuesFollowTheirKind) {
  struct Case {
    std::int32_t index;
    double income;
    double value;
  };
  const Case cases[] = {
      {1, 12.0, 7200.0},  // 600 s of income
      {1, 0.0, 0.0},
      {2, 12.0, 5.0},  // diamonds, whatever the income
      {3, 12.0, 1.0},  // an item counts one
  };
  for (const Case& c : cases) {
    SetIncome(c.income);
    EXPECT_EQ(Wheel().GetSpinInfo(c.index)->GetRewardValue(), c.value) << "slot " << c.index;
  }

  SetIncome(12.0);
  Wheel().GetSpinInfo(1)->GetReward();
  Wheel().GetSpinInfo(2)->GetReward();
  Wheel().GetSpinInfo(3)->GetReward();
  EXPECT_EQ(Wallet().Gold(), 7200.0);
  EXPECT_EQ(Wallet().Diamond(), 5.0);
}

TEST_F(SpinTest, SlotsSitAroundTheWheelInTableOrder) {
  SetIncome(12.0);
  SpinWindow& wheel = WindowMgr::Instance().OpenWindow<SpinWindow>();
  ASSERT_EQ(wheel.slots.size(), 8u);
  struct Slot {
    float angle;
    const char* icon;
    const char* text;
  };
  const Slot expected[] = {{0.0f, "coin_02", "7.2K"},     {-45.0f, "diamond_11", "5"}, {-90.0f, "", ""},
                           {-135.0f, "diamond_11", "50"}, {-180.0f, "coin_02", "720"}, {-225.0f, "diamond_11", "20"},
                           {-270.0f, "coin_02", "43.2K"}, {-315.0f, "diamond_11", "1"}};
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(wheel.slots[i].shown);
    EXPECT_FLOAT_EQ(wheel.slots[i].angle, expected[i].angle);
    EXPECT_EQ(wheel.slots[i].icon, expected[i].icon);
    EXPECT_EQ(wheel.slots[i].text, expected[i].text);
  }
  // The wheel stops at the negated angle of the slot won.
  EXPECT_FLOAT_EQ(SpinWindow::TargetAngle(4), 135.0f);
  EXPECT_FLOAT_EQ(SpinWindow::TargetAngle(1), 0.0f);
  EXPECT_FLOAT_EQ(SpinWindow::TargetAngle(99), 0.0f);
}

TEST_F(SpinTest, NoAdvertisementNoSpin) {
  AdsNever();
  EXPECT_EQ(SpinActions::OnSpinClick(), SpinWindow::ClickResult::AdNotReady);
  EXPECT_EQ(MsgTipWindow::LastShown(), "Please wait, AD not ready");
  Run(5.0);
  EXPECT_FALSE(Screen().Turning());
  EXPECT_EQ(LogCount("Get Spin: "), 0u);
  EXPECT_EQ(Wallet().Gold(), 0.0);
  EXPECT_EQ(Wallet().Diamond(), 0.0);
}

TEST_F(SpinTest, WatchedSpinTurnsThreeSecondsOntoTheSlotAndThenPays) {
  AdsReady();
  SetIncome(12.0);
  auto& flyCoins = watch(SendType::ShowFlyCoin);
  ASSERT_EQ(SpinActions::OnSpinClick(), SpinWindow::ClickResult::AdShown);
  for (int i = 0; i < 20 && !Screen().Turning(); ++i) g->Frame(0.05);
  ASSERT_TRUE(Screen().Turning());
  const std::int32_t index = Screen().LastIndex();
  EXPECT_EQ(LogCount("Get Spin: " + std::to_string(index)), 1u);

  Run(2.5, 0.1);
  EXPECT_TRUE(Screen().Turning());
  EXPECT_TRUE(flyCoins.empty());
  EXPECT_EQ(Wallet().Gold() + Wallet().Diamond(), 0.0);

  Run(0.6, 0.1);
  ASSERT_FALSE(Screen().Turning());
  EXPECT_FLOAT_EQ(Screen().wheelAngle, SpinWindow::TargetAngle(index));
  const SpinInfo& slot = *Wheel().GetSpinInfo(index);
  ASSERT_EQ(flyCoins.size(), 1u);
  if (slot.refSpin->RewardType == RewardType::Diamond) {
    EXPECT_EQ(Wallet().Diamond(), slot.refSpin->Value);
    EXPECT_EQ(ArgEnum<CurrencyType>(flyCoins[0], 0), CurrencyType::Diamond);
    EXPECT_EQ(ArgInt(flyCoins[0], 2), slot.refSpin->Value);
  } else {
    EXPECT_EQ(Wallet().Gold(), slot.GetRewardValue());
    EXPECT_EQ(ArgEnum<CurrencyType>(flyCoins[0], 0), CurrencyType::Cash);
    EXPECT_EQ(ArgInt(flyCoins[0], 2), 20);
  }
}

// Every slot of the wheel at least once: each win stops the wheel on its
// slot, from wherever the last turn left it, and pays that slot.
TEST_F(SpinTest, EverySlotWonStopsOnItsAngleAndPaysItsKind) {
  AdsReady();
  SetIncome(2.0);
  auto& flyCoins = watch(SendType::ShowFlyCoin);
  std::map<std::int32_t, int> wins;
  for (int spin = 0; spin < 60 && wins.size() < 8; ++spin) {
    for (int i = 0; i < 50 && !AdManager::Instance().IsRewardADReady(); ++i) g->Frame(0.1);
    const double gold = Wallet().Gold();
    const double diamonds = Wallet().Diamond();
    ASSERT_EQ(SpinActions::OnSpinClick(), SpinWindow::ClickResult::AdShown);
    for (int i = 0; i < 20 && !Screen().Turning(); ++i) g->Frame(0.05);
    UntilStill();
    const std::int32_t index = Screen().LastIndex();
    ++wins[index];
    SCOPED_TRACE(index);
    EXPECT_FLOAT_EQ(Screen().wheelAngle, SpinWindow::TargetAngle(index));
    const RefSpin& row = *Wheel().GetSpinInfo(index)->refSpin;
    switch (row.RewardType) {
      case RewardType::Coin:
        EXPECT_EQ(Wallet().Gold() - gold, 2.0 * row.Value);
        EXPECT_EQ(Wallet().Diamond(), diamonds);
        EXPECT_EQ(ArgInt(flyCoins.back(), 2), 20);
        break;
      case RewardType::Diamond:
        EXPECT_EQ(Wallet().Diamond() - diamonds, row.Value);
        EXPECT_EQ(Wallet().Gold(), gold);
        EXPECT_EQ(ArgInt(flyCoins.back(), 2), row.Value);
        break;
      case RewardType::Item:  // pays nothing and flies 20 coin symbols
        EXPECT_EQ(Wallet().Gold(), gold);
        EXPECT_EQ(Wallet().Diamond(), diamonds);
        EXPECT_EQ(ArgEnum<CurrencyType>(flyCoins.back(), 0), CurrencyType::Cash);
        EXPECT_EQ(ArgInt(flyCoins.back(), 2), 20);
        break;
    }
  }
  EXPECT_EQ(wins.size(), 8u);
}

TEST_F(SpinTest, SpinPaidForDuringATurnFollowsIt) {
  AdsReady();
  SetIncome(1.0);
  ASSERT_EQ(SpinActions::OnSpinClick(), SpinWindow::ClickResult::AdShown);
  for (int i = 0; i < 20 && !Screen().Turning(); ++i) g->Frame(0.05);
  ASSERT_TRUE(Screen().Turning());
  for (int i = 0; i < 10 && !AdManager::Instance().IsRewardADReady(); ++i) g->Frame(0.05);
  ASSERT_EQ(SpinActions::OnSpinClick(), SpinWindow::ClickResult::AdShown);
  for (int i = 0; i < 10 && Screen().QueuedSpins() == 0; ++i) g->Frame(0.05);
  EXPECT_EQ(Screen().QueuedSpins(), 1);

  auto& flyCoins = watch(SendType::ShowFlyCoin);
  UntilStill();
  EXPECT_EQ(flyCoins.size(), 2u);
  EXPECT_EQ(LogCount("Get Spin: "), 2u);
}

}  // namespace
}  // namespace game::extras_test
