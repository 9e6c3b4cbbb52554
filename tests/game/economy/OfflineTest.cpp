// Offline earnings: what an absence is worth to the factories, when the
// welcome-back window opens, what its buttons pay, and that a clock set back
// neither pays nor takes anything.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UIRoot.h"
#include "game/boot/Launch.h"
#include "game/core/CoDelegator.h"
#include "game/core/LocalSave.h"
#include "game/core/NetFormat.h"
#include "game/core/SaveKeys.h"
#include "game/core/Send.h"
#include "game/data/RefDataMgr.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyEnums.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/OfflineMgr.h"
#include "game/economy/OfflineWindow.h"
#include "game/services/AdManager.h"
#include "game/services/AdNetwork.h"
#include "game/services/AdsHandler.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

// Keeps what the bus carried for the messages the offline earnings send.
struct Recorder {
  std::vector<std::int64_t> gains;
  std::vector<MsgArgs> flyCoins;
  void OnOfflineTimeGain(const MsgArgs& args) { gains.push_back(ArgLong(args, 0)); }
  void OnShowFlyCoin(const MsgArgs& args) { flyCoins.push_back(args); }
  void Listen() {
    Send::RegisterMsg(SendType::OfflineTimeGain, BroadcastCallBack::Of(this, &Recorder::OnOfflineTimeGain));
    Send::RegisterMsg(SendType::ShowFlyCoin, BroadcastCallBack::Of(this, &Recorder::OnShowFlyCoin));
  }
};

// A game whose first factory has its ground floor open, with the managers the
// offline earnings lean on started in the bootstrap's order.
class OfflineTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  engine::VirtualClock* clock = nullptr;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path(), {}, &clock);
  Recorder rec;

  void StartEconomy() {
    LocalSave::SetInt(SaveKeys::FloorLevel(1, 1), 1);
    CoDelegator::Instance().Coroutine(RefDataMgr::Instance().Init());
    CurrencyMgr::Instance().Init();
    OfflineMgr::Instance().Init();
    FactoryMgr::Instance().Init();
    rec.Listen();
    ASSERT_GT(Factory1().FloorsPerSecondIncome, 0.0);
  }

  FactoryInfo& Factory1() { return *FactoryMgr::Instance().GetFacotryInfoFromID(1); }

  void Away(double seconds) {
    OfflineMgr::Instance().OnPause(true);
    clock->MoveWall(seconds);
    OfflineMgr::Instance().OnPause(false);
  }

  // What factory 1 is owed for `counted` seconds: a tenth of its income, with
  // no CEO skill and no boost.
  double Share(std::int64_t counted) {
    return netfmt::RoundHalfEven(Factory1().FloorsPerSecondIncome * static_cast<double>(counted) *
                                 static_cast<double>(0.1f));
  }

  OfflineWindow& Window() { return WindowMgr::Instance().GetWindow<OfflineWindow>(); }

  std::vector<std::string> OffTimeLines() const {
    std::vector<std::string> out;
    for (const auto& line : g->Log().Lines()) {
      if (line.text.rfind("OffTime :", 0) == 0) out.push_back(line.text);
    }
    return out;
  }
};

TEST_F(OfflineTest, AbsenceIsCappedAndTheWindowOpensFromFiveMinutes) {
  struct Case {
    double away;
    std::int64_t counted;
    bool window;
  };
  const Case cases[] = {
      {299.0, 299, false},
      {300.0, 300, true},
      {86400.0, 300, true},  // a day away still counts five minutes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    test::TempDir caseDir;
    g.reset();
    g = test::MakeGame(caseDir.Path(), {}, &clock);
    rec = Recorder{};
    StartEconomy();
    Away(c.away);

    EXPECT_EQ(rec.gains, std::vector<std::int64_t>{c.counted});
    EXPECT_EQ(OffTimeLines(), std::vector<std::string>{"OffTime :" + std::to_string(c.counted)});
    EXPECT_DOUBLE_EQ(Factory1().Coin(), Share(c.counted));
    EXPECT_EQ(WindowMgr::Instance().IsOpen<OfflineWindow>(), c.window);
    if (c.window) {
      const double reward = FactoryMgr::Instance().FactorysPerSecondIncome * static_cast<double>(c.counted);
      EXPECT_DOUBLE_EQ(Window().OfferedReward(), reward);
      EXPECT_EQ(Window().PriceText(), "50");
    }
    // The window pays into the wallet only when a button is pressed.
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0);
  }
}

