// Global upgrades: prices, which world an upgrade counts in, buying with
// coins and diamonds, the free level for an advertisement, and what the
// upgrade screen shows and lets through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/features/UpgradeActions.h"
#include "game/features/UpgradeInfo.h"
#include "game/features/UpgradeMgr.h"
#include "game/features/UpgradeWindow.h"
#include "game/services/AdManager.h"
#include "game/services/AdNetwork.h"
#include "game/services/AdsHandler.h"
#include "game/services/SDKBundle.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace game::econ_test {
namespace {

// Rows of the fixture's upgrade table.
constexpr std::int32_t kPrice = 1;       // ProductPrice, GrindRate 1, Max 3
constexpr std::int32_t kRevenue = 2;     // GrindRate 1.15: x just below 1
constexpr std::int32_t kConveyor = 3;    // GrindRate 1.17: x just above 1
constexpr std::int32_t kDiscount = 4;    // ResearchCost 0.25 a level
constexpr std::int32_t kDrone = 5;       // AutoCollectTime 2 a level
constexpr std::int32_t kSecondWorld = 6; // world 101, which starts at factory 4
constexpr std::int32_t kLost = 7;        // world 999 does not exist
constexpr std::int32_t kOdd = 8;         // ProfitType 9
constexpr std::int32_t kEpic = 901;      // every world, 30 + 10 × L diamonds
constexpr std::int32_t kEpicOther = 902; // Epic of world 101

// Each test works on the game's singletons (wallet, upgrades, factories, windows), so levels,
// coins and the ad network are state shared by the steps within a test. The tests set the wallet
// and the levels themselves right before the step that depends on them.
class UpgradeTest : public EconomyTest {
 protected:
  void SetUp() override { Boot("../progression-upgrade"); }

  // Hands out a reference, so a missing row has to stop the run here. The ASSERT macros need a
  // function returning void, hence EXPECT to record the index, then abort before the null pointer
  // is dereferenced.
  static UpgradeInfo& Info(std::int32_t index) {
    UpgradeInfo* info = UpgradeMgr::Instance().GetInfo(index);
    EXPECT_NE(info, nullptr) << "upgrade " << index;
    if (!info) std::abort();
    return *info;
  }
  static CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }
  // Reduces a list to its row numbers, so one comparison covers which rows are in it and their
  // order.
  static std::vector<std::int32_t> Indices(const std::vector<UpgradeInfo*>& list) {
    std::vector<std::int32_t> out;
    for (const UpgradeInfo* info : list) out.push_back(info->refUpgrade->Index);
    return out;
  }
  // The network has to be in place before Init, and the frames give it time to load a video before
  // readiness is checked. A failed ASSERT here leaves only this helper; the calling test still
  // runs on.
  void AdsReady() {
    AdsHandler::UseNetwork(std::make_unique<LocalAdNetwork>(*LocalAdOptions::ForMode("ready")));
    AdManager::Instance().Init();
    Frames(3, 0.5);
    ASSERT_TRUE(AdManager::Instance().IsRewardADReady());
  }
  // With the null network no video ever becomes ready, so there is nothing to wait for and no
  // frames are run.
  void NoAds() {
    AdsHandler::UseNetwork(std::make_unique<NullAdNetwork>());
    AdManager::Instance().Init();
  }
};

// Bonuses are sums and start at 0, while the floor multipliers are 1 plus the bonus and start at
// 1. A multiplier starting at 0 would wipe out the income of a new game.
TEST_F(UpgradeTest, NewGameHasNoBonusAnywhere) {
  // Walks the enum's name table, so a bonus type added to that table is checked here without
  // touching the test.
  for (const auto& [type, name] : EnumNames<ProfitType>::values) {
    SCOPED_TRACE(name);
    EXPECT_EQ(UpgradeMgr::Instance().GetProfit(type), 0.0f);
  }
  FloorInfo& floor = OpenAt(1, 1);
  EXPECT_EQ(floor.ConveyorSpeedMul, 1.0f);
  EXPECT_EQ(floor.productPriceMul, 1.0f);
  EXPECT_EQ(floor.efficiencyMul, 1.0f);
  EXPECT_EQ(floor.revenueMul, 1.0f);
  EXPECT_EQ(Info(kEpic).Lv(), 0);
}

