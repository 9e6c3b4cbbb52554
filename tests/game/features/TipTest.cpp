// The tip bubbles: when each kind comes out, what reading a news item or a
// guide changes for good, what the gift windows pay, and the tip column's
// buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/LocalSave.h"
#include "game/core/NetFormat.h"
#include "game/core/SaveKeys.h"
#include "game/core/ToolMgr.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyEnums.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FloorInfo.h"
#include "game/features/FeaturesLimitMgr.h"
#include "game/features/ShopWindow.h"
#include "game/features/SpinWindow.h"
#include "game/features/TipActions.h"
#include "game/features/TipMgr.h"
#include "game/features/TipPanelProxy.h"
#include "game/features/TipWindows.h"
#include "game/features/UpgradeMgr.h"
#include "game/features/UpgradeWindow.h"
#include "game/ui/MsgTipWindow.h"
#include "tests/game/features/ExtrasTestSupport.h"

namespace game::extras_test {
namespace {

constexpr const char* kNoGifts = "No gifts.\nIndex\tTipGiftType\tDesc\n";
constexpr const char* kNoGuides = "No guides.\nIndex\tTipGuideType\tIconStr\tDesc\tTipGuildShowType\tTime\n";
constexpr const char* kNoNews = "No news.\nIndex\tTitle\tDesc\n";
constexpr std::int32_t kTipOpen = static_cast<std::int32_t>(FeaturesType::Tip);

std::string Guides(const std::string& rows) { return std::string(kNoGuides) + rows; }
std::string Gifts(const std::string& rows) { return std::string(kNoGifts) + rows; }

using Control = TipActions::Control;
using Result = TipActions::Result;

class TipTest : public ExtrasTest {
 protected:
  static TipMgr& Tips() { return TipMgr::Instance(); }
  static TipGift& GiftGroup() { return TipMgr::Instance().tipGift; }
  static TipGuide& GuideGroup() { return TipMgr::Instance().tipGuide; }
  static TipNews& NewsGroup() { return TipMgr::Instance().tipNews; }
  static TipPanelProxy& Panel() { return TipPanelProxy::Instance(); }
  static CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }

