// The player's economy controls: what each refuses, with which toast, and
// what the overlay must not let through.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyActions.h"
#include "game/economy/FactorySwitcher.h"
#include "game/services/AdManager.h"
#include "game/services/AdNetwork.h"
#include "game/services/AdsHandler.h"
#include "game/ui/MsgTipWindow.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace game::econ_test {
namespace {

class EconomyActionsTest : public EconomyTest {
 protected:
  void SetUp() override { Boot(); }
  static CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }
  // Floor 3 (a 30-minute timer) with its permit started and floors 1 and 2 open.
  static FloorInfo& PermitRunning() {
    OpenAt(1, 1);
    OpenAt(2, 1);
    Wallet().SetGold(140000.0);
    EXPECT_TRUE(EconomyActions::OnUnlockClick());
    FloorInfo& floor = Floor(3);
    EXPECT_EQ(floor.State, FloorState::WaitCutDown);
    return floor;
  }
  // Rewarded videos that load at once and pay on the next frame.
  void AdsReady() {
    AdsHandler::UseNetwork(std::make_unique<LocalAdNetwork>(*LocalAdOptions::ForMode("ready")));
    AdManager::Instance().Init();
    Frames(3, 0.5);
    ASSERT_TRUE(AdManager::Instance().IsRewardADReady());
  }
};

TEST_F(EconomyActionsTest, RefusalsNameWhatIsMissing) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::function<bool()> press;
    const char* tip;
  };
  const Case cases[] = {
      {"unlock without the price", [] { OpenAt(1, 1); }, [] { return EconomyActions::OnUnlockClick(); },
       "Not much cash"},
      // A floor that is not open cannot be levelled, whatever the wallet.
      {"upgrade a closed floor", [] {}, [] { return EconomyActions::OnUpgradeClick(1); }, "Not much cash"},
      {"skip without diamonds", [] { PermitRunning(); }, [] { return EconomyActions::OnSkipClick(); },
       "Not much diamonds"},
      {"skip by advertisement with none loaded", [] { PermitRunning(); },
       [] { return EconomyActions::OnADClick(); }, "Please wait, AD not ready"},
      {"prestige with none loaded", [] { OpenAt(1, 25); }, [] { return EconomyActions::OnPrestigeClick(1); },
       "Please wait, AD not ready"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir fresh;
    BootIn(fresh.Path());
    AdsHandler::UseNetwork(std::make_unique<NullAdNetwork>());
    AdManager::Instance().Init();
    c.setUp();
    const double gold = Wallet().Gold();
    EXPECT_FALSE(c.press());
    EXPECT_EQ(MsgTipWindow::LastShown(), c.tip);
    EXPECT_EQ(Wallet().Gold(), gold);
    g.reset();
  }
}

TEST_F(EconomyActionsTest, GreyedOrHiddenControlsIgnorePressesSilently) {
  OpenAt(1, 1);
  EXPECT_FALSE(EconomyActions::OnUpgradeClick(1));  // 240 coins missing: the button is grey
  OpenAt(1, 25);
  Wallet().SetGold(1e9);
  EXPECT_FALSE(EconomyActions::OnUpgradeClick(1));  // top level
  EXPECT_FALSE(EconomyActions::OnSkipClick());      // no timer runs on floor 2
  EXPECT_FALSE(EconomyActions::OnADClick());
  EXPECT_FALSE(EconomyActions::OnPrestigeClick(2));  // floor 2 is not at the top
  EXPECT_FALSE(EconomyActions::OnPortalClick());     // factory 1 is not the last
  EXPECT_FALSE(EconomyActions::OnPreClick());
  EXPECT_FALSE(EconomyActions::OnUpgradeClick(11));  // not a floor of this factory
  EXPECT_FALSE(MsgTipWindow::LastShown().has_value());
  EXPECT_EQ(Wallet().Gold(), 1e9);
}