// A Common price comes from x = 0.86 × (level + 1) × GrindRate: the whole part of x picks the
// power of ten, and the fraction is added to 1 as the factor on 100. At level 1 with GrindRate 1,
// x = 1.72 gives 10 × 100 × 1.72 = 1720. The factor for earlier factories and the discount are
// multiplied on top. An Epic price is linear in the level and uses neither.
TEST_F(UpgradeTest, PricesFollowTheDecadeStepsTheWorldAndTheDiscount) {
  struct Case {
    const char* what;
    std::int32_t index;
    std::int32_t level;
    std::int32_t discountLevel;
    double price;
  };
  const Case cases[] = {
      // x = 0.86: 10^0 × 100 × 1.86.
      {"first level", kPrice, 0, 0, 186.0},
      // x = 1.72: 10^1 × 100 × 1.72.
      {"second level", kPrice, 1, 0, 1720.0},
      // x = 0.989, nearly two hundred ...
      {"just below a whole x", kRevenue, 0, 0, 198.9},
      // ... while x = 1.0062 jumps to the next decade with almost no fraction.
      {"just above a whole x", kConveyor, 0, 0, 1006.2},
      // Three factories before world 101's first: 10^30.
      {"a world starting at factory 4", kSecondWorld, 0, 0, 186.0e30},
      // Two Discount levels take half off every Common price.
      {"with ResearchCost 0.5", kPrice, 0, 2, 93.0},
      {"Epic: linear in diamonds", kEpic, 3, 0, 60.0},
      {"Epic ignores the discount", kEpic, 0, 2, 30.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The discount is set in each pass, also to 0, so the half price of one case cannot carry over
    // into the next. It must be set before GetCost is read.
    Info(kDiscount).SetLv(c.discountLevel);
    Info(c.index).SetLv(c.level);
    // The prices run from 30 to 1.86e32, so the ratio is compared: a fixed tolerance would be far
    // too loose at one end or too tight at the other.
    EXPECT_NEAR(Info(c.index).GetCost() / c.price, 1.0, 1e-6);
    Info(c.index).SetLv(0);
  }
}

// The row's world is missing from the tables, so no price can be worked out. The row still loads
// and keeps a level, but neither way of gaining one is open to it.
TEST_F(UpgradeTest, ARowWithoutAWorldIsNeverPricedNorGiven) {
  EXPECT_EQ(g->Log().Count("error RefWorld key:999"), 1u);
  UpgradeInfo& lost = Info(kLost);
  EXPECT_FALSE(lost.IsPriced());
  // A huge but finite purse shows that the refusal comes from the missing price and not from a
  // lack of coins.
  Wallet().SetGold(1e300);
  EXPECT_FALSE(lost.CanUpgrade());
  // A row too dear for the wallet is normally offered for an advertisement. This one must not be,
  // or a row without a world would be given away free.
  EXPECT_EQ(lost.CanFreeUpgradeCount(), 0);
  EXPECT_FALSE(std::isfinite(lost.GetCost()));
}

// A bonus is the sum over the rows of the current world and the rows meant for every world. In
// world 100 ProductPrice is 0.2 + 0.25 = 0.45; in world 101 it is 0.3 + 0.25 = 0.55. Levels bought
// in the other world stay saved in their rows but add nothing.
TEST_F(UpgradeTest, OnlyTheCurrentWorldAndEveryWorldCount) {
  Info(kPrice).SetLv(2);        // world 100: +0.2
  Info(kSecondWorld).SetLv(3);  // world 101: +0.3
  Info(kEpic).SetLv(1);         // every world: +0.25
  Info(kEpicOther).SetLv(2);    // world 101: Revenue +1
  UpgradeMgr& upgrades = UpgradeMgr::Instance();

  EXPECT_FLOAT_EQ(upgrades.GetProfit(ProfitType::ProductPrice), 0.45f);
  // The only Revenue level held belongs to world 101, so it must not leak into world 100.
  EXPECT_EQ(upgrades.GetProfit(ProfitType::Revenue), 0.0f);
  // A Common list holds the rows of the current world alone, so neither the row of world 101 nor
  // the one whose world does not exist appears.
  EXPECT_EQ(Indices(upgrades.GetTypeList(UpgradeType::Common)),
            (std::vector<std::int32_t>{kPrice, kRevenue, kConveyor, kDiscount, kDrone, kOdd}));
  // Every Epic row is listed; the other world's one is locked.
  EXPECT_EQ(Indices(upgrades.GetTypeList(UpgradeType::Epic)), (std::vector<std::int32_t>{kEpic, kEpicOther}));
  EXPECT_TRUE(Info(kEpic).IsUnLock());
  EXPECT_FALSE(Info(kEpicOther).IsUnLock());

  // Changing the world must be enough to change sums, lists and locks; no level is touched in
  // between.
  Factories().SetCurWorldID(101);
  EXPECT_FLOAT_EQ(upgrades.GetProfit(ProfitType::ProductPrice), 0.55f);
  EXPECT_FLOAT_EQ(upgrades.GetProfit(ProfitType::Revenue), 1.0f);
  EXPECT_EQ(Indices(upgrades.GetTypeList(UpgradeType::Common)), (std::vector<std::int32_t>{kSecondWorld}));
  EXPECT_TRUE(Info(kEpicOther).IsUnLock());
  // A type without rows gives an empty list.
  EXPECT_TRUE(upgrades.GetTypeList(static_cast<UpgradeType>(5)).empty());
}

// One purchase has to do several things together: take the price of the level being left, raise
// and save the level, refresh the floors and their income, and report the spending.
TEST_F(UpgradeTest, BuyingPaysTheOldPriceSavesTheLevelAndRefreshesTheFloors) {
  FloorInfo& floor = OpenAt(1, 1);
  // Both watchers start after the floor is opened, so what opening it sends is not counted.
  // SetGold comes after them, and the single mission event expected below also shows that setting
  // the balance is not taken for earning.
  auto& research = watch(SendType::ResearchRefresh);
  auto& missions = watch(SendType::MissionValueAdd);
  Wallet().SetGold(200.0);
  ASSERT_TRUE(UpgradeActions::OnBuyClick(kPrice));
  EXPECT_EQ(Wallet().Gold(), 14.0);  // 186 paid, the level-0 price
  EXPECT_EQ(Info(kPrice).Lv(), 1);
  EXPECT_EQ(research.size(), 1u);
  EXPECT_FLOAT_EQ(floor.productPriceMul, 1.1f);
  // The floor's gain is 20 without upgrades, so the first +10% makes it 22. The tolerance absorbs
  // the float multiplier.
  EXPECT_NEAR(floor.gain, 22.0, 1e-5);
  // The income the factories report follows the new gain at once.
  EXPECT_NEAR(FactoryMgr::Instance().FactorysPerSecondIncome, floor.GetPerSecondIncome(), 1e-9);
  EXPECT_NEAR(FactoryMgr::Instance().FactorysPerSecondIncome, 22.0 / floor.productTime, 1e-5);
  // Spending on research is spending: it counts for Spend, never against Earn.
  ASSERT_EQ(missions.size(), 1u);
  EXPECT_EQ(ArgEnum<MissionType>(missions[0], 0), MissionType::Spend);
  EXPECT_NEAR(ArgDouble(missions[0], 1), 186.0, 1e-4);

  // After the restart the level can only come from the save, and the multiplier has to be rebuilt
  // from it. The floor is looked up again instead of using the reference taken before.
  Restart();
  EXPECT_EQ(Info(kPrice).Lv(), 1);
  EXPECT_EQ(LocalSave::GetInt(SaveKeys::UpgradeLv(kPrice)), 1);
  EXPECT_FLOAT_EQ(Floor(1).productPriceMul, 1.1f);
}

// Level 0 costs 30 diamonds, leaving 5 of the 35; level 1 costs 40, so the second press is
// refused. The large coin balance shows that coins neither pay for an Epic row nor are taken by
// it.
TEST_F(UpgradeTest, EpicUpgradesCostDiamonds) {
  Wallet().SetGold(1e9);
  Wallet().SetDiamond(35.0);
  ASSERT_TRUE(UpgradeActions::OnBuyClick(kEpic));
  EXPECT_EQ(Wallet().Diamond(), 5.0);
  EXPECT_EQ(Wallet().Gold(), 1e9);
  // 40 diamonds now.
  EXPECT_FALSE(UpgradeActions::OnBuyClick(kEpic));
  EXPECT_EQ(Info(kEpic).Lv(), 1);
}

// Each case has enough of everything except the one thing it names, so the refusal has a single
// cause. Wallet and level are compared afterwards, because a purchase that fails halfway would
// show up as coins taken or a level gained.
TEST_F(UpgradeTest, RefusedPurchasesChangeNothing) {
  struct Case {
    const char* what;
    std::int32_t index;
    double gold;
    double diamonds;
    std::int32_t level;
  };
  const Case cases[] = {
      {"one coin short", kPrice, 185.0, 0.0, 0},
      {"at the top level", kPrice, 1e12, 0.0, 3},
      {"another world's Common row", kSecondWorld, 1e40, 0.0, 0},
      {"another world's Epic row, behind its lock", kEpicOther, 0.0, 1e6, 0},
      {"a row that cannot be priced", kLost, 1e300, 0.0, 0},
      {"an index that is no upgrade", 12345, 1e12, 1e6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The lookup gives null for the index that is no upgrade, so the level is set and compared
    // only where a row exists.
    if (UpgradeInfo* info = UpgradeMgr::Instance().GetInfo(c.index)) info->SetLv(c.level);
    Wallet().SetGold(c.gold);
    Wallet().SetDiamond(c.diamonds);
    EXPECT_FALSE(UpgradeActions::OnBuyClick(c.index));
    EXPECT_EQ(Wallet().Gold(), c.gold);
    EXPECT_EQ(Wallet().Diamond(), c.diamonds);
    if (UpgradeInfo* info = UpgradeMgr::Instance().GetInfo(c.index)) {
      EXPECT_EQ(info->Lv(), c.level);
    }
  }
  // A refused purchase is silent. The refused free level, by contrast, shows a tip.
  EXPECT_FALSE(MsgTipWindow::LastShown().has_value());
}

// The state given to the screen is stricter than CanUpgrade: that one asks about price and level,
// while canBuy also asks whether the row belongs to the current world. With 1e40 coins the row of
// world 101 passes the first and fails the second.
TEST_F(UpgradeTest, ARowsStateSaysWhetherAPressWouldBuy) {
  Wallet().SetGold(1e40);
  const auto price = UpgradeActions::Row(kPrice);
  ASSERT_TRUE(price.has_value());
  EXPECT_EQ(price->level, 0);
  EXPECT_NEAR(price->cost, 186.0, 1e-3);
  EXPECT_TRUE(price->canBuy);
  // Affordable, but another world's row is not on the screen to press.
  const auto other = UpgradeActions::Row(kSecondWorld);
  ASSERT_TRUE(other.has_value());
  EXPECT_TRUE(Info(kSecondWorld).CanUpgrade());
  EXPECT_FALSE(other->canBuy);
  EXPECT_FALSE(UpgradeActions::Row(12345).has_value());
}

// Coins and advertisements exclude each other: a free level is offered only while the row is below
// its top and the wallet cannot pay. At level 3 of 3 both are closed, whatever the balance.
TEST_F(UpgradeTest, TheTopLevelEndsBothOffers) {
  UpgradeInfo& info = Info(kPrice);
  info.SetLv(3);
  Wallet().SetGold(1e12);
  EXPECT_TRUE(info.IsMax());
  EXPECT_FALSE(info.CanUpgrade());
  EXPECT_EQ(info.CanFreeUpgradeCount(), 0);
  Wallet().SetGold(0.0);
  EXPECT_EQ(info.CanFreeUpgradeCount(), 0);
  // One level below the top with an empty wallet: one free level remains.
  info.SetLv(2);
  EXPECT_EQ(info.CanFreeUpgradeCount(), 1);
  Wallet().SetGold(1e12);
  EXPECT_EQ(info.CanFreeUpgradeCount(), 0);  // affordable: no advertisement offered
}

// With 10 coins the row at 186 qualifies for a free level, so the missing video is the only reason
// to refuse. The tip tells the player why.
TEST_F(UpgradeTest, NoFreeLevelWithoutAVideo) {
  NoAds();
  Wallet().SetGold(10.0);
  EXPECT_FALSE(UpgradeActions::OnFreeClick(kPrice));
  EXPECT_EQ(MsgTipWindow::LastShown(), "Please wait, AD not ready");
  // Frames run on so that a reward arriving late would be seen.
  Frames(10, 0.5);
  EXPECT_EQ(Info(kPrice).Lv(), 0);
  EXPECT_EQ(Wallet().Gold(), 10.0);
}

// A successful press only starts the video; the level arrives some frames later, when the video
// has been watched. No coins are taken for it.
TEST_F(UpgradeTest, TheFreeLevelComesWithAWatchedVideo) {
  AdsReady();
  Wallet().SetGold(10.0);
  // Empties the event list first, so the reward event found below must come from this video.
  SDKBundle::TakeSentEvents();
  ASSERT_TRUE(UpgradeActions::OnFreeClick(kPrice));
  EXPECT_EQ(Info(kPrice).Lv(), 0);  // nothing before the video paid
  Frames(4, 0.5);
  EXPECT_EQ(Info(kPrice).Lv(), 1);
  EXPECT_EQ(Wallet().Gold(), 10.0);
  const std::vector<std::string> events = SDKBundle::TakeSentEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "ad_FreeUpgrade_Reward_Done"), events.end());
  // Epic rows have no advertisement button.
  Wallet().SetDiamond(0.0);
  EXPECT_FALSE(UpgradeActions::OnFreeClick(kEpic));
}