  // The tips that came out so far, in order.
  std::vector<TipInfo*> Out() {
    std::vector<TipInfo*> tips;
    for (const MsgArgs& args : watch(SendType::ShowTip)) tips.push_back(ArgObject<TipInfo>(args, 0));
    return tips;
  }
  std::vector<TipInfo*> Out(TipType type) {
    std::vector<TipInfo*> tips;
    for (TipInfo* tip : Out()) {
      if (tip->tipType == type) tips.push_back(tip);
    }
    return tips;
  }
  // Frames of `dt` until a tip of `type` comes out or `limit` seconds pass;
  // answers the seconds it took (or -1).
  double RunUntil(TipType type, double limit, double dt = 0.5) {
    const std::size_t before = Out(type).size();
    double t = 0.0;
    while (t < limit) {
      g->Frame(dt);
      t += dt;
      if (Out(type).size() > before) return t;
    }
    return -1.0;
  }
  static TipGiftType Kind(TipInfo* tip) { return dynamic_cast<TipGiftInfo&>(*tip).refTipGift->TipGiftType; }
  static TipGuideInfo& Guide(std::size_t i) { return static_cast<TipGuideInfo&>(*GuideGroup().infoList.at(i)); }
  static TipNewsInfo& News(std::size_t i) { return static_cast<TipNewsInfo&>(*NewsGroup().infoList.at(i)); }
};

TEST_F(TipTest, NothingCountsBeforeTheGateAndTheFirstCashGiftNeeds130Seconds) {
  Boot({.tables = {{"tipguide.txt", kNoGuides}, {"tipnews.txt", kNoNews}}});
  Run(400.0);
  EXPECT_TRUE(Out().empty());
  EXPECT_EQ(GiftGroup().curTime, 0.0f);
  EXPECT_EQ(GiftGroup().curGoldTime, 0.0f);

  FeaturesLimitMgr::Instance().SetFeaturesOpenID(kTipOpen);
  EXPECT_EQ(RunUntil(TipType::Gift, 400.0), 130.0);
  ASSERT_EQ(Out().size(), 1u);
  EXPECT_EQ(Kind(Out()[0]), TipGiftType::Cash);
  EXPECT_EQ(GiftGroup().curShowCount, 1);

  // Nothing of it is kept: the next launch starts the same way.
  Restart();
  EXPECT_EQ(RunUntil(TipType::Gift, 400.0), 130.0);
  EXPECT_EQ(Kind(Out()[0]), TipGiftType::Cash);
}

TEST_F(TipTest, TwoGiftsOutHoldBothTimersAtZeroUntilOneWindowCloses) {
  Boot({.featuresMark = kTipOpen, .tables = {{"tipguide.txt", kNoGuides}, {"tipnews.txt", kNoNews}}});
  ASSERT_EQ(RunUntil(TipType::Gift, 200.0), 130.0);  // the cash gift
  ASSERT_EQ(RunUntil(TipType::Gift, 200.0), 50.0);   // the chest, at 180 s
  EXPECT_EQ(Kind(Out()[1]), TipGiftType::GoldProduct);
  EXPECT_EQ(GiftGroup().curShowCount, 2);

  Run(600.0);
  EXPECT_EQ(Out().size(), 2u);
  EXPECT_EQ(GiftGroup().curTime, 0.0f);
  EXPECT_EQ(GiftGroup().curGoldTime, 0.0f);

  // The chest's button sits at the end of the column; selling it closes its
  // window and hands it back.
  ASSERT_EQ(Panel().ShownButtons().size(), 2u);
  EXPECT_EQ(TipActions::OnTipClick(2, Control::OK), Result::Done);
  EXPECT_EQ(GiftGroup().curShowCount, 1);
  // Both timers start again from 0: the next cash draw is 120 s away.
  EXPECT_EQ(RunUntil(TipType::Gift, 200.0), 120.0);
}

TEST_F(TipTest, EmptyVanOpensNothingAndGoesBackToItsGroup) {
  Boot({.featuresMark = kTipOpen, .tables = {{"tipguide.txt", kNoGuides}, {"tipnews.txt", kNoNews}}});
  GiftGroup().firstGift = false;
  Out();  // listening from here
  // Draws until the van comes out.
  for (int i = 0; i < 50; ++i) {
    GiftGroup().RandomTip();
    TipInfo* last = Out().back();
    if (Kind(last) == TipGiftType::None) break;
    TipActions::OnTipClick(1, Control::Close);  // a cash gift: taken back
  }
  ASSERT_EQ(Kind(Out().back()), TipGiftType::None);
  const std::int32_t out = GiftGroup().curShowCount;
  const std::size_t shown = Panel().ShownButtons().size();
  EXPECT_EQ(TipActions::OnTipClick(static_cast<std::int32_t>(shown), Control::OK), Result::NoWindow);
  EXPECT_EQ(Panel().ShownButtons().size(), shown - 1);
  EXPECT_TRUE(WindowMgr::Instance().OpenList().size() <= 2u);  // the main screen's two windows
  // No window closes to hand it back, so the press does: counted as out for
  // good, two vans would stop every gift and every news item.
  EXPECT_EQ(GiftGroup().curShowCount, out - 1);
}

TEST_F(TipTest, AfterTheFirstGiftHalfTheDrawsFindNoCashGift) {
  Boot(
      {.featuresMark = kTipOpen, .tables = {{"tipgift.txt", Gifts("1\tCash\tA tip.\n")}, {"tipguide.txt", kNoGuides}}});
  TipGift& gifts = GiftGroup();
  gifts.RandomTip();
  ASSERT_EQ(gifts.curShowCount, 1);  // the first is certain
  gifts.ChangeShowCount(-1);
  int cash = 0;
  const int draws = 4000;
  for (int i = 0; i < draws; ++i) {
    gifts.RandomTip();
    if (gifts.curShowCount == 1) {
      ++cash;
      gifts.ChangeShowCount(-1);
    }
  }
  EXPECT_NEAR(static_cast<double>(cash) / draws, 0.5, 0.03);
}

TEST_F(TipTest, GoldUpgradesShortenTheChestWaitDownToEveryFrame) {
  const std::string upgrade =
      "One treasure upgrade.\nIndex\tWorldID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\t"
      "GrindRate\n901\t0\tEpic\tTreasure\tupg_gold\tChests {0}\t10\t0.9\tGoldProduct\t10\t1\n";
  Boot({.featuresMark = kTipOpen,
        .tables = {{"upgrade.txt", upgrade}, {"tipguide.txt", kNoGuides}, {"tipnews.txt", kNoNews}}});
  UpgradeInfo& treasure = *UpgradeMgr::Instance().GetInfo(901);
  treasure.SetLv(1);  // 0.9: the next wait is 180 - 45 s
  ASSERT_EQ(RunUntil(TipType::Gift, 200.0), 130.0);
  ASSERT_EQ(RunUntil(TipType::Gift, 200.0), 50.0);  // the first chest is still due at 180 s
  EXPECT_FLOAT_EQ(GiftGroup().goldTime, 135.0f);

  // 3.6 and more: no wait at all, a chest in every frame while fewer than two
  // gifts are out.
  treasure.SetLv(4);
  TipActions::OnTipClick(1, Control::Close);  // the cash gift goes back
  TipActions::OnTipClick(1, Control::OK);     // the chest is sold
  ASSERT_EQ(GiftGroup().curShowCount, 0);
  GiftGroup().goldTime = 0.0f;
  const std::size_t before = Out().size();
  g->Frame(0.5);
  g->Frame(0.5);
  EXPECT_EQ(Out().size(), before + 2);
  EXPECT_EQ(GiftGroup().curShowCount, 2);
  EXPECT_LE(GiftGroup().goldTime, 0.0f);

  // A frame in which the cash gift fills the second place still brings the
  // chest: three gifts are out.
  TipActions::OnTipClick(1, Control::OK);
  ASSERT_EQ(GiftGroup().curShowCount, 1);
  GiftGroup().curTime = GiftGroup().giftTime;
  GiftGroup().firstGift = true;
  g->Frame(0.5);
  EXPECT_EQ(GiftGroup().curShowCount, 3);
  EXPECT_EQ(Kind(Out()[Out().size() - 2]), TipGiftType::Cash);
  EXPECT_EQ(Kind(Out().back()), TipGiftType::GoldProduct);
}

class TipGiftWindowTest : public TipTest {
 protected:
  void SetUp() override {
    Boot({.featuresMark = kTipOpen, .tables = {{"tipguide.txt", kNoGuides}, {"tipnews.txt", kNoNews}}});
    SetIncome(100.0);
    ASSERT_EQ(RunUntil(TipType::Gift, 200.0), 130.0);
  }
  static TipGiftWindow& Window() { return TipGiftWindow::Instance(); }
  // The reward divided by what one step of the draw is worth.
  static double Steps(double reward, double mul) { return reward / (100.0 * mul); }
};

TEST_F(TipGiftWindowTest, RewardIsDrawnOnOpeningAndTheTakeButtonComesAfterTwoSeconds) {
  auto& flyCoins = watch(SendType::ShowFlyCoin);
  EXPECT_EQ(TipActions::OnTipClick(1, Control::OK), Result::Refused);  // not there yet
  TipGiftWindow& window = Window();
  ASSERT_TRUE(window.HasOpen());
  const double reward = window.reward;
  const double steps = Steps(reward, static_cast<double>(0.3f));
  EXPECT_EQ(steps, std::round(steps));
  EXPECT_GE(steps, 10.0);
  EXPECT_LE(steps, 29.0);
  EXPECT_EQ(window.txtTitle, "RANDOM GIFT");
  EXPECT_EQ(window.imgIcon, "chest_16");
  EXPECT_EQ(window.txtDesc, "A tip for the crew.");
  EXPECT_EQ(window.txtReward, ToolMgr::ACNum(reward));
  EXPECT_EQ(window.txtADReward, ToolMgr::ACNum(reward * 10.0));
  EXPECT_EQ(window.txtADMul, "x10");
  EXPECT_EQ(GiftGroup().curShowCount, 1);  // out until the window closes

  Run(1.5);
  EXPECT_EQ(TipActions::OnTipClick(0, Control::OK), Result::Refused);
  Run(0.5);
  EXPECT_EQ(TipActions::OnTipClick(0, Control::OK), Result::Done);
  EXPECT_EQ(Wallet().Gold(), netfmt::RoundHalfEven(reward));  // the wallet holds whole coins
  EXPECT_FALSE(window.HasOpen());
  EXPECT_EQ(GiftGroup().curShowCount, 0);
  ASSERT_EQ(flyCoins.size(), 1u);
  EXPECT_EQ(ArgEnum<CurrencyType>(flyCoins[0], 0), CurrencyType::Cash);
  EXPECT_EQ(ArgInt(flyCoins[0], 2), 10);
}

TEST_F(TipGiftWindowTest, AdvertisementPaysTenTimesTheNumberShown) {
  AdsNever();
  EXPECT_EQ(TipActions::OnTipClick(1, Control::AD), Result::Refused);
  EXPECT_EQ(MsgTipWindow::LastShown(), "Please wait, AD not ready");
  EXPECT_TRUE(Window().HasOpen());
  EXPECT_EQ(Wallet().Gold(), 0.0);
  EXPECT_EQ(TipActions::OnTipClick(0, Control::Close), Result::Done);
  EXPECT_EQ(Wallet().Gold(), 0.0);  // closing pays nothing
  EXPECT_EQ(GiftGroup().curShowCount, 0);
}

TEST_F(TipGiftWindowTest, WatchedAdvertisementPaysTenTimes) {
  AdsReady();
  EXPECT_EQ(TipActions::OnTipClick(1, Control::AD), Result::Done);
  const double reward = Window().reward;
  Run(1.0, 0.1);
  EXPECT_EQ(Wallet().Gold(), netfmt::RoundHalfEven(reward * 10.0));
  EXPECT_FALSE(Window().HasOpen());
  EXPECT_EQ(GiftGroup().curShowCount, 0);
}

// The reward of an advertisement arrives a moment after the video; a gift
// taken with the plain button meanwhile has been paid already.
TEST_F(TipGiftWindowTest, GiftTakenWhileTheAdvertisementEndsPaysOnce) {
  AdsReady();
  ASSERT_EQ(TipActions::OnTipClick(1, Control::OK), Result::Refused);
  Run(2.0);
  ASSERT_EQ(TipActions::OnTipClick(0, Control::AD), Result::Done);
  const double reward = Window().reward;
  ASSERT_EQ(TipActions::OnTipClick(0, Control::OK), Result::Done);
  Run(1.0, 0.1);
  EXPECT_EQ(Wallet().Gold(), netfmt::RoundHalfEven(reward));
}

TEST_F(TipGiftWindowTest, ChestSellsForThreeTimesTheDraw) {
  ASSERT_EQ(TipActions::OnTipClick(1, Control::Close), Result::Done);
  ASSERT_EQ(RunUntil(TipType::Gift, 100.0), 50.0);
  ASSERT_EQ(Kind(Out().back()), TipGiftType::GoldProduct);
  AdsReady();
  auto& flyCoins = watch(SendType::ShowFlyCoin);
  const std::size_t button = Panel().ShownButtons().size();
  EXPECT_EQ(Panel().ShownButtons().back()->icon, "Upgrade_Treasure");
  EXPECT_EQ(TipActions::OnTipClick(static_cast<std::int32_t>(button), Control::Close), Result::Refused);
  GoldItemWindow& chest = GoldItemWindow::Instance();
  ASSERT_TRUE(chest.HasOpen());
  const double steps = Steps(chest.reward, 3.0);
  EXPECT_EQ(steps, std::round(steps));
  EXPECT_GE(steps, 10.0);
  EXPECT_LE(steps, 29.0);
  EXPECT_EQ(chest.txtTitle, "TREASURE CHEST!");
  EXPECT_EQ(chest.txtDesc, "Great, we got a treasure chest. You can get a lot of money by selling it!");
  EXPECT_EQ(chest.imgIcon, "Upgrade_Treasure");
  EXPECT_EQ(chest.txtCount, ToolMgr::ACNum(chest.reward));
  const int inters = AdManager::Instance().InterstitialAdCount();

  EXPECT_EQ(TipActions::OnTipClick(0, Control::OK), Result::Done);
  EXPECT_EQ(Wallet().Gold(), steps * 300.0);  // 100 a second × 3
  EXPECT_FALSE(chest.HasOpen());
  EXPECT_EQ(GiftGroup().curShowCount, 0);
  ASSERT_EQ(flyCoins.size(), 1u);
  EXPECT_EQ(ArgInt(flyCoins[0], 2), 10);
  EXPECT_EQ(AdManager::Instance().InterstitialAdCount(), inters + 1);
}

TEST_F(TipTest, IconsOfEveryKind) {
  Boot();
  TipInfo& cash = *GiftGroup().infoList.at(0);
  TipInfo& chest = *GiftGroup().infoList.at(2);
  TipInfo& news = *NewsGroup().infoList.at(0);
  TipInfo& guide = *GuideGroup().infoList.at(0);
  struct Case {
    TipInfo* tip;
    bool button;
    std::int32_t factory;
    const char* icon;
  };
  const Case cases[] = {
      {&cash, true, 1, "chest_16"},
      {&cash, false, 1, "chest_16"},
      {&chest, false, 1, "Upgrade_Treasure"},
      {&chest, true, 3, "Upgrade_Treasure"},
      {&chest, false, 0, "chest_16"},
      {&chest, false, 99, "chest_16"},  // no map row
      {&news, true, 1, "iconNews"},
      {&news, false, 1, "iconNews"},
      {&guide, true, 1, "tip!03"},
      {&guide, false, 1, "guide_shop"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.tip->GetIconStr(c.button, c.factory), c.icon) << c.icon << " " << c.factory;
  }
}

TEST_F(TipTest, WindowsRefuseTipsOfAnotherKind) {
  Boot();
  TipInfo* news = NewsGroup().infoList.at(0).get();
  EXPECT_FALSE(TipGiftWindow::OpenWindow(news));
  EXPECT_FALSE(GoldItemWindow::OpenWindow(news, 1));
  EXPECT_EQ(LogCount("tipGiftInfo cant be null"), 2u);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen<TipGiftWindow>());
  EXPECT_FALSE(WindowMgr::Instance().IsOpen<GoldItemWindow>());