TEST_F(EconomyActionsTest, UnlockButtonIsNotOfferedWhileThePermitRuns) {
  FloorInfo& floor = PermitRunning();
  EXPECT_EQ(EconomyActions::GetLockTarget(), &floor);
  Wallet().SetGold(1e9);
  // Opening now would skip the building timer for coins.
  EXPECT_FALSE(EconomyActions::OnUnlockClick());
  EXPECT_EQ(floor.State, FloorState::WaitCutDown);
  EXPECT_EQ(Wallet().Gold(), 1e9);
}

TEST_F(EconomyActionsTest, UpgradeAndUnlockPressesBuy) {
  EXPECT_TRUE(EconomyActions::OnUnlockClick());  // floor 1 is free
  EXPECT_EQ(Floor(1).Level(), 1);
  Wallet().SetGold(240.0);
  EXPECT_TRUE(EconomyActions::OnUpgradeClick(1));
  EXPECT_EQ(Floor(1).Level(), 2);
  EXPECT_EQ(Wallet().Gold(), 0.0);
  EXPECT_EQ(EconomyActions::GetLockTarget(), &Floor(2));
}

TEST_F(EconomyActionsTest, SceneControlsAreOutOfReachWhileThePortalIsShown) {
  OpenAt(1, 1);
  ASSERT_TRUE(EconomyActions::OnNextClick());
  ASSERT_TRUE(EconomyActions::OnPortalClick());
  Wallet().SetGold(1e20);
  EXPECT_EQ(EconomyActions::GetLockTarget(), nullptr);
  EXPECT_FALSE(EconomyActions::OnUnlockClick());
  EXPECT_EQ(Floor(11).State, FloorState::Lock);
}

TEST_F(EconomyActionsTest, AdvertisementSkipAndPrestigeRunWhenTheVideoPays) {
  AdsReady();
  FloorInfo& floor = PermitRunning();
  ASSERT_TRUE(EconomyActions::OnADClick());
  EXPECT_EQ(floor.State, FloorState::WaitCutDown);  // nothing before the video paid
  Frames(4, 0.5);
  EXPECT_EQ(floor.State, FloorState::CompleteCutDown);

  Frames(10, 0.5);
  ASSERT_TRUE(AdManager::Instance().IsRewardADReady());
  FloorInfo& first = OpenAt(1, 25);
  ASSERT_TRUE(EconomyActions::OnPrestigeClick(1));
  Frames(4, 0.5);
  EXPECT_EQ(first.PrestigeLv(), 1);
  EXPECT_EQ(first.Level(), 1);
  // Floor 1 of a factory is prestiged once.
  first.SetLevel(25);
  EXPECT_FALSE(EconomyActions::OnPrestigeClick(1));
}