// The level can change while a video plays, so the top has to be checked again when the reward
// arrives. Otherwise a press made at level 2 would lead to level 4 of 3.
TEST_F(UpgradeTest, AVideoFinishingAtTheTopLevelGivesNothing) {
  AdsReady();
  Info(kPrice).SetLv(2);
  ASSERT_TRUE(UpgradeActions::OnFreeClick(kPrice));
  Info(kPrice).SetLv(3);  // reached the top meanwhile
  Frames(4, 0.5);
  EXPECT_EQ(Info(kPrice).Lv(), 3);
}

// The text is the bonus per level times the level, and its form follows the bonus type: a plus and
// percent, a minus for the research discount, minutes for the collect time. A type the game does
// not know gives an empty text.
TEST_F(UpgradeTest, BonusTexts) {
  struct Case {
    std::int32_t index;
    std::int32_t level;
    const char* text;
  };
  const Case cases[] = {
      {kPrice, 1, "+10%"},      {kPrice, 3, "+30%"},      {kConveyor, 1, "+5%"},
      {kDrone, 1, "+2 min"},    {kDrone, 3, "+6 min"},    {kDiscount, 2, "-50%"},
      {kOdd, 1, ""},            {kEpic, 2, "+50%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " at " + std::to_string(c.level));
    EXPECT_EQ(Info(c.index).GetProfitStr(c.level), c.text);
  }
  // Level 0 stands for the current level.
  Info(kDrone).SetLv(2);
  EXPECT_EQ(Info(kDrone).GetProfitStr(0), "+4 min");
}

// Follows one row through its states: too dear, affordable, bought, at the top. The same row
// pointer is read throughout, so each refresh has to update the row in place.
TEST_F(UpgradeTest, TheScreenShowsEachRowAndFollowsTheWallet) {
  Wallet().SetGold(100.0);
  UpgradeWindow& window = WindowMgr::Instance().OpenWindow<UpgradeWindow>();
  UpgradeView* row = window.FindRow(kPrice);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->name, "Cartons");
  EXPECT_EQ(row->icon, "upg_price");
  EXPECT_EQ(row->desc, "Every floor earns +10%");
  EXPECT_EQ(row->levelText, "LV 0");
  EXPECT_EQ(row->fillText, "");
  EXPECT_EQ(row->buyText, "186");
  EXPECT_TRUE(row->buyInactive);
  EXPECT_TRUE(row->adShown);
  EXPECT_EQ(row->adText, "level+1");
  EXPECT_FALSE(row->OnBuyClick());

  // 2000 coins cover the 186, so the buy button wakes and the advertisement goes, without
  // reopening the window.
  Wallet().SetGold(2000.0);  // the Common list follows the coins
  EXPECT_FALSE(row->buyInactive);
  EXPECT_FALSE(row->adShown);
  ASSERT_TRUE(row->OnBuyClick());
  EXPECT_EQ(row->levelText, "LV 1");
  EXPECT_EQ(row->fillText, "+10%");
  EXPECT_EQ(row->buyText, "1.72K");
  // The bar shows the level as a share of the top: 1 of 3.
  EXPECT_FLOAT_EQ(row->fill, 1.0f / 3.0f);

  Info(kPrice).SetLv(2);
  Wallet().SetGold(1e9);
  // Buys level 3, the top, after which the buy button gives way to the top-level mark and a
  // further press does nothing.
  ASSERT_TRUE(row->OnBuyClick());
  EXPECT_TRUE(row->maxShown);
  EXPECT_FALSE(row->buyShown);
  EXPECT_FALSE(row->OnBuyClick());

  UpgradeView* other = window.FindRow(kEpicOther);
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(other->lockShown);
  EXPECT_FALSE(other->adShown);
  Wallet().SetDiamond(1000.0);
  EXPECT_FALSE(other->OnBuyClick());  // the lock overlay covers the button
  EXPECT_EQ(Info(kEpicOther).Lv(), 0);
}