  TipGuideWindow::Instance().SetData(news);
  EXPECT_EQ(LogCount("tipGuideInfo cant be null"), 1u);
  WindowMgr::Instance().OpenWindow<TipGuideWindow>();
  EXPECT_EQ(LogCount("TipGuideInfo is null!"), 1u);
  EXPECT_TRUE(TipGuideWindow::Instance().txtDesc.empty());
}

// Guides.

TEST_F(TipTest, GuidesStartOnTheirCoolDownAndFarmRowsGetNoTip) {
  Boot({.featuresMark = kTipOpen});
  ASSERT_EQ(GuideGroup().infoList.size(), 3u);  // Shop, Spin, Upgrade
  for (const auto& info : GuideGroup().infoList) {
    auto& guide = static_cast<TipGuideInfo&>(*info);
    EXPECT_NE(guide.refTipGuide->TipGuideType, TipGuideType::Farm);
    EXPECT_FALSE(guide.canUse);
    EXPECT_EQ(guide.curTime, guide.refTipGuide->Time);
  }
  Run(29.5);
  EXPECT_FALSE(Guide(0).canUse);
  Run(0.5);
  EXPECT_TRUE(Guide(0).canUse);  // Shop: 30 s
  EXPECT_EQ(Guide(0).curTime, 0.0f);
  EXPECT_FALSE(Guide(1).canUse);  // Spin: 60 s
}