TEST_F(OfflineTest, CapGrowsByTheAwayTimeSkillInMinutes) {
  struct Case {
    std::int64_t offlineDate;
    std::int64_t now;
    float awayTime;
    std::int64_t counted;
  };
  const Case cases[] = {
      {1000, 1000 + 86400, 0.0f, 300},
      {1000, 1000 + 86400, 2.0f, 420},
      {1000, 1400, 2.0f, 400},          // under the raised cap: all of it
      {1000, 1000 + 86400, 0.01f, 300}, // 300.6 s of cap is cut to whole seconds
      {0, 1000 + 86400, 2.0f, 0},       // no stamp yet: a first start
      {1000, 950, 0.0f, -50},           // clock set back: reported as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now - c.offlineDate);
    EXPECT_EQ(OfflineMgr::CountOffTime(c.now, c.offlineDate, 300, c.awayTime), c.counted);
  }
}

TEST_F(OfflineTest, StampsAtTheEndsOfTheRangeGiveTheEndsOfTheSpan) {
  // A damaged stamp or a wild clock: the span stops at the end of the range
  // instead of wrapping round to the other sign.
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    std::int64_t offlineDate;
    std::int64_t now;
    std::int64_t counted;
  };
  const Case cases[] = {
      {kMin, 1767225600, 300},  // away "forever": the cap
      {kMin, kMax, 300},
      {-1, kMax, 300},
      {kMax, 1767225600, 1767225600 - kMax},  // set back as far as it goes
      {kMax, kMin, kMin},
      {1, kMin, kMin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offlineDate) + " to " + std::to_string(c.now));
    EXPECT_EQ(OfflineMgr::CountOffTime(c.now, c.offlineDate, 300, 0.0f), c.counted);
  }
}

TEST_F(OfflineTest, BoostTimersRunOneAfterAnotherAndOverlappingOnesAdd) {
  const game::Bonuses::BoostTimes timers = {{2.0f, 100}, {3.0f, 300}};
  struct Case {
    std::int64_t time;
    double incomeSeconds;
  };
  const Case cases[] = {
      {1000, 2000.0},  // 5 × 100 + 3 × 300 + 1 × 600
      {50, 250.0},     // ends while both run
      {200, 800.0},    // 5 × 100, then the ×3 timer for the remaining 100
      {401, 1401.0},   // one second outlasts both timers
      {0, 0.0},
      {-100, 0.0},     // never a debit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_DOUBLE_EQ(OfflineMgr::CountBoostReward(1.0, c.time, timers), c.incomeSeconds);
    EXPECT_DOUBLE_EQ(OfflineMgr::CountBoostReward(250.0, c.time, timers), 250.0 * c.incomeSeconds);
  }
  EXPECT_DOUBLE_EQ(OfflineMgr::CountBoostReward(7.0, 1000, {}), 7000.0);
  EXPECT_DOUBLE_EQ(OfflineMgr::CountBoostReward(7.0, -1000, {}), 0.0);
}

TEST_F(OfflineTest, ClockSetBackNeitherPaysNorTakes) {
  StartEconomy();
  Factory1().SetCoin(1000.0);
  CurrencyMgr::Instance().SetGold(500.0);
  OfflineMgr::Instance().OnPause(true);
  clock->MoveWall(-3600.0);
  OfflineMgr::Instance().OnPause(false);

  EXPECT_EQ(OffTimeLines(), std::vector<std::string>{"OffTime :-3600"});
  EXPECT_EQ(rec.gains, std::vector<std::int64_t>{0});
  EXPECT_EQ(Factory1().Coin(), 1000.0);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 500.0);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen<OfflineWindow>());

  // The stamp follows the clock back, so the next absence counts from there.
  const auto now = static_cast<std::int64_t>(clock->WallSeconds());
  EXPECT_EQ(OfflineMgr::Instance().OfflineDate(), now);
  EXPECT_EQ(LocalSave::GetInt64(SaveKeys::OfflineDate), now);
  Away(120.0);
  EXPECT_EQ(rec.gains, (std::vector<std::int64_t>{0, 120}));
  EXPECT_DOUBLE_EQ(Factory1().Coin(), 1000.0 + Share(120));
}

TEST_F(OfflineTest, PausesBeforeInitAreIgnored) {
  OfflineMgr& offline = OfflineMgr::Instance();
  offline.OnPause(true);
  clock->MoveWall(1000.0);
  offline.OnPause(false);
  EXPECT_FALSE(LocalSave::HasKey(SaveKeys::OfflineDate));
  EXPECT_TRUE(OffTimeLines().empty());
  EXPECT_EQ(Send::SentCount(SendType::OfflineTimeGain), 0u);
}

