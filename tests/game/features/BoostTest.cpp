// Boosts and time warps: wall-clock timers that add up, survive a restart and
// tell the offline earnings what was left; the stock of boosts; the shop's
// grants; and the flying bonus from its cadence to the reward its window pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/economy/CurrencyMgr.h"
#include "game/features/BoostActions.h"
#include "game/features/BoostMgr.h"
#include "game/features/FeaturesLimitMgr.h"
#include "game/features/FlyRewardProxy.h"
#include "game/features/FlyRewardWindow.h"
#include "game/services/AdManager.h"
#include "game/services/AdNetwork.h"
#include "game/services/AdsHandler.h"
#include "game/services/SDKBundle.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace game::econ_test {
namespace {

// Offers of the fixture's boost table.
constexpr std::int32_t kX2 = 1;  // 300 s
constexpr std::int32_t kX4 = 2;  // 100 s
constexpr std::int32_t kX5 = 3;  // 60 s
constexpr const char* kFixture = "../progression-upgrade";

// The helpers ask for the managers on each call and keep no references, because many tests
// relaunch the game halfway. A test that holds a timer or a stock has to fetch it again after a
// relaunch.
class BoostTest : public EconomyTest {
 protected:
  void SetUp() override { Boot(kFixture); }

  static BoostMgr& Boosts() { return BoostMgr::Instance(); }
  // A kind that gives no answer reads as -1, which keeps it apart from a known boost with 0
  // seconds left.
  static std::int64_t Left(const char* kind) { return BoostActions::BoostLeft(kind).value_or(-1); }
  // Rounds to the nearest second instead of cutting off, so a clock a hair below a whole second
  // after many frame steps still compares equal to the saved stamps.
  static std::int64_t Now() { return static_cast<std::int64_t>(std::llround(Game::Current().Clock().WallSeconds())); }
  static CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }
  // The network is put in place before Init, and a second and a half of frames gives it time to
  // have a video ready. The closing ASSERT leaves only this helper, not the test that called it.
  void AdsReady() {
    AdsHandler::UseNetwork(std::make_unique<LocalAdNetwork>(*LocalAdOptions::ForMode("ready")));
    AdManager::Instance().Init();
    Frames(3, 0.5);
    ASSERT_TRUE(AdManager::Instance().IsRewardADReady());
  }
  // A new flying bonus, drawn now.
  static std::string Draw() {
    // This is the same message the one-minute cadence sends, so a draw skips the wait but not the
    // handling. The result is the kind now out, or "none".
    Send::SendMsg(SendType::ShowFlyReward);
    return BoostActions::FlyOut();
  }
};

TEST_F(BoostTest, NothingRunsInANewGame) {
  EXPECT_EQ(Boosts().GetTotalMul(), 1.0f);
  EXPECT_EQ(Boosts().GetBoostMulDes(), "");
  EXPECT_TRUE(Boosts().GetUseTimeDic().empty());
  // There is a timer for every kind, bought or not, and also for kinds that no offer sells, such
  // as Boost_x1000 below.
  ASSERT_EQ(Boosts().timerList.size(), 9u);
  // A kind without an offer multiplies by 1 and has no icon.
  const BoostTimer* x1000 = Boosts().GetTimer(BoostType::Boost_x1000);
  ASSERT_NE(x1000, nullptr);
  EXPECT_EQ(x1000->multiple, 1.0f);
  EXPECT_EQ(x1000->iconStr, "");
  EXPECT_EQ(Boosts().GetTimer(BoostType::Boost_x4)->iconStr, "boost_x4");
  // A name that is no kind at all gives no value, as distinct from 0 seconds.
  EXPECT_EQ(BoostActions::BoostLeft("Boost_x3"), std::nullopt);
}