TEST_F(TipTest, WhatEachGuideKindNeeds) {
  const std::string guides = Guides(
      "1\tUpgrade\tg\tu\tSigle\t5\n2\tResearch\tg\tr\tSigle\t5\n3\tAchievement\tg\ta\tSigle\t5\n"
      "4\tMission\tg\tm\tSigle\t5\n5\tShop\tg\ts\tSigle\t5\n6\tGoldItem\tg\tgi\tSigle\t5\n7\tSpin\tg\tsp\tSigle\t5\n");
  const std::string upgrade =
      "One epic upgrade.\nIndex\tWorldID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\t"
      "GrindRate\n901\t0\tEpic\tTreasure\tupg_gold\tChests {0}\t10\t0.1\tGoldProduct\t10\t1\n";
  Boot({.tables = {{"tipguide.txt", guides}, {"upgrade.txt", upgrade}}});
  FloorInfo& first = *FactoryMgr::Instance().GetFacotryInfoFromID(1)->GetFloorInfoFromID(1);
  first.SetLevel(25);  // nothing left to buy on floor 1 ...
  first.State = FloorState::Unlock;
  first.RefreshData();
  Wallet().SetGold(0.0);  // ... nor on floor 2
  Wallet().SetDiamond(0.0);
  const bool poor[] = {false, false, true, true, true, true, true};
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(Guide(i).CheckCanUse(), poor[i]) << i;
  Wallet().SetGold(1e30);
  Wallet().SetDiamond(1000.0);
  EXPECT_TRUE(Guide(0).CheckCanUse());
  EXPECT_TRUE(Guide(1).CheckCanUse());
}