TEST_F(OfflineTest, UnreadableSavedStampCountsAsAFirstStart) {
  LocalSave::SetString(SaveKeys::OfflineDate, "yesterday");
  StartEconomy();
  OfflineMgr::Instance().OnPause(false);
  EXPECT_EQ(rec.gains, std::vector<std::int64_t>{0});
  EXPECT_EQ(Factory1().Coin(), 0.0);
}

TEST_F(OfflineTest, DiamondButtonNeedsFiftyDiamondsAndPaysThreeTimes) {
  StartEconomy();
  Away(300.0);
  ASSERT_TRUE(WindowMgr::Instance().IsOpen<OfflineWindow>());
  OfflineWindow& window = Window();
  const double reward = window.reward;
  CurrencyMgr& wallet = CurrencyMgr::Instance();

  wallet.SetDiamond(49.0);
  window.OnDiamondClick();
  EXPECT_EQ(MsgTipWindow::LastShown(), "Not much diamonds");
  EXPECT_EQ(wallet.Diamond(), 49.0);
  EXPECT_EQ(wallet.Gold(), 0.0);
  EXPECT_TRUE(window.HasOpen());
  EXPECT_TRUE(rec.flyCoins.empty());

  wallet.SetDiamond(50.0);
  window.OnDiamondClick();
  EXPECT_EQ(wallet.Diamond(), 0.0);
  EXPECT_DOUBLE_EQ(wallet.Gold(), netfmt::RoundHalfEven(reward * 3));
  EXPECT_FALSE(WindowMgr::Instance().IsOpen<OfflineWindow>());
  ASSERT_EQ(rec.flyCoins.size(), 1u);
  EXPECT_EQ(ArgEnum<CurrencyType>(rec.flyCoins[0], 0), CurrencyType::Cash);
  // The coins start from the panel, in the middle of the screen: the place
  // the currency bar's receiver flies them from, in screen pixels.
  const glm::vec2 middle = g->Ui().ScreenSize() * 0.5f;
  EXPECT_EQ(ArgVec3(rec.flyCoins[0], 1), (Vec3{middle.x, middle.y, 0.0f}));
  EXPECT_EQ(ArgInt(rec.flyCoins[0], 2), 20);

  // A closed window has no buttons: nothing more is paid or taken.
  wallet.SetDiamond(50.0);
  window.OnDiamondClick();
  window.OnCloseClick();
  EXPECT_EQ(wallet.Diamond(), 50.0);
  EXPECT_DOUBLE_EQ(wallet.Gold(), netfmt::RoundHalfEven(reward * 3));
  EXPECT_EQ(rec.flyCoins.size(), 1u);
}

TEST_F(OfflineTest, CloseButtonPaysTheRewardOnce) {
  StartEconomy();
  Away(400.0);
  const double reward = Window().reward;
  EXPECT_DOUBLE_EQ(reward, FactoryMgr::Instance().FactorysPerSecondIncome * 300.0);
  Window().OnCloseClick();
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), netfmt::RoundHalfEven(reward));
  EXPECT_FALSE(WindowMgr::Instance().IsOpen<OfflineWindow>());
  EXPECT_EQ(Window().OfferedReward(), 0.0);
  EXPECT_EQ(rec.flyCoins.size(), 1u);
}

TEST_F(OfflineTest, NoIncomeOpensNoWindow) {
  CoDelegator::Instance().Coroutine(RefDataMgr::Instance().Init());
  CurrencyMgr::Instance().Init();
  OfflineMgr::Instance().Init();
  FactoryMgr::Instance().Init();
  ASSERT_EQ(FactoryMgr::Instance().FactorysPerSecondIncome, 0.0);
  Away(3600.0);
  EXPECT_EQ(Send::SentCount(SendType::OfflineTimeGain), 1u);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen<OfflineWindow>());
}