TEST_F(BoostTest, BuyingARunningBoostExtendsItWithoutCountingItTwice) {
  auto& changes = watch(SendType::TotalBoostMulChange);
  const std::int64_t start = Now();
  ASSERT_TRUE(Boosts().AddBoost(kX2, true, true));
  Frames(10, 1.0);
  ASSERT_TRUE(Boosts().AddBoost(kX2, true, true));
  // The second purchase is added to the running end, not to the present moment: start + 300 + 300.
  // Ten of those 600 seconds have passed, which leaves 590.
  EXPECT_EQ(Boosts().GetTimer(BoostType::Boost_x2)->TotalTime(), start + 600);
  EXPECT_EQ(Left("Boost_x2"), 590);
  EXPECT_EQ(Boosts().GetTotalMul(), 2.0f);
  // The message tells of a changed multiple, and extending the boost leaves it at 2, so only the
  // first purchase sends one.
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_EQ(Boosts().GetInfo(kX2)->BoostBackpack(), 0);  // both were used at once
}

TEST_F(BoostTest, RunningKindsAddUpAndTheShorterEndsWithinASecond) {
  auto& counts = watch(SendType::BoostTime);
  Boosts().AddBoost(kX2, true, true);
  Boosts().AddBoost(kX4, true, true);
  // Multiples are added, not multiplied: 2 + 4 gives 6, where a product would give 8.
  EXPECT_EQ(Boosts().GetTotalMul(), 6.0f);
  EXPECT_EQ(Boosts().GetBoostMulDes(), "x6");
  FactoryInfo& factory = Factory(1);
  factory.SetCoin(0.0);
  // The total multiple is applied as coins are added, so 10 coins become 60 here and 20 once only
  // the x2 boost is left.
  factory.AddCoin(10.0);
  EXPECT_EQ(factory.Coin(), 60.0);

  // Quarter-second frames let the test stop just short of the end at 100 s; the five frames after
  // it reach 101 s.
  Frames(399, 0.25);  // 99.75 s: the x4 boost still has a moment left
  EXPECT_EQ(Boosts().GetTotalMul(), 6.0f);
  Frames(5, 0.25);  // its end was reached at 100 s; a count follows within the second
  EXPECT_EQ(Boosts().GetTotalMul(), 2.0f);
  EXPECT_EQ(Boosts().GetBoostMulDes(), "x2");
  // Its last count says so: no time left, and which multiple it was.
  const auto last = std::find_if(counts.rbegin(), counts.rend(), [](const MsgArgs& a) {
    return ArgEnum<BoostType>(a, 0) == BoostType::Boost_x4;
  });
  ASSERT_NE(last, counts.rend());
  // The count may come up to a second after the end, so the time left is checked as at most 0
  // rather than exactly 0.
  EXPECT_LE(ArgLong(*last, 1), 0);
  EXPECT_EQ(ArgFloat(*last, 2), 4.0f);
  factory.SetCoin(0.0);
  factory.AddCoin(10.0);
  EXPECT_EQ(factory.Coin(), 20.0);
}