TEST_F(TipTest, SingleGuideIsOfferedOnceAndNotTwiceInARow) {
  Boot({.featuresMark = kTipOpen,
        .tables = {{"tipgift.txt", kNoGifts},
                   {"tipnews.txt", kNoNews},
                   {"tipguide.txt", Guides("1\tShop\tguide_shop\tVisit the shop.\tRandom\t10\n")}}});
  ASSERT_EQ(RunUntil(TipType::Guide, 200.0), 120.0);
  EXPECT_EQ(GuideGroup().curShowCount, 1);
  EXPECT_EQ(Panel().ShownButtons().back()->icon, "tip!03");
  // Reading it (the only guide on offer) brings it back at once ...
  EXPECT_EQ(TipActions::OnTipClick(1, Control::Close), Result::Done);
  EXPECT_EQ(Guide(0).ShowCount(), 1);
  EXPECT_TRUE(Guide(0).IsShow());
  EXPECT_EQ(GuideGroup().curShowCount, 0);
  // ... but it was the last guide offered, so it does not come again.
  EXPECT_EQ(RunUntil(TipType::Guide, 1000.0), -1.0);
}

TEST_F(TipTest, GuidesTakeTurnsAndReadingTwiceRetiresThem) {
  Boot({.featuresMark = kTipOpen,
        .tables = {{"tipgift.txt", kNoGifts},
                   {"tipnews.txt", kNoNews},
                   {"tipguide.txt", Guides("1\tShop\tguide_shop\tShop.\tRandom\t10\n"
                                           "3\tSpin\tguide_spin\tSpin.\tRandom\t10\n")}}});
  std::vector<TipInfo*> offered;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    ASSERT_GE(RunUntil(TipType::Guide, 130.0), 0.0);
    offered.push_back(Out(TipType::Guide).back());
    ASSERT_EQ(TipActions::OnTipClick(1, Control::Close), Result::Done);
  }
  // Never the same one twice in a row.
  for (std::size_t i = 1; i < offered.size(); ++i) EXPECT_NE(offered[i], offered[i - 1]);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(Guide(i).ShowCount(), 2);
    EXPECT_FALSE(Guide(i).IsShow());
    EXPECT_EQ(LocalSave::GetInt(SaveKeys::TipGuide(Guide(i).refTipGuide->Index)), 2);
    EXPECT_FALSE(LocalSave::GetBool(SaveKeys::ShowTipGuide(Guide(i).refTipGuide->Index), true));
  }
  // Read twice each: never again, in this run or the next.
  EXPECT_EQ(RunUntil(TipType::Guide, 600.0), -1.0);
  Restart();
  EXPECT_EQ(RunUntil(TipType::Guide, 600.0), -1.0);
}