// Exactly 30 diamonds must be enough for the first level, which leaves 0 against a next price of
// 40. That turns the button off again.
TEST_F(UpgradeTest, TheEpicListFollowsDiamonds) {
  UpgradeWindow& window = WindowMgr::Instance().OpenWindow<UpgradeWindow>();
  UpgradeView* row = window.FindRow(kEpic);
  ASSERT_NE(row, nullptr);
  Wallet().SetDiamond(30.0);
  ASSERT_FALSE(row->buyInactive);
  // The Epic list follows diamonds only; coins leave it as it was.
  Wallet().SetGold(1.0);
  ASSERT_FALSE(row->buyInactive);
  ASSERT_TRUE(row->OnBuyClick());
  EXPECT_EQ(Wallet().Diamond(), 0.0);
  EXPECT_TRUE(row->buyInactive);
  EXPECT_FALSE(row->OnBuyClick());
  EXPECT_EQ(Info(kEpic).Lv(), 1);
}

// A click on the title already chosen changes nothing and returns false. The choice outlives
// closing the window, so reopening shows the Epic list. Its two rows include the locked one of the
// other world.
TEST_F(UpgradeTest, TheChosenListStaysChosen) {
  WindowMgr& windows = WindowMgr::Instance();
  UpgradeWindow& window = windows.OpenWindow<UpgradeWindow>();
  EXPECT_EQ(window.ShownType(), UpgradeType::Common);
  EXPECT_FALSE(window.OnTitleClick(UpgradeType::Common));
  EXPECT_TRUE(window.OnTitleClick(UpgradeType::Epic));
  EXPECT_FALSE(window.OnTitleClick(UpgradeType::Epic));
  windows.CloseWindow<UpgradeWindow>();
  EXPECT_EQ(windows.OpenWindow<UpgradeWindow>().ShownType(), UpgradeType::Epic);
  EXPECT_EQ(window.commonRows.size(), 6u);
  EXPECT_EQ(window.epicRows.size(), 2u);
}