TEST_F(OfflineTest, AdButtonPaysTwiceAfterTheVideoAndOnlyIfStillOpen) {
  auto network = std::make_unique<LocalAdNetwork>(*LocalAdOptions::ForMode("never"));
  LocalAdNetwork* never = network.get();
  AdsHandler::UseNetwork(std::move(network));
  AdManager::Instance().Init();
  StartEconomy();
  Away(300.0);
  const double reward = Window().reward;

  g->Frame(0.5);
  ASSERT_FALSE(never->IsLoaded(AdKind::Reward));
  Window().OnADClick();
  EXPECT_EQ(MsgTipWindow::LastShown(), "Please wait, AD not ready");
  EXPECT_TRUE(Window().HasOpen());
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0);

  // A fresh game whose videos load at once.
  test::TempDir readyDir;
  g.reset();
  g = test::MakeGame(readyDir.Path(), {}, &clock);
  rec = Recorder{};
  AdsHandler::UseNetwork(std::make_unique<LocalAdNetwork>(*LocalAdOptions::ForMode("ready")));
  AdManager::Instance().Init();
  StartEconomy();
  for (int i = 0; i < 10 && !AdManager::Instance().IsRewardADReady(); ++i) g->Frame(0.1);
  ASSERT_TRUE(AdManager::Instance().IsRewardADReady());
  Away(300.0);
  Window().OnADClick();
  EXPECT_EQ(AdManager::Instance().AdName(), "Offline");
  for (int i = 0; i < 10 && Window().HasOpen(); ++i) g->Frame(0.1);
  EXPECT_FALSE(Window().HasOpen());
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), netfmt::RoundHalfEven(reward * 2));
  EXPECT_EQ(rec.flyCoins.size(), 1u);

  // Closed by its own button while the video plays: the reward was paid once
  // already, so the video's end pays nothing more.
  for (int i = 0; i < 10 && !AdManager::Instance().IsRewardADReady(); ++i) g->Frame(0.1);
  ASSERT_TRUE(AdManager::Instance().IsRewardADReady());
  Away(300.0);
  const double before = CurrencyMgr::Instance().Gold();
  Window().OnADClick();
  Window().OnCloseClick();
  for (int i = 0; i < 10; ++i) g->Frame(0.1);
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), before + netfmt::RoundHalfEven(reward));
  EXPECT_EQ(rec.flyCoins.size(), 2u);
}

// Through the bootstrap: the application's own focus and quit notifications.
class OfflineLaunchTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  engine::VirtualClock* clock = nullptr;
  std::unique_ptr<Game> g;

  void Start(double wall) {
    g.reset();
    g = test::MakeGame(dir.Path(), {.wallStart = wall}, &clock);
    LocalSave::SetInt(SaveKeys::FloorLevel(1, 1), 1);
    Launch::Instance();
    g->Frame(0.0);
    ASSERT_TRUE(Launch::Instance().Started());
  }

  std::vector<std::string> OffTimeLines() const {
    std::vector<std::string> out;
    for (const auto& line : g->Log().Lines()) {
      if (line.text.rfind("OffTime :", 0) == 0) out.push_back(line.text);
    }
    return out;
  }
};

TEST_F(OfflineLaunchTest, EachResumeCountsOnlyTheTimeSinceThePreviousPause) {
  Start(1767230000.0);
  // The first start has no stamp and counts nothing.
  EXPECT_EQ(OffTimeLines(), std::vector<std::string>{"OffTime :0"});

  // Out and back twice within a second.
  g->Focus(false);
  clock->MoveWall(0.3);
  g->Focus(true);
  g->Focus(false);
  clock->MoveWall(0.3);
  g->Focus(true);
  EXPECT_EQ(OffTimeLines(), (std::vector<std::string>{"OffTime :0", "OffTime :0", "OffTime :1"}));

  // Two stays of 200 s are two short absences, not one of 400 s.
  for (int i = 0; i < 2; ++i) {
    g->Focus(false);
    clock->MoveWall(200.0);
    g->Focus(true);
  }
  const std::vector<std::string> lines = OffTimeLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3], "OffTime :200");
  EXPECT_EQ(lines[4], "OffTime :200");
  EXPECT_FALSE(WindowMgr::Instance().IsOpen<OfflineWindow>());
}

TEST_F(OfflineLaunchTest, QuitStampsTheClockForTheNextStart) {
  Start(1767230000.0);
  clock->MoveWall(50.0);
  g->Quit();
  EXPECT_EQ(LocalSave::GetInt64(SaveKeys::OfflineDate), 1767230050);

  Start(1767230050.0 + 1000.0);
  EXPECT_EQ(OffTimeLines(), std::vector<std::string>{"OffTime :300"});
  EXPECT_TRUE(WindowMgr::Instance().IsOpen<OfflineWindow>());
  EXPECT_GT(FactoryMgr::Instance().GetFacotryInfoFromID(1)->Coin(), 0.0);
}

}  // namespace
}  // namespace game