TEST_F(TipTest, GuideWithoutCoolDownWaitsForAReset) {
  const std::string guides = Guides("1\tShop\tguide_shop\tShop.\tRandom\t0\n3\tSpin\tguide_spin\tSpin.\tRandom\t10\n");
  Boot({.featuresMark = kTipOpen,
        .tables = {{"tipgift.txt", kNoGifts}, {"tipnews.txt", kNoNews}, {"tipguide.txt", guides}}});
  ASSERT_EQ(RunUntil(TipType::Guide, 200.0), 120.0);
  EXPECT_EQ(Out(TipType::Guide).back(), &Guide(1));
  EXPECT_EQ(TipActions::OnTipClick(1, Control::Close), Result::Done);
  EXPECT_EQ(RunUntil(TipType::Guide, 600.0), -1.0);  // the Shop guide never cools down

  // A save in which the Shop guide was read once: reading the Spin guide
  // leaves none on offer, which brings both back, and now the Shop guide
  // is usable.
  LocalSave::SetInt(SaveKeys::TipGuide(1), 1);
  LocalSave::SetBool(SaveKeys::ShowTipGuide(1), false);
  LocalSave::SetInt(SaveKeys::TipGuide(3), 0);
  LocalSave::SetBool(SaveKeys::ShowTipGuide(3), true);
  Restart();
  ASSERT_EQ(RunUntil(TipType::Guide, 200.0), 120.0);
  EXPECT_EQ(Out(TipType::Guide).back(), &Guide(1));
  EXPECT_EQ(TipActions::OnTipClick(1, Control::Close), Result::Done);
  EXPECT_TRUE(Guide(0).IsShow());
  EXPECT_TRUE(Guide(0).canUse);
  ASSERT_EQ(RunUntil(TipType::Guide, 200.0), 120.0);
  EXPECT_EQ(Out(TipType::Guide).back(), &Guide(0));
}

