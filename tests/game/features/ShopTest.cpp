// The shop: which offers can be obtained and at what cost, what a purchase
// pays, and what the shop screen shows and refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyEnums.h"
#include "game/features/BoostMgr.h"
#include "game/features/ShopActions.h"
#include "game/features/ShopItemInfo.h"
#include "game/features/ShopMgr.h"
#include "game/features/ShopWindow.h"
#include "game/ui/MsgTipWindow.h"
#include "tests/game/features/ExtrasTestSupport.h"

namespace game::extras_test {
namespace {

class ShopTest : public ExtrasTest {
 protected:
  void SetUp() override { Boot(); }
  static CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }
  static ShopItemInfo& Item(std::int32_t id) {
    ShopItemInfo* info = ShopMgr::Instance().GetItemInfo(id);
    EXPECT_NE(info, nullptr) << "item " << id;
    return *info;
  }
  static ShopWindow& Screen() { return WindowMgr::Instance().OpenWindow<ShopWindow>(); }
  static BoostTimer& Timer(BoostType type) { return *BoostMgr::Instance().GetTimer(type); }
};

TEST_F(ShopTest, DiamondTimeWarpNeedsTheWholePriceAndPaysHoursOfIncome) {
  SetIncome(12.0);
  auto& flyCoins = watch(SendType::ShowFlyCoin);
  Wallet().SetDiamond(49.0);
  EXPECT_EQ(ShopActions::OnBuyClick(1), ShopActions::BuyResult::Refused);
  EXPECT_EQ(MsgTipWindow::LastShown(), "Not much diamonds");
  EXPECT_EQ(Wallet().Diamond(), 49.0);
  EXPECT_EQ(Wallet().Gold(), 0.0);
  EXPECT_TRUE(flyCoins.empty());

  Wallet().SetDiamond(50.0);
  EXPECT_EQ(ShopActions::OnBuyClick(1), ShopActions::BuyResult::Bought);
  EXPECT_EQ(Wallet().Diamond(), 0.0);
  EXPECT_EQ(Wallet().Gold(), 86400.0);  // 12 coins a second for two hours
  EXPECT_EQ(MsgTipWindow::LastShown(), "Get 86.4K Cash!");
  ASSERT_EQ(flyCoins.size(), 1u);
  EXPECT_EQ(ArgEnum<CurrencyType>(flyCoins[0], 0), CurrencyType::Cash);
  EXPECT_EQ(ArgInt(flyCoins[0], 2), 20);

  // Offers are never used up, but this one cannot be paid a second time.
  EXPECT_EQ(ShopActions::OnBuyClick(1), ShopActions::BuyResult::Refused);
  EXPECT_EQ(Wallet().Gold(), 86400.0);
  EXPECT_EQ(Wallet().Diamond(), 0.0);
  Wallet().SetDiamond(100.0);
  EXPECT_EQ(ShopActions::OnBuyClick(1), ShopActions::BuyResult::Bought);
  EXPECT_EQ(Wallet().Diamond(), 50.0);
  EXPECT_EQ(Wallet().Gold(), 172800.0);
}

TEST_F(ShopTest, ConditionsOfEveryKind) {
  struct Case {
    const char* what;
    std::int32_t item;
    double gold;
    double diamonds;
    bool obtainable;
    const char* log;  // logged by the check, or null
  };
  const Case cases[] = {
      {"coins reach the bar", 2, 1000000.0, 0.0, true, nullptr},
      {"coins one short", 2, 999999.0, 0.0, false, nullptr},
      {"free", 3, 0.0, 0.0, true, nullptr},
      {"diamonds reach the price", 4, 0.0, 30.0, true, nullptr},
      {"diamonds short; coins do not count", 4, 1e9, 29.0, false, nullptr},
      {"advertisement", 5, 1e9, 1e9, false, "not define type:AD"},
      {"task", 6, 1e9, 1e9, false, "taskinfo is null:7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Wallet().SetGold(c.gold);
    Wallet().SetDiamond(c.diamonds);
    const std::size_t logged = c.log ? LogCount(c.log) : 0;
    EXPECT_EQ(Item(c.item).CanUnLock(), c.obtainable);
    if (c.log) {
      EXPECT_EQ(LogCount(c.log), logged + 1);
    }
  }
}

TEST_F(ShopTest, FreeOffersCostNothingAndRefusalsOtherThanDiamondsAreSilent) {
  SetIncome(10.0);
  Wallet().SetGold(1000000.0);
  EXPECT_EQ(ShopActions::OnBuyClick(2), ShopActions::BuyResult::Bought);
  EXPECT_EQ(Wallet().Gold(), 1006000.0);  // the condition takes nothing

  Wallet().SetGold(999999.0);
  Wallet().SetDiamond(1e9);
  for (std::int32_t item : {2, 5, 6}) {
    SCOPED_TRACE(item);
    const auto toast = MsgTipWindow::LastShown();
    EXPECT_EQ(ShopActions::OnBuyClick(item), ShopActions::BuyResult::Refused);
    EXPECT_EQ(MsgTipWindow::LastShown(), toast);
  }
  EXPECT_EQ(Wallet().Gold(), 999999.0);
  EXPECT_EQ(Wallet().Diamond(), 1e9);
  EXPECT_EQ(ShopActions::OnBuyClick(42), ShopActions::BuyResult::NoSuchOffer);
}

TEST_F(ShopTest, TimeWarpWithoutIncomePaysNothingButStillSaysSo) {
  Wallet().SetDiamond(50.0);
  EXPECT_EQ(ShopActions::OnBuyClick(1), ShopActions::BuyResult::Bought);
  EXPECT_EQ(Wallet().Gold(), 0.0);
  EXPECT_EQ(Wallet().Diamond(), 0.0);
  EXPECT_EQ(MsgTipWindow::LastShown(), "Get 0 Cash!");
}

TEST_F(ShopTest, BoostOffersStartTheirBoostAtOnce) {
  auto& flyCoins = watch(SendType::ShowFlyCoin);
  EXPECT_EQ(ShopActions::OnBuyClick(3), ShopActions::BuyResult::Bought);
  EXPECT_EQ(MsgTipWindow::LastShown(), "Get Free Double Boost!");
  EXPECT_TRUE(Timer(BoostType::Boost_x2).inUse);
  EXPECT_EQ(BoostMgr::Instance().GetInfo(1)->BoostBackpack(), 0);  // bought and used
  EXPECT_FLOAT_EQ(BoostMgr::Instance().GetTotalMul(), 2.0f);

  Wallet().SetDiamond(30.0);
  EXPECT_EQ(ShopActions::OnBuyClick(4), ShopActions::BuyResult::Bought);
  EXPECT_EQ(Wallet().Diamond(), 0.0);
  EXPECT_EQ(MsgTipWindow::LastShown(), "Get Paid Quadruple Boost!");
  EXPECT_FLOAT_EQ(BoostMgr::Instance().GetTotalMul(), 6.5f);
  EXPECT_TRUE(flyCoins.empty());  // only time warps fly coins
}

// A boost offer whose boost row is missing would take its price for nothing.
TEST_F(ShopTest, BoostOfferWithoutItsBoostRowTakesNoDiamonds) {
  Wallet().SetDiamond(100.0);
  auto& success = watch(SendType::UnLockItemSuccess);
  const std::size_t logged = LogCount("BoostInfo is null!");
  EXPECT_EQ(ShopActions::OnBuyClick(7), ShopActions::BuyResult::Refused);
  EXPECT_EQ(Wallet().Diamond(), 100.0);
  EXPECT_GT(LogCount("BoostInfo is null!"), logged);
  EXPECT_TRUE(success.empty());
  EXPECT_FLOAT_EQ(BoostMgr::Instance().GetTotalMul(), 1.0f);
}

TEST_F(ShopTest, ScreenShowsBothGroupsInTableOrder) {
  SetIncome(12.0);
  auto& topClose = watch(SendType::ShowTopClose);
  ShopWindow& shop = Screen();
  ASSERT_EQ(topClose.size(), 1u);
  EXPECT_EQ(ArgString(topClose[0], 0), "ShopWindow");

  struct Row {
    std::int32_t item;
    const char* title;
    const char* subTitle;
    const char* price;
  };
  const Row timeWarps[] = {{1, "86.4K", "Two hours at once", "50"},
                           {2, "7.2K", "Ten minutes for the well-off", "1000000"},
                           {5, "720", "A minute for an ad", "0"},
                           {6, "720", "A minute for task 7", "7"}};
  const Row boosts[] = {{3, "Free Double", "x2", "0"}, {4, "Paid Quadruple", "x4.5", "30"}, {7, "", "", ""}};
  auto check = [](const std::vector<ShopRowView>& rows, const auto& expected) {
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(expected[i].item);
      EXPECT_TRUE(rows[i].shown);
      EXPECT_EQ(rows[i].info->refShop->ItemId, expected[i].item);
      EXPECT_EQ(rows[i].title, expected[i].title);
      EXPECT_EQ(rows[i].subTitle, expected[i].subTitle);
      EXPECT_EQ(rows[i].price, expected[i].price);
    }
  };
  check(shop.timeWarpRows, timeWarps);
  check(shop.boostRows, boosts);  // the boost row that is missing keeps its texts
  EXPECT_GT(LogCount("BoostInfo is null!"), 0u);
}

TEST_F(ShopTest, TimeWarpTitlesFollowTheIncomeWhenTheScreenRefreshes) {
  SetIncome(1.0);
  EXPECT_EQ(ShopActions::Title(1), "7.2K");
  ShopWindow& shop = Screen();
  EXPECT_EQ(shop.timeWarpRows[0].title, "7.2K");

  // While it is open the titles stand until an offer changes.
  SetIncome(1000.0);
  EXPECT_EQ(ShopActions::Title(1), "7.2K");
  EXPECT_EQ(ShopActions::OnBuyClick(3), ShopActions::BuyResult::Bought);  // a free boost
  EXPECT_EQ(ShopActions::Title(1), "7.2M");

  WindowMgr::Instance().CloseWindow<ShopWindow>();
  SetIncome(0.5);
  EXPECT_EQ(ShopActions::Title(1), "3.6K");
  EXPECT_EQ(ShopActions::Title(4), "Paid Quadruple");
  EXPECT_EQ(ShopActions::Title(42), std::nullopt);
}

TEST_F(ShopTest, PurchaseRequestsGoThroughTheShop) {
  auto& requests = watch(SendType::TryUnLockItem);
  Wallet().SetDiamond(10.0);
  EXPECT_EQ(Item(4).TryUnLockItem(), UnLockItemResult::Fail);
  EXPECT_TRUE(requests.empty());

  EXPECT_EQ(Item(3).TryUnLockItem(), UnLockItemResult::Success);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(ArgInt(requests[0], 0), 3);
  EXPECT_TRUE(Timer(BoostType::Boost_x2).inUse);
  // One boost of 300 s, started once.
  EXPECT_EQ(Timer(BoostType::Boost_x2).SecondsLeft(), 300);

  ShopMgr::Instance().TryUnLockItem(42);
  EXPECT_EQ(LogCount("iteminfo is null:42"), 1u);
  ShopMgr::Instance().TryUnLockItem(4);
  EXPECT_EQ(LogCount("Condition is Fail:4"), 1u);
  EXPECT_EQ(Wallet().Diamond(), 10.0);
}

// An item of a kind the screen does not sell (kind 2 in the table) is
// unlocked for good: it keeps a saved flag and can then be put in use.
TEST_F(ShopTest, ItemsOfOtherKindsUnlockOnceAndCanBeUsed) {
  Boot({.tables = {{"shop.txt",
                    "One cosmetic item.\nItemId\tUnLockType\tItemType\tParam\tValue\tDesc\n"
                    "8\tGold\t2\t100\t0\tGold Hat\n"}}});
  auto& success = watch(SendType::UnLockItemSuccess);
  auto& inUse = watch(SendType::UseItemChange);
  Wallet().SetGold(100.0);
  EXPECT_EQ(Item(8).itemState, ShopItemState::Lock);
  EXPECT_EQ(Item(8).TryUnLockItem(), UnLockItemResult::Success);
  EXPECT_EQ(Item(8).itemState, ShopItemState::CanUse);
  EXPECT_TRUE(LocalSave::GetBool(SaveKeys::UnLockItemId(8)));
  ASSERT_EQ(success.size(), 1u);
  EXPECT_EQ(ArgEnum<ShopItemState>(success[0], 0), ShopItemState::CanUse);
  EXPECT_EQ(Wallet().Gold(), 100.0);
  EXPECT_EQ(Item(8).TryUnLockItem(), UnLockItemResult::Unlocked);

  ShopMgr::Instance().SetUseItemId(8);
  ASSERT_EQ(inUse.size(), 1u);
  EXPECT_EQ(ArgInt(inUse[0], 0), 8);
  Restart();
  EXPECT_EQ(ShopMgr::Instance().UseItemId(), 8);
  EXPECT_EQ(Item(8).itemState, ShopItemState::InUse);
}

}  // namespace
}  // namespace game::extras_test