TEST_F(EconomyActionsTest, ASecondSkipOfOneTimerBuysNothing) {
  // A video skip still playing when the diamond skip goes through: the video
  // pays on a floor that no longer waits.
  struct Case {
    const char* what;
    std::int32_t floor;
    std::int32_t level;  // after both skips and the first open
  };
  const Case cases[] = {
      {"a second floor, opened by the player afterwards", 3, 0},
      {"a factory's first floor, opened by its skip", 11, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir fresh;
    BootIn(fresh.Path());
    AdsReady();
    if (c.floor == 3) {
      PermitRunning();
    } else {
      for (std::int32_t id = 1; id <= 10; ++id) OpenAt(id, 1);
      ASSERT_TRUE(EconomyActions::OnNextClick());
      Wallet().SetGold(1e15);
      ASSERT_TRUE(EconomyActions::OnUnlockClick());
    }
    FloorInfo& floor = Floor(c.floor);
    ASSERT_EQ(floor.State, FloorState::WaitCutDown);
    Wallet().SetDiamond(1000.0);
    ASSERT_TRUE(EconomyActions::OnADClick());
    ASSERT_TRUE(EconomyActions::OnSkipClick());
    const double gold = Wallet().Gold();
    const double diamonds = Wallet().Diamond();
    Frames(4, 0.5);  // the video pays
    EXPECT_EQ(floor.Level(), c.level);
    EXPECT_EQ(Wallet().Gold(), gold);
    EXPECT_EQ(Wallet().Diamond(), diamonds);
    EXPECT_FALSE(floor.TrySkipUnlockTime(UnLockType::Diamond));
    EXPECT_EQ(Wallet().Diamond(), diamonds);
    if (c.floor == 11) {
      EXPECT_EQ(floor.UnlockTime(), 0);  // the timer is spent
    }
    g.reset();
  }
}

// --- The factory switch goes through the installed switcher.

// Stands in for the scene's manager: records what the buttons asked for.
struct FakeSwitcher final : FactorySwitcher {
  std::vector<std::string> calls;
  bool SwitchFactory(bool isNext) override {
    calls.push_back(isNext ? "next" : "previous");
    return true;
  }
  bool ShowPortal() override {
    calls.push_back("show portal");
    return true;
  }
  bool LeavePortal() override {
    calls.push_back("leave portal");
    return true;
  }
};

class FactorySwitchTest : public EconomyActionsTest {
 protected:
  // Factory 1 complete and factory 2 open: next, previous and the portal
  // (from factory 2) are all offered.
  void SetUp() override {
    EconomyActionsTest::SetUp();
    Factories().GetFacotryInfoFromID(1)->UnlockAll();
    OpenAt(11, 1);
  }
};

TEST_F(FactorySwitchTest, AnInstalledSwitcherDoesTheSwitchAndTheModelWaitsForIt) {
  FakeSwitcher fake;
  FactorySwitch::Instance().Install(&fake);
  ASSERT_TRUE(EconomyActions::OnNextClick());
  EXPECT_EQ(Factories().CurFactoryID(), 1) << "the model is the switcher's to change";
  Factories().SetCurFactoryID(2);  // as the manager does when its slide starts
  ASSERT_TRUE(EconomyActions::OnPortalClick());
  EXPECT_FALSE(Factories().InPortal);
  ASSERT_TRUE(EconomyActions::OnPreClick());
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"next", "show portal", "previous"}));
  FactorySwitch::Instance().Install(nullptr);
  ASSERT_TRUE(EconomyActions::OnPreClick());
  EXPECT_EQ(Factories().CurFactoryID(), 1) << "back to the model's own switch";
  EXPECT_EQ(fake.calls.size(), 3u);
}

TEST_F(FactorySwitchTest, TheScenesSwitcherSendsTheMessagesItsManagerHandles) {
  MessageFactorySwitcher messages;
  FactorySwitch::Instance().Install(&messages);
  auto& next = watch(SendType::NextFactory);
  auto& previous = watch(SendType::PreFactory);
  auto& show = watch(SendType::ShowPortal);
  auto& hide = watch(SendType::HidePortal);
  auto& change = watch(SendType::FactoryChange);
  ASSERT_TRUE(EconomyActions::OnNextClick());
  EXPECT_EQ(next.size(), 1u);
  EXPECT_EQ(Factories().CurFactoryID(), 1);
  Factories().SetCurFactoryID(2);
  change.clear();
  ASSERT_TRUE(EconomyActions::OnPortalClick());
  EXPECT_EQ(show.size(), 1u);
  EXPECT_FALSE(Factories().InPortal) << "the manager enters the portal";
  ASSERT_TRUE(EconomyActions::OnPreClick());
  EXPECT_EQ(previous.size(), 1u);
  // Out of the portal the scene's way is HidePortal, and only from the portal.
  EXPECT_FALSE(messages.LeavePortal());
  Factories().InPortal = true;
  EXPECT_TRUE(messages.LeavePortal());
  EXPECT_EQ(hide.size(), 1u);
  EXPECT_TRUE(change.empty()) << "nothing but the manager announces a change";
}

}  // namespace
}  // namespace game::econ_test