TEST_F(TipTest, GuideOkOpensTheScreenItPointsAt) {
  const std::string guides = Guides(
      "1\tShop\ti\tShop.\tRandom\t1\n2\tResearch\ti\tResearch.\tRandom\t1\n"
      "3\tSpin\ti\tSpin.\tRandom\t1\n4\tMission\ti\tMissions.\tRandom\t1\n");
  const std::string upgrade =
      "One epic upgrade.\nIndex\tWorldID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\t"
      "GrindRate\n901\t0\tEpic\tTreasure\tupg_gold\tChests {0}\t10\t0.1\tGoldProduct\t10\t1\n";
  struct Case {
    std::size_t guide;
    const char* opens;  // or null
  };
  const Case cases[] = {
      {0, ShopWindow::kWindowName}, {1, UpgradeWindow::kWindowName}, {2, SpinWindow::kWindowName}, {3, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.guide);
    test::TempDir fresh;
    BootIn(fresh.Path(), {.featuresMark = kTipOpen,
                          .tables = {{"tipgift.txt", kNoGifts}, {"tipguide.txt", guides}, {"upgrade.txt", upgrade}}});
    Wallet().SetDiamond(1000.0);  // the research guide needs an affordable upgrade
    Run(2.0);
    // Only the guide of this case is usable.
    for (std::size_t i = 0; i < 4; ++i) Guide(i).canUse = i == c.guide;
    Out();  // listening from here
    GuideGroup().RandomTip();
    ASSERT_EQ(Out(TipType::Guide).size(), 1u);
    EXPECT_EQ(TipActions::OnTipClick(1, Control::OK), Result::Done);
    const std::vector<std::string> open = WindowMgr::Instance().OpenList();
    EXPECT_EQ(std::find(open.begin(), open.end(), TipGuideWindow::kWindowName), open.end());
    if (c.opens) {
      EXPECT_EQ(open.back(), c.opens);
    } else {
      EXPECT_EQ(open.size(), 2u);
    }
    EXPECT_EQ(Guide(c.guide).curTime, Guide(c.guide).refTipGuide->Time);  // cooling down again
    EXPECT_EQ(GuideGroup().curShowCount, 0);
    g.reset();
  }
}

// News.

TEST_F(TipTest, NewsWaitsWhileAGiftIsOutAndItsTimerStandsStill) {
  Boot({.featuresMark = kTipOpen,
        .tables = {{"tipgift.txt", Gifts("3\tGoldProduct\tShiny.\n")}, {"tipguide.txt", kNoGuides}}});
  // The chest and the news are both due at 180 s; the chest goes first.
  ASSERT_EQ(RunUntil(TipType::Gift, 200.0), 180.0);
  EXPECT_TRUE(Out(TipType::News).empty());
  EXPECT_FALSE(Tips().CanShowNews());
  const float waited = NewsGroup().curTime;
  EXPECT_EQ(waited, 179.5f);
  Run(1000.0);
  EXPECT_TRUE(Out(TipType::News).empty());
  EXPECT_EQ(NewsGroup().curTime, waited);

  // While one chest is out the chest timer runs on: a second one is out by now.
  ASSERT_EQ(GiftGroup().curShowCount, 2);
  EXPECT_EQ(TipActions::OnTipClick(1, Control::OK), Result::Done);  // sold
  EXPECT_EQ(RunUntil(TipType::News, 10.0), -1.0);
  EXPECT_EQ(NewsGroup().curTime, waited);
  EXPECT_EQ(TipActions::OnTipClick(1, Control::OK), Result::Done);
  EXPECT_EQ(RunUntil(TipType::News, 10.0), 0.5);
  EXPECT_EQ(NewsGroup().curShowCount, 1);
  // One news item at a time.
  EXPECT_EQ(RunUntil(TipType::News, 400.0), -1.0);
}