TEST_F(BoostTest, TimersKeepRunningWhileTheGameIsClosed) {
  struct Case {
    const char* what;
    std::int32_t offer;
    double away;
    const char* kind;
    float mul;
    std::int64_t left;
  };
  const Case cases[] = {
      {"still running at the next start", kX2, 100.0, "Boost_x2", 2.0f, 200},
      {"over while the game was closed", kX5, 120.0, "Boost_x5", 1.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own save directory, so the boost bought in one cannot still be running in
    // the next.
    test::TempDir fresh;
    BootIn(fresh.Path(), kFixture);
    Boosts().AddBoost(c.offer, true, true);
    g->Quit();
    // The clock moves while no frames run, so only the saved end moment can tell what is left: 300
    // - 100 = 200 s for x2, while 60 - 120 is below zero and reads as 0.
    clock->MoveWall(c.away);
    Kill();  // the quit handlers ran already
    EXPECT_EQ(Boosts().GetTotalMul(), c.mul);
    EXPECT_EQ(Left(c.kind), c.left);
    // The game outlives the loop body but the directory does not, so the game is let go before its
    // save directory is removed.
    g.reset();
  }
}

TEST_F(BoostTest, SavedEndMomentsAnywhereInTheRange) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr double kBefore1970 = -1.0e9;
  struct Case {
    const char* what;
    double wall;
    std::int64_t total;  // the saved end moment of Boost_x2, 0: never bought
    std::int64_t last;   // its saved stamp
    float mul;
    std::int64_t left;  // seconds left, from the wall clock
  };
  // Before 1970 the present is negative, so a saved end of 0 lies in the future and a plain
  // comparison would take a boost never bought for a running one. A negative end is still a real
  // purchase: -999999900 is 100 s after -1000000000.
  const Case cases[] = {
      {"never bought, on a clock before 1970", kBefore1970, 0, 0, 1.0f, 0},
      {"bought, on a clock before 1970", kBefore1970, -999999900, -1000000000, 2.0f, 100},
      {"an end at the end of time", 1767225600.0, kMax, kMin, 2.0f, kMax - 1767225600},
      {"an end at the start of time", 1767225600.0, kMin, kMax, 1.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The saved values are replaced under the running game and then read by the relaunch. A kill
    // is used because it saves nothing that could overwrite them.
    LocalSave::SetInt64(SaveKeys::BoostTotalTime("Boost_x2"), c.total);
    LocalSave::SetInt64(SaveKeys::BoostLastTime("Boost_x2"), c.last);
    clock->SetWall(c.wall);
    Kill();
    const BoostTimer& x2 = *Boosts().GetTimer(BoostType::Boost_x2);
    EXPECT_EQ(Boosts().GetTotalMul(), c.mul);
    EXPECT_EQ(x2.SecondsLeft(), c.left);
    // The start paid the boost left at the stamp and stamped it again.
    EXPECT_EQ(x2.GetChange(), c.left);
  }

  // What the offline earnings read from two stamps far apart.
  BoostTimer& x2 = *Boosts().GetTimer(BoostType::Boost_x2);
  x2.SetTotalTime(kMax);
  x2.SetLastTime(kMin);
  // The span from the smallest to the largest value does not fit in 64 bits, so it is held at the
  // largest instead of wrapping round to a negative number. With the two swapped the result is 0,
  // and the multiple drops out of the dictionary.
  EXPECT_EQ(x2.GetChange(), kMax);
  EXPECT_EQ(Boosts().GetUseTimeDic(), (BoostMgr::UseTimeDic{{2.0f, kMax}}));
  x2.SetTotalTime(kMin);
  x2.SetLastTime(kMax);
  EXPECT_EQ(x2.GetChange(), 0);
  EXPECT_TRUE(Boosts().GetUseTimeDic().empty());
}

TEST_F(BoostTest, ABoostBoughtOnAClockBefore1970RunsForItsTime) {
  clock->SetWall(-1.0e9);
  Kill();
  ASSERT_EQ(Boosts().GetTotalMul(), 1.0f);
  Boosts().AddBoost(kX2, true, true);
  // The end moment here is -999999700: still negative, yet it has to count as bought and running.
  EXPECT_EQ(Left("Boost_x2"), 300);
  Frames(301, 1.0);
  EXPECT_EQ(Boosts().GetTotalMul(), 1.0f);
}

TEST_F(BoostTest, OfflineEarningsCreditTheBoostLeftAtTheLastSave) {
  OpenAt(1, 1);  // 5 coins a second
  ASSERT_EQ(Factories().FactorysPerSecondIncome, 5.0);
  Boosts().AddBoost(kX2, true, true);  // 300 s
  Boosts().AddBoost(kX4, true, true);  // 100 s
  Frames(50, 1.0);
  g->Quit();  // saved with 250 s and 50 s left
  // Read from the store after the quit, so the sum below starts from exactly what the relaunch
  // will load.
  const double coinsAtQuit = LocalSave::GetDouble(SaveKeys::FactoryCoin(1));
  clock->MoveWall(1000.0);
  Kill();

  // Both ended while the game was closed, but the save still knew what was
  // left: 300 s are counted, 50 s at 2 + 4, then 250 s at 2, a tenth of it
  // credited.
  EXPECT_EQ(Boosts().GetTotalMul(), 1.0f);
  // That is 1500 coins for the 50 s at 6 and 2500 for the 250 s at 2; a tenth of the 4000 is 400.
  const double credited = (6.0 * 5.0 * 50.0 + 2.0 * 5.0 * 250.0) * 0.1;
  // The start's first frame also ran the floor's first cycle, which pays at once.
  EXPECT_NEAR(Factory(1).Coin() - Floor(1).gain, coinsAtQuit + credited, 0.5);

  // That boost is paid: the start stamped the timers again, and the next
  // absence (a kill saves nothing) is credited at the plain rate.
  EXPECT_TRUE(Boosts().GetUseTimeDic().empty());
  // Coins earned since the last save are lost in the kill, so the expected sum starts from the
  // stored amount and not from the coins in memory.
  const double savedAtKill = LocalSave::GetDouble(SaveKeys::FactoryCoin(1));
  clock->MoveWall(1000.0);
  Kill();
  // Of the 1000 s away again only 300 count, now without a boost: 5 × 300 × 0.1 = 150 coins.
  const double plain = 5.0 * 300.0 * 0.1;
  EXPECT_NEAR(Factory(1).Coin() - Floor(1).gain, savedAtKill + plain, 0.5);
}

TEST_F(BoostTest, TheSaveStampsEveryTimerAndOnlyLiveOnesAreCredited) {
  Boosts().AddBoost(kX5, true, true);  // 60 s
  Frames(10, 1.0);
  Send::SendMsg(SendType::SaveGame);
  // Timers never bought are stamped as well, and the stamp must agree in memory and in the store.
  for (const auto& timer : Boosts().timerList) {
    SCOPED_TRACE(EnumName(timer->type));
    EXPECT_EQ(timer->LastTime(), Now());
    EXPECT_EQ(LocalSave::GetInt64(SaveKeys::BoostLastTime(EnumName(timer->type))), Now());
  }
  // The dictionary maps a multiple to its seconds left at the stamp: 60 - 10 = 50 at x5.
  EXPECT_EQ(Boosts().GetUseTimeDic(), (BoostMgr::UseTimeDic{{5.0f, 50}}));
  EXPECT_EQ(Boosts().GetTimer(BoostType::Boost_x5)->GetChange(), 50);
  // Sixty more seconds put the next stamp 10 s past the end. The time left is then 0, not -10, and
  // the boost is no longer listed.
  Frames(60, 1.0);
  Send::SendMsg(SendType::SaveGame);
  EXPECT_TRUE(Boosts().GetUseTimeDic().empty());
  EXPECT_EQ(Boosts().GetTimer(BoostType::Boost_x5)->GetChange(), 0);
}

TEST_F(BoostTest, TheStockIsSavedAndUsingMoreThanHeldIsRefused) {
  auto& changes = watch(SendType::BoostBackpackChange);
  EXPECT_FALSE(Boosts().AddBoost(42, true, true));
  EXPECT_TRUE(changes.empty());

  BoostInfo* info = Boosts().GetInfo(kX4);
  ASSERT_NE(info, nullptr);
  // This puts the boost into the stock without starting it, and the new count is in the store at
  // once, with no save point in between.
  info->Add(false);
  EXPECT_EQ(info->BoostBackpack(), 1);
  EXPECT_EQ(LocalSave::GetInt(SaveKeys::BoostBackpack(kX4)), 1);
  EXPECT_EQ(changes.size(), 1u);

  // With one held, asking for two uses none: the request is refused as a whole and logged, the
  // stock stays at 1 and no timer starts.
  info->Use(2);
  EXPECT_EQ(g->Log().Count("Not much boost_2"), 1u);
  EXPECT_EQ(info->BoostBackpack(), 1);
  EXPECT_EQ(Boosts().GetTotalMul(), 1.0f);

  Restart();
  // The relaunch makes the managers anew, so the stock is fetched again before the old pointer
  // could be used.
  info = Boosts().GetInfo(kX4);
  EXPECT_EQ(info->BoostBackpack(), 1);
  info->Use(1);
  EXPECT_EQ(info->BoostBackpack(), 0);
  EXPECT_EQ(Boosts().GetTotalMul(), 4.0f);
  EXPECT_EQ(Left("Boost_x4"), 100);
}

TEST_F(BoostTest, ShopGrantsPayAndSayWhatWasGot) {
  OpenAt(2, 1);  // 50 coins a second
  Wallet().SetGold(0.0);
  // A time warp pays the income of the given seconds at the present rate: 50 × 3600 = 180000,
  // which the tip shortens to 180K.
  EXPECT_EQ(BoostActions::OnTimeWarp(3600), 180000.0);
  EXPECT_EQ(Wallet().Gold(), 180000.0);
  EXPECT_EQ(MsgTipWindow::LastShown(), "Get 180K Cash!");

  EXPECT_TRUE(BoostActions::OnBoostOffer(kX4, "1-Hour Income"));
  EXPECT_EQ(MsgTipWindow::LastShown(), "Get 1-Hour Income Boost!");
  EXPECT_EQ(Boosts().GetTotalMul(), 4.0f);
  // An unknown offer is refused without a tip, so the last one shown is still that of the purchase
  // before.
  EXPECT_FALSE(BoostActions::OnBoostOffer(42, "Nothing"));
  EXPECT_EQ(MsgTipWindow::LastShown(), "Get 1-Hour Income Boost!");
}

TEST_F(BoostTest, TheFlyingBonusComesEveryMinuteOnceItsFeatureIsOpen) {
  auto& shows = watch(SendType::ShowFlyReward);
  auto& hides = watch(SendType::HideFlyReward);
  OpenAt(1, 1);
  // More than two full minutes go by, so the silence comes from the closed feature and not from a
  // cadence that has yet to fall due.
  Frames(130, 1.0);
  EXPECT_TRUE(shows.empty());  // the feature is still closed

  FeaturesLimitMgr::Instance().OpenFeatures(FeaturesType::FlyReward);
  // The minute counts from the opening of the feature; the 130 s before it earn nothing towards
  // it.
  Frames(59, 1.0);
  EXPECT_TRUE(shows.empty());
  Frames(1, 1.0);
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_NE(BoostActions::FlyOut(), "none");

  Frames(29, 1.0);  // flying about, and no second one meanwhile
  EXPECT_TRUE(hides.empty());
  EXPECT_NE(BoostActions::FlyOut(), "none");
  Frames(1, 1.0);  // 30 s out: it flies away
  EXPECT_EQ(hides.size(), 1u);
  EXPECT_EQ(BoostActions::FlyOut(), "none");
  EXPECT_FALSE(Boosts().IsShowFly);

  // The next minute starts when the bonus flies away, not when it appeared: nothing after 58 s,
  // the second one by 60 s, which is about 90 s after the first.
  Frames(58, 1.0);
  EXPECT_EQ(shows.size(), 1u);
  Frames(2, 1.0);
  EXPECT_EQ(shows.size(), 2u);
}

TEST_F(BoostTest, ABonusFallingDueWithoutIncomeDoesNotStopTheNextOnes) {
  auto& shows = watch(SendType::ShowFlyReward);
  auto& hides = watch(SendType::HideFlyReward);
  FeaturesLimitMgr::Instance().OpenFeatures(FeaturesType::FlyReward);
  // No factory floor is open, so there is no income to base a bonus on. The show message still
  // goes out, and the hide message follows at once.
  Frames(60, 1.0);
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(hides.size(), 1u);  // nothing to offer: handed straight back
  EXPECT_EQ(BoostActions::FlyOut(), "none");
  // This flag has to be cleared even when nothing was offered, since a bonus still marked as
  // flying would hold back the following ones.
  EXPECT_FALSE(Boosts().IsShowFly);
  OpenAt(1, 1);
  Frames(61, 1.0);
  EXPECT_EQ(shows.size(), 2u);
  EXPECT_NE(BoostActions::FlyOut(), "none");
}

TEST_F(BoostTest, ARunningBonusIsNeverOfferedAgain) {
  OpenAt(1, 1);
  struct Case {
    const char* what;
    bool boost;
    bool autoCollect;
    std::set<std::string> kinds;
  };
  const Case cases[] = {
      {"nothing running", false, false, {"Coin", "Boost", "AutoCollect"}},
      {"speed boost running", true, false, {"Coin", "AutoCollect"}},
      {"automatic collection running", false, true, {"Coin", "Boost"}},
      {"both running", true, true, {"Coin"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The two flags are set directly, standing for a bonus already running, so no window or video
    // is needed to reach each combination.
    Factories().BoostOpen = c.boost;
    Factories().AutoCollect = c.autoCollect;
    std::set<std::string> seen;
    // The kind is drawn at random and the set seen must equal the expected one, so there are
    // enough draws for every allowed kind to turn up, not just for a forbidden one to show itself.
    for (int i = 0; i < 60; ++i) {
      const std::string kind = Draw();
      seen.insert(kind);
      const double reward = FlyRewardProxy::Instance().Reward();
      // Only coins carry an amount, 300 s of income: 5 × 300 = 1500. The other two kinds report 0.
      EXPECT_EQ(reward, kind == "Coin" ? 5.0 * 300.0 : 0.0);
    }
    EXPECT_EQ(seen, c.kinds);
  }
}

TEST_F(BoostTest, TappingOpensTheBonusWindow) {
  OpenAt(1, 1);
  auto& hides = watch(SendType::HideFlyReward);
  EXPECT_FALSE(BoostActions::OnFlyClick());  // nothing out
  // With both other kinds running, coins are the only one left to draw, which makes the result
  // certain.
  Factories().BoostOpen = true;
  Factories().AutoCollect = true;
  ASSERT_EQ(Draw(), "Coin");
  EXPECT_EQ(FlyRewardProxy::Instance().ModelName(), "Bonus_3");
  ASSERT_TRUE(BoostActions::OnFlyClick());
  Factories().BoostOpen = false;
  Factories().AutoCollect = false;  // it would pay the factories' coins in
  EXPECT_EQ(BoostActions::FlyOut(), "none");
  EXPECT_EQ(hides.size(), 1u);
  FlyRewardWindow& window = WindowMgr::Instance().GetWindow<FlyRewardWindow>();
  ASSERT_TRUE(window.HasOpen());
  EXPECT_EQ(window.title, "Free Cash");
  EXPECT_EQ(window.rewardText, "1.5K");
  EXPECT_EQ(window.icon, "coin_34");
  EXPECT_TRUE(window.rewardTextShown);
  EXPECT_TRUE(window.collectShown);
  EXPECT_FALSE(window.descShown);

  // A network without ads makes the reward button refuse with a tip; the window stays open until
  // it is closed by hand.
  AdsHandler::UseNetwork(std::make_unique<NullAdNetwork>());
  AdManager::Instance().Init();
  const double gold = Wallet().Gold();
  EXPECT_FALSE(BoostActions::OnFlyRewardClick());
  EXPECT_EQ(MsgTipWindow::LastShown(), "Please wait, AD not ready");
  EXPECT_TRUE(BoostActions::OnFlyCloseClick());
  EXPECT_FALSE(window.HasOpen());
  // Five seconds of frames leave time for a late reward to arrive, so the unchanged gold shows
  // that none was on its way.
  Frames(10, 0.5);
  EXPECT_EQ(Wallet().Gold(), gold);  // closing grants nothing
}

TEST_F(BoostTest, TheWindowsButtonGrantsItsRewardForAVideo) {
  struct Case {
    const char* what;
    bool boostRunning;
    bool collectRunning;
    const char* kind;
    const char* title;
    const char* desc;
    const char* icon;
    const char* model;
  };
  const Case cases[] = {
      {"coins", true, true, "Coin", "Free Cash", "", "coin_34", "Bonus_3"},
      {"speed boost", false, true, "Boost", "Boost", "SPEED UP YOUR PRODUCTION FOR 5 MIN!", "energy", "Bonus_2"},
      {"automatic collection", true, false, "AutoCollect", "Auto Collect",
       "AUTO COLLECT IN ALL FACTORIES FOR 10 MIN!", "Bonus_5B", "Bonus_1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir fresh;
    BootIn(fresh.Path(), kFixture);
    AdsReady();
    OpenAt(1, 1);
    Factories().BoostOpen = c.boostRunning;
    Factories().AutoCollect = c.collectRunning;
    std::string kind;
    // Draws are repeated until the wanted kind comes up, at most 50 times; the assert after the
    // loop catches a run that never met it.
    for (int i = 0; i < 50 && kind != c.kind; ++i) kind = Draw();
    ASSERT_EQ(kind, c.kind);
    EXPECT_EQ(FlyRewardProxy::Instance().ModelName(), c.model);
    ASSERT_TRUE(BoostActions::OnFlyClick());
    FlyRewardWindow& window = WindowMgr::Instance().GetWindow<FlyRewardWindow>();
    EXPECT_EQ(window.title, c.title);
    EXPECT_EQ(window.desc, c.desc);
    EXPECT_EQ(window.icon, c.icon);

    // The bonus asked for is the one not running yet.
    Factories().BoostOpen = false;
    Factories().AutoCollect = false;
    Wallet().SetGold(0.0);
    // Taking the events empties the record, so the list read after the video holds only what this
    // reward sent.
    SDKBundle::TakeSentEvents();
    ASSERT_TRUE(BoostActions::OnFlyRewardClick());
    EXPECT_FALSE(BoostActions::OnFlyRewardClick());  // one video for one offer
    // The click only starts the video. The reward is paid once it has finished, during the two
    // seconds of frames that follow.
    EXPECT_EQ(Wallet().Gold(), 0.0);
    Frames(4, 0.5);
    EXPECT_FALSE(window.HasOpen());
    const std::vector<std::string> events = SDKBundle::TakeSentEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "ad_fly_Reward_Done"), events.end());
    if (std::string(c.kind) == "Coin") {
      EXPECT_EQ(Wallet().Gold(), 5.0 * 300.0);
    }
    // Both flags were cleared before the click, so each may now be set only by its own kind of
    // reward.
    EXPECT_EQ(Factories().BoostOpen, std::string(c.kind) == "Boost");
    EXPECT_EQ(Factories().AutoCollect, std::string(c.kind) == "AutoCollect");
    g.reset();
  }
}

TEST_F(BoostTest, DamagedStocksAreHeldBetweenNothingAndRoomForOneMore) {
  // A full stock is held one below the largest 32-bit value: 2147483647 loads as 2147483646, and
  // adding one reaches the limit without overflowing. A stock of -5 loads as 0 and becomes 1.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{-5, 0}, {2147483647, 2147483646}, {3, 3}};
  for (const auto& [saved, held] : cases) {
    SCOPED_TRACE(saved);
    LocalSave::SetInt(SaveKeys::BoostBackpack(kX2), saved);
    Kill();
    BoostInfo& stock = *Boosts().GetInfo(kX2);
    EXPECT_EQ(stock.BoostBackpack(), held);
    // With both flags false the boost goes into the stock and is not used, so the count shows the
    // one added.
    Boosts().AddBoost(kX2, false, false);
    EXPECT_EQ(stock.BoostBackpack(), held + 1);
  }
}

}  // namespace
}  // namespace game::econ_test