TEST_F(UpgradeTest, TheBadgeCountsWhatTheWalletCanBuyInThisWorld) {
  // 186 buys the four rows with GrindRate 1 of world 100, not the two dearer ones.
  Wallet().SetGold(190.0);
  // Each affordable row counts for itself, without adding up the prices: 190 coins would pay for
  // just one of the four Common rows.
  Wallet().SetDiamond(1000.0);
  // And the Epic row of every world; world 101's Epic row does not count here.
  EXPECT_EQ(UpgradeMgr::Instance().GetCanUpgradeCount(), 5);
  Factories().SetCurWorldID(101);
  // In world 101 both Epic rows count, while its Common row at 1.86e32 is far out of reach.
  EXPECT_EQ(UpgradeMgr::Instance().GetCanUpgradeCount(), 2);
}

// A saved level is untrusted input: one above the top is lowered to 3, a negative one is raised to
// 0, and one within range is kept. The bonus and the price are worked out from the level, so it
// has to be held in range when loaded.
TEST_F(UpgradeTest, DamagedLevelsAreHeldBetweenNothingAndTheTop) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {{2147483647, 3}, {-2, 0}, {2, 2}};
  for (const auto& [saved, held] : cases) {
    SCOPED_TRACE(saved);
    // The damaged value goes straight into the save, past SetLv, and is picked up when the game
    // comes up again.
    LocalSave::SetInt("1_UpgradeLv", saved);
    Kill();
    EXPECT_EQ(Info(1).Lv(), held);
    EXPECT_EQ(Info(1).IsMax(), held == 3);
    EXPECT_TRUE(std::isfinite(UpgradeMgr::Instance().GetProfit(ProfitType::ProductPrice)));
  }
}

}  // namespace
}  // namespace game::econ_test