TEST_F(TipTest, EachNewsItemIsReadAtMostTwiceInTheLifeOfASave) {
  Boot({.featuresMark = kTipOpen, .tables = {{"tipgift.txt", kNoGifts}, {"tipguide.txt", kNoGuides}}});
  std::vector<TipInfo*> read;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(RunUntil(TipType::News, 200.0), 180.0);
    read.push_back(Out(TipType::News).back());
    EXPECT_EQ(Panel().ShownButtons().back()->icon, "iconNews");
    ASSERT_EQ(TipActions::OnTipClick(1, Control::OK), Result::Done);
    EXPECT_EQ(NewsGroup().curShowCount, 0);
  }
  // Three different stories; reading the last one brought all three back.
  EXPECT_NE(read[0], read[1]);
  EXPECT_NE(read[1], read[2]);
  EXPECT_NE(read[0], read[2]);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(News(i).ShowCount(), 1);
    EXPECT_TRUE(News(i).IsShow());
  }
  EXPECT_EQ(LocalSave::GetInt(SaveKeys::TipNews(3)), 1);  // keys carry the row's Index

  // A second reading of one, then a restart: that one is retired, the other
  // two come back.
  ASSERT_EQ(RunUntil(TipType::News, 200.0), 180.0);
  auto* twice = static_cast<TipNewsInfo*>(Out(TipType::News).back());
  ASSERT_EQ(TipActions::OnTipClick(1, Control::Close), Result::Done);
  EXPECT_EQ(twice->ShowCount(), 2);
  const std::int32_t retired = twice->refTipNews->Index;
  Restart();
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(RunUntil(TipType::News, 200.0), 180.0);
    EXPECT_NE(static_cast<TipNewsInfo*>(Out(TipType::News).back())->refTipNews->Index, retired);
    ASSERT_EQ(TipActions::OnTipClick(1, Control::OK), Result::Done);
  }
  // Read twice each: nothing is left to bring back.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(News(i).ShowCount(), 2);
    EXPECT_FALSE(News(i).IsShow());
  }
  EXPECT_EQ(RunUntil(TipType::News, 1000.0), -1.0);
  EXPECT_FALSE(LocalSave::GetBool(SaveKeys::ShowTipNews(8), true));
}

TEST_F(TipTest, NewsWindowShowsTheStory) {
  Boot({.featuresMark = kTipOpen, .tables = {{"tipgift.txt", kNoGifts}, {"tipguide.txt", kNoGuides}}});
  ASSERT_EQ(RunUntil(TipType::News, 200.0), 180.0);
  auto* news = static_cast<TipNewsInfo*>(Out(TipType::News).back());
  EXPECT_EQ(TipActions::OnTipClick(1, Control::AD), Result::Refused);  // no such button
  TipNewsWindow& window = TipNewsWindow::Instance();
  ASSERT_TRUE(window.HasOpen());
  EXPECT_EQ(window.txtTitle, news->refTipNews->Title);
  EXPECT_EQ(window.txtDesc, news->refTipNews->Desc);
  // The column is behind the window.
  EXPECT_EQ(TipActions::OnTipClick(1, Control::OK), Result::Covered);
  EXPECT_EQ(TipActions::OnTipClick(0, Control::Close), Result::Done);
  EXPECT_EQ(TipActions::OnTipClick(0, Control::Close), Result::NoWindow);
  EXPECT_EQ(TipActions::OnTipClick(1, Control::OK), Result::NoSuchButton);
}

// The column.

TEST_F(TipTest, ColumnReusesButtonsAndGrowsWithThem) {
  Boot({.tables = {{"tipguide.txt", kNoGuides}, {"tipnews.txt", kNoNews}}});
  TipPanelProxy& panel = Panel();
  const float row = panel.cellHeight + panel.spacing;
  EXPECT_EQ(panel.activeCount, 0);
  TipInfo* cash = GiftGroup().infoList.at(0).get();
  TipInfo* van = GiftGroup().infoList.at(1).get();
  TipInfo* chest = GiftGroup().infoList.at(2).get();
  auto show = [](TipInfo* tip) { Send::SendMsg(SendType::ShowTip, MakeArgs(tip)); };

  show(cash);
  show(chest);
  EXPECT_EQ(panel.viewList.size(), 2u);
  EXPECT_EQ(panel.height, 2 * row);
  EXPECT_EQ(panel.ShownButtons()[1]->tip, chest);

  EXPECT_EQ(TipActions::OnTipClick(1, Control::Close), Result::Done);  // the cash gift
  EXPECT_EQ(panel.height, row);
  show(van);  // takes the hidden button and goes to the bottom
  EXPECT_EQ(panel.viewList.size(), 2u);
  ASSERT_EQ(panel.ShownButtons().size(), 2u);
  EXPECT_EQ(panel.ShownButtons()[0]->tip, chest);
  EXPECT_EQ(panel.ShownButtons()[1]->tip, van);
  show(cash);  // every button shows: a new one
  EXPECT_EQ(panel.viewList.size(), 3u);
  EXPECT_EQ(panel.height, 3 * row);
  EXPECT_EQ(panel.ShownButtons()[2]->tip, cash);

  // While the top panel is closed no button is made.
  panel.ClearData();
  show(cash);
  EXPECT_EQ(panel.ShownButtons().size(), 3u);
}

}  // namespace
}  // namespace game::extras_test
