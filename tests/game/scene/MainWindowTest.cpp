// The main screen on the shipped templates, after the real start-up: the
// gated buttons of both bars, the collect button, the running-timer column
// and the badges.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/Effects.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRoot.h"
#include "game/boot/Launch.h"
#include "game/core/Game.h"
#include "game/core/Send.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyActions.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/features/FeaturesLimitMgr.h"
#include "game/features/MissionMgr.h"
#include "game/features/TipGiftInfo.h"
#include "game/features/TipMgr.h"
#include "game/features/TipPanelProxy.h"
#include "game/features/TipWindows.h"
#include "game/scene/CameraViewMgr.h"
#include "game/scene/MainWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/TestGame.h"
#include "tests/support/Watch.h"

namespace game {
namespace {

// Starts a whole game in a temporary folder, then drives the main window through messages, model
// setters and button presses, and reads the results back from its nodes. A test usually changes a
// model first and then sends the message that makes the panels read it again, so that order
// matters. The helpers look nodes up by path below the window's "Root", and time moves only when a
// test runs frames. The last test builds its own game on other data, where the window has no nodes
// at all.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The launch is touched before the frame that has to complete the start. If the assertion
    // below fails, gtest skips the test body, so no test works on a game that has not started.
    Launch::Instance();
    g->Frame(1.0 / 60);
    ASSERT_TRUE(Launch::Instance().Started());
  }

  static MainWindow& Main() { return WindowMgr::Instance().GetWindow<MainWindow>(); }
  // A path that is not found records a failure and comes back as null, so a caller that goes on
  // must check the pointer.
  engine::Node* Control(const std::string& path) {
    engine::Node* node = Main().Root()->Find("Root/" + path);
    EXPECT_NE(node, nullptr) << path;
    return node;
  }
  // Reads the node's own flag, not that of its parents. A wrong path gives false, but Control has
  // failed the test by then, so an expected "not shown" cannot pass on a typing error.
  bool Shown(const std::string& path) {
    engine::Node* node = Control(path);
    return node && node->ActiveSelf();
  }
  // As the screen shows it: texts that wait for the next draw are written.
  std::string Text(const std::string& path) {
    Game::Current().Ui().Layout();
    engine::Node* node = Control(path);
    auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->Value() : "<no text>";
  }
  static bool Press(engine::Node* control) { return control->GetComponent<engine::ui::Button>()->Press(); }
  void Run(double seconds, double step) {
    // The small margin absorbs rounding: eight steps of 0.1 add up to slightly less than 0.8, and
    // without it Run(0.8, 0.1) would run a ninth frame.
    for (double t = 0.0; t < seconds - 1e-9; t += step) g->Frame(step);
  }
  // A running total, so tests note it beforehand and compare the difference.
  static std::uint64_t Sent(SendType type) { return Send::SentCount(type); }

  // Declared before the game, which is built on its path, so the folder also outlives the game.
  test::TempDir dir;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path());
};

// Each gated control of both bars and the feature it waits for.
struct Gate {
  const char* path;
  FeaturesType feature;
};
// Shop stands here twice. When the loop over the gates comes to btnShop, the mark has already been
// at Shop once, so lowering it must also hide a button again.
constexpr Gate kGates[] = {
    {"Top/btnSpin", FeaturesType::Spin},
    {"Top/btnMultiple", FeaturesType::Shop},
    {"Bottom/btnCollect", FeaturesType::Collect},
    {"Bottom/btnMisson", FeaturesType::Mission},
    {"Bottom/changeFactoryBtn", FeaturesType::NextFactory},
    {"Bottom/btnShop", FeaturesType::Shop},
    {"Bottom/btnUpgrade", FeaturesType::Upgrade},
    {"Bottom/btnAchievement", FeaturesType::Achievenment},
};

TEST_F(MainWindowTest, OpenedByNameAtStartIsTheMainWindowWithItsPanels) {
  WindowMgr& windows = WindowMgr::Instance();
  EXPECT_EQ(windows.OpenList(), (std::vector<std::string>{"MainWindow", "TopDataWindow"}));
  MainWindow& main = Main();
  EXPECT_TRUE(main.HasOpen());
  EXPECT_EQ(windows.GetWindow("MainWindow"), &main);
  EXPECT_EQ(main.Top().ItemGO(), Control("Top"));
  EXPECT_EQ(main.Bottom().ItemGO(), Control("Bottom"));
  EXPECT_EQ(main.FlyReward(), Control("FlyReward"));
  EXPECT_EQ(main.transClick, Control("Click"));
  EXPECT_FALSE(main.transClick->ActiveSelf());
  EXPECT_EQ(g->Log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(MainWindowTest, NewPlayerSeesNoGatedButtonAndEachFloorUnlockChecksAgainUntilIncome) {
  FeaturesLimitMgr& gates = FeaturesLimitMgr::Instance();
  ASSERT_EQ(gates.FeaturesOpenID(), 0);
  // No income is the precondition for the loop below: only until then does a floor unlock check
  // the gates.
  ASSERT_FALSE(FactoryMgr::Instance().HasIncome());
  for (const Gate& gate : kGates) EXPECT_FALSE(Shown(gate.path)) << gate.path;

  // The mark moves without its announcement; the floor unlock alone shows
  // the button of exactly the feature reached.
  for (const Gate& gate : kGates) {
    SCOPED_TRACE(gate.path);
    const auto number = static_cast<std::int32_t>(gate.feature);
    gates.SetFeaturesOpenID(number - 1);
    Send::SendMsg(SendType::FloorUnlock);
    EXPECT_FALSE(Shown(gate.path));
    gates.SetFeaturesOpenID(number);
    Send::SendMsg(SendType::FloorUnlock);
    EXPECT_TRUE(Shown(gate.path));
  }
  // The floor unlocks above were bare messages: no floor was opened, so there is still no income
  // and the flag stays down.
  EXPECT_FALSE(Main().isShowBtn);

  // Once the factories earn, floor unlocks leave the bars alone.
  gates.SetFeaturesOpenID(static_cast<std::int32_t>(FeaturesType::Map));
  // Enough gold for the purchase below, which opens a real floor and so brings the first income.
  CurrencyMgr::Instance().SetGold(1e9);
  ASSERT_TRUE(EconomyActions::OnUnlockClick());
  Send::SendMsg(SendType::FloorUnlock);
  ASSERT_TRUE(FactoryMgr::Instance().HasIncome());
  EXPECT_TRUE(Main().isShowBtn);
  // With the mark back at 0 a new check would hide all eight controls. That they stay shown proves
  // the message no longer touches them.
  gates.SetFeaturesOpenID(0);
  Send::SendMsg(SendType::FloorUnlock);
  for (const Gate& gate : kGates) EXPECT_TRUE(Shown(gate.path)) << gate.path;
}

TEST_F(MainWindowTest, FeaturesRefreshShowsShopUpgradeAndMultiplierTogether) {
  Main().isShowBtn = true;  // past the first income: only the announcements count
  FeaturesLimitMgr& gates = FeaturesLimitMgr::Instance();
  // The mark reaches Spin silently, and with isShowBtn set the floor unlock does not show the
  // button either. It waits for the announcement further down.
  gates.SetFeaturesOpenID(static_cast<std::int32_t>(FeaturesType::Spin));
  Send::SendMsg(SendType::FloorUnlock);
  EXPECT_FALSE(Shown("Top/btnSpin"));

  // As floor 2 opening does it: two raises, one announcement.
  gates.CheckFeature(FeaturesType::Shop, false);
  EXPECT_FALSE(Shown("Bottom/btnShop"));
  // The refresh works from the mark and not from the one feature announced, so it also brings out
  // the controls of Shop and Spin, which were reached silently.
  gates.CheckFeature(FeaturesType::Upgrade, true);
  for (const char* path : {"Bottom/btnShop", "Bottom/btnUpgrade", "Top/btnMultiple", "Top/btnSpin"}) {
    EXPECT_TRUE(Shown(path)) << path;
  }
  EXPECT_FALSE(Shown("Bottom/btnAchievement"));
}

TEST_F(MainWindowTest, CollectSendsBothMessagesAndBurstsOnlyWhenCoinsMove) {
  BottomPanelProxy& bottom = Main().Bottom();
  ASSERT_NE(bottom.psCoin, nullptr);
  FactoryInfo& factory = *FactoryMgr::Instance().GetCurrentFactory();
  // With nothing to collect, the first press must still send both messages but play no burst.
  ASSERT_EQ(factory.Coin(), 0.0);
  const std::uint64_t collects = Sent(SendType::FactoryCoinCollect);
  const std::uint64_t changes = Sent(SendType::FactoryCoinChange);

  ASSERT_TRUE(Press(bottom.btnCollect));
  EXPECT_EQ(Sent(SendType::FactoryCoinCollect), collects + 1);
  EXPECT_EQ(Sent(SendType::FactoryCoinChange), changes + 1);
  EXPECT_FALSE(bottom.psCoin->IsPlaying());

  factory.AddCoin(1500.0);
  EXPECT_EQ(Text("Bottom/btnCollect/txtGold"), "1.5K");
  const double gold = CurrencyMgr::Instance().Gold();
  // Counted anew after AddCoin, so that a change it announces is not credited to the press.
  const std::uint64_t changesBefore = Sent(SendType::FactoryCoinChange);
  ASSERT_TRUE(Press(bottom.btnCollect));
  EXPECT_EQ(Sent(SendType::FactoryCoinCollect), collects + 2);
  // Only a rise is asked for, because moving coins may announce more than one change.
  EXPECT_GT(Sent(SendType::FactoryCoinChange), changesBefore);
  EXPECT_TRUE(bottom.psCoin->IsPlaying());
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), gold + 1500.0);
  EXPECT_EQ(Text("Bottom/btnCollect/txtGold"), "0");
}

TEST_F(MainWindowTest, TimerColumnIsAsTallAsItsShownRows) {
  engine::Node* column = Control("Top/LeftPanel/TimeProgress");
  auto* grid = column->GetComponent<engine::ui::GridLayout>();
  auto* rect = column->GetComponent<engine::ui::RectTransform>();
  // Each shown row adds its cell height and one spacing, the last row included, so two rows make
  // exactly 2 * row.
  const float row = grid->CellSize().y + grid->Spacing().y;
  ASSERT_GT(row, 0.0f);
  EXPECT_TRUE(column->ActiveSelf());
  // The column itself stays active with no timer running; only its height is 0.
  EXPECT_EQ(rect->Size().y, 0.0f);
  EXPECT_FALSE(Shown("Top/LeftPanel/TimeProgress/AutoCollect"));
  EXPECT_FALSE(Shown("Top/LeftPanel/TimeProgress/Boost"));

  Send::SendMsg(SendType::OpenBoost);
  Send::SendMsg(SendType::OpenAutoCollect);
  EXPECT_TRUE(Shown("Top/LeftPanel/TimeProgress/AutoCollect"));
  EXPECT_TRUE(Shown("Top/LeftPanel/TimeProgress/Boost"));
  EXPECT_EQ(Text("Top/LeftPanel/TimeProgress/AutoCollect/Text"), "10:00");
  EXPECT_EQ(Text("Top/LeftPanel/TimeProgress/Boost/Text"), "05:00");
  EXPECT_FLOAT_EQ(rect->Size().y, 2 * row);

  // The boost runs out first.
  Run(300.5, 0.5);
  EXPECT_FALSE(Shown("Top/LeftPanel/TimeProgress/Boost"));
  EXPECT_TRUE(Shown("Top/LeftPanel/TimeProgress/AutoCollect"));
  EXPECT_FLOAT_EQ(rect->Size().y, row);
}

TEST_F(MainWindowTest, CountdownTextsMoveOncePerSecond) {
  TimePanelProxy& column = Main().Top().TimePanel();
  Send::SendMsg(SendType::OpenBoost);
  // The column's second is counted from its opening; start one here.
  column.curTime = 0.0f;
  const std::string path = "Top/LeftPanel/TimeProgress/Boost/Text";
  EXPECT_EQ(Text(path), "05:00");
  // About 299.4 s are left, which the model gives as 299, but the column has counted only 0.6 s of
  // its second.
  Run(0.6, 0.1);
  ASSERT_EQ(FactoryMgr::Instance().GetBoostTime(), 299);
  EXPECT_EQ(Text(path), "05:00");  // the model has moved on; the text waits
  // 1.1 s in all: the column's second is full, and the text is written once.
  Run(0.5, 0.1);
  EXPECT_EQ(Text(path), "04:59");
  // 1.9 s in all: the model is down to 298, but the next write is due only at 2 s.
  Run(0.8, 0.1);
  EXPECT_EQ(FactoryMgr::Instance().GetBoostTime(), 298);
  EXPECT_EQ(Text(path), "04:59");
}

TEST_F(MainWindowTest, BadgesCountWhatIsReadyToCollect) {
  EXPECT_FALSE(Shown("Bottom/btnMisson/tip"));
  // Setting the count announces nothing here; the message makes the badge read it. A count of 0
  // hides the badge instead of showing "0".
  MissionMgr::Instance().CompleteCount = 2;
  Send::SendMsg(SendType::MissionTip);
  EXPECT_TRUE(Shown("Bottom/btnMisson/tip"));
  EXPECT_EQ(Text("Bottom/btnMisson/tip/Text"), "2");
  MissionMgr::Instance().CompleteCount = 0;
  Send::SendMsg(SendType::MissionTip);
  EXPECT_FALSE(Shown("Bottom/btnMisson/tip"));
}

TEST_F(MainWindowTest, TopPanelFollowsThePortalAndTheTipsListenWhileItIsOpen) {
  Send::SendMsg(SendType::HideTopPanel);
  EXPECT_FALSE(Shown("Top"));
  Send::SendMsg(SendType::FactoryChange);  // leaving the portal: the bottom bar asks for the top again
  EXPECT_TRUE(Shown("Top"));

  // Only the tip column listens for tips, and only while the panel is open.
  auto tipListeners = [] { return !Send::Instance().broadcastTable[SendType::ShowTip].empty(); };
  EXPECT_TRUE(tipListeners());
  EXPECT_EQ(TipPanelProxy::Instance().activeCount, 0);  // sized as the panel opened
  WindowMgr::Instance().CloseWindow<MainWindow>();
  EXPECT_FALSE(tipListeners());
  EXPECT_FALSE(Shown("Top/LeftPanel/TimeProgress"));
  // Shown reads the row's own flag, so the hidden column does not decide this check: the row stays
  // off only because the closed panel no longer acts on the message.
  Send::SendMsg(SendType::OpenBoost);
  EXPECT_FALSE(Shown("Top/LeftPanel/TimeProgress/Boost"));
}

// The bubbles under the column, the hidden pattern first.
std::vector<engine::Node*> Bubbles(engine::Node* column) {
  std::vector<engine::Node*> found;
  for (const auto& child : column->Children()) {
    // Copies keep the pattern's plain name, so one comparison finds both, in the order of the
    // children.
    if (child->Name() == "tip") found.push_back(child.get());
  }
  return found;
}

TEST_F(MainWindowTest, TipColumnCopiesItsBubbleForEachTipAndHandsTheEmptyVanBack) {
  engine::Node* column = Control("Top/LeftPanel/Tip");
  auto* grid = column->GetComponent<engine::ui::GridLayout>();
  auto* rect = column->GetComponent<engine::ui::RectTransform>();
  const float row = grid->CellSize().y + grid->Spacing().y;
  ASSERT_GT(row, 0.0f);
  ASSERT_EQ(Bubbles(column).size(), 1u);
  EXPECT_FALSE(Bubbles(column)[0]->ActiveSelf()) << "the pattern never shows";
  TipGift& gifts = TipMgr::Instance().tipGift;
  // Finds a gift by its kind, or null if the list has none. The cast to a reference throws if an
  // entry is not a gift.
  auto gift = [&](TipGiftType kind) -> TipInfo* {
    for (const auto& info : gifts.infoList) {
      if (dynamic_cast<TipGiftInfo&>(*info).refTipGift->TipGiftType == kind) return info.get();
    }
    return nullptr;
  };
  auto icon = [](engine::Node* bubble) {
    return bubble->Find("BtnInformation/Image")->GetComponent<engine::ui::Image>()->Sprite();
  };
  struct Case {
    TipInfo* tip;
    const char* sprite;
  };
  const Case cases[] = {
      {gift(TipGiftType::Cash), "chest_16"},
      {TipMgr::Instance().tipNews.infoList.at(0).get(), "iconNews"},
      {gift(TipGiftType::None), "chest_16"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.tip, nullptr) << c.sprite;
    Send::SendMsg(SendType::ShowTip, MakeArgs(c.tip));
    // Each new tip is a new copy at the bottom of the column.
    engine::Node* last = column->Children().back().get();
    EXPECT_TRUE(last->ActiveSelf()) << c.sprite;
    EXPECT_EQ(icon(last), c.sprite);
  }
  // The pattern and three copies. The height below counts three rows, because the hidden pattern
  // takes none.
  ASSERT_EQ(Bubbles(column).size(), 4u);
  EXPECT_FLOAT_EQ(rect->Size().y, 3 * row);

  // The cash gift's bubble opens its window and hides; the window holds
  // the gift until it closes.
  gifts.curShowCount = 2;
  // Index 0 is the pattern, then come the copies in the order sent: 1 cash, 2 news, 3 the van.
  engine::Node* cash = Bubbles(column)[1];
  EXPECT_TRUE(Press(cash->Find("BtnInformation")));
  EXPECT_FALSE(cash->ActiveSelf());
  EXPECT_TRUE(WindowMgr::Instance().IsOpen<TipGiftWindow>());
  EXPECT_FLOAT_EQ(rect->Size().y, 2 * row);
  EXPECT_EQ(gifts.curShowCount, 2);
  // The empty van opens nothing, so it goes back at the press.
  engine::Node* van = Bubbles(column)[3];
  EXPECT_TRUE(Press(van->Find("BtnInformation")));
  EXPECT_FALSE(van->ActiveSelf());
  EXPECT_EQ(gifts.curShowCount, 1);
  // Only the news bubble is left.
  EXPECT_FLOAT_EQ(rect->Size().y, row);

  // A tip takes the hidden bubble below the pattern, not a new copy.
  Send::SendMsg(SendType::ShowTip, MakeArgs(gift(TipGiftType::GoldProduct)));
  // Two copies are hidden by now, cash at 1 and the van at 3. The van's is the one taken, still
  // last in the column, and its icon is replaced.
  ASSERT_EQ(Bubbles(column).size(), 4u);
  EXPECT_EQ(column->Children().back().get(), van);
  EXPECT_TRUE(van->ActiveSelf());
  EXPECT_EQ(icon(van), "Upgrade_Treasure");
}

// The coins of a tip window fly from the control that paid, where the
// screen shows it.
TEST_F(MainWindowTest, TipWindowsFlyTheirCoinsFromWhereTheyStand) {
  struct Case {
    const char* window;
    TipGiftType kind;
    const char* press;  // the paying control
    const char* from;   // where the coins start
  };
  // The pressed control need not be where the coins start: the cash window pays on btnOK, but its
  // coins leave from btnAD, and the gold item's leave from the whole panel.
  const Case cases[] = {
      {"TipGiftWindow", TipGiftType::Cash, "Root/BG/btnOK", "Root/BG/btnAD"},
      {"GoldItemWindow", TipGiftType::GoldProduct, "Root/BG/btnSell", "Root/BG"},
  };
  test::Watch watch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    TipInfo* tip = nullptr;
    for (const auto& info : TipMgr::Instance().tipGift.infoList) {
      if (dynamic_cast<TipGiftInfo&>(*info).refTipGift->TipGiftType == c.kind) tip = info.get();
    }
    ASSERT_NE(tip, nullptr);
    if (c.kind == TipGiftType::Cash) TipGiftWindow::OpenWindow(tip);
    else GoldItemWindow::OpenWindow(tip, FactoryMgr::Instance().CurFactoryID());
    Run(3.0, 0.1);  // opened, and the gift's take button is out
    BaseWindow* window = WindowMgr::Instance().GetWindow(c.window);
    ASSERT_TRUE(window->HasOpen());
    // The watch keeps the messages of earlier cases, so each case compares with its own starting
    // size.
    const std::size_t before = watch(SendType::ShowFlyCoin).size();
    ASSERT_TRUE(Press(window->Root()->Find(c.press)));
    ASSERT_EQ(watch(SendType::ShowFlyCoin).size(), before + 1);
    // The arguments are the currency kind, the start point and the count, so index 1 is the point.
    const Vec3 sent = ArgVec3(watch(SendType::ShowFlyCoin).back(), 1);
    // Brings the positions up to date before they are compared with the point sent.
    Game::Current().Ui().Layout();
    const glm::vec3 at = window->Root()->Find(c.from)->Position();
    // Keeps the comparison below from passing with both sides at 0.
    EXPECT_GT(at.x, 0.0f) << "the control stands on the screen";
    EXPECT_FLOAT_EQ(sent.x, at.x);
    EXPECT_FLOAT_EQ(sent.y, at.y);
    EXPECT_FALSE(window->HasOpen());
  }
}

TEST_F(MainWindowTest, NewFloorButtonNeedsTheCameraBelowAndNoPortal) {
  // Gold for the next floor is the first condition. The button stays hidden until the camera flag
  // holds as well.
  CurrencyMgr::Instance().SetGold(1e12);
  ASSERT_TRUE(FactoryMgr::Instance().IsLastFloorCanUnlock());
  EXPECT_FALSE(Shown("Top/btnNewFloor"));
  // The flag is set directly, and the message makes the panel read it.
  CameraViewMgr::Instance().IsClosest = true;
  Send::SendMsg(SendType::CameraClosetChange);
  EXPECT_TRUE(Shown("Top/btnNewFloor"));
  const std::uint64_t flights = Sent(SendType::CameraToLastLockFloor);
  ASSERT_TRUE(Press(Control("Top/btnNewFloor")));
  EXPECT_EQ(Sent(SendType::CameraToLastLockFloor), flights + 1);

  // The other two conditions still hold, since the press only asked for a camera flight, so it is
  // the portal alone that hides the button.
  FactoryMgr::Instance().InPortal = true;
  Send::SendMsg(SendType::CameraClosetChange);
  EXPECT_FALSE(Shown("Top/btnNewFloor"));
}

// The hint's fingertip lands on the screen point of the world point it is
// shown for, moved by the hint's offset, in the window's own space.
TEST_F(MainWindowTest, ClickHintShowsWhereTheWorldPointIsOnScreen) {
  MainWindow& main = Main();
  const engine::Camera& camera = g->MainCamera();
  // A world point 10 units along the ray through the middle of the screen, which is the origin of
  // the window's own space.
  const glm::vec3 centre =
      camera.ScreenPointToRay({camera.PixelWidth() / 2.0f, camera.PixelHeight() / 2.0f}).GetPoint(10.0f);
  const Vec3 offset = MainWindow::kClickOffset;
  // The offset is taken off beforehand, so that ShowClick, which adds it, ends at the centre and
  // the expected local position is (0, 0).
  main.ShowClick({centre.x - offset.x, centre.y - offset.y, centre.z - offset.z});
  ASSERT_TRUE(main.transClick->ActiveSelf());
  const glm::vec3 local = main.Root()->InverseTransformPoint(main.transClick->Position());
  EXPECT_NEAR(local.x, 0.0f, 0.5f);
  EXPECT_NEAR(local.y, 0.0f, 0.5f);
  main.HideClick();
  EXPECT_FALSE(main.transClick->ActiveSelf());
}

// A data folder without the main window's template: the window is
// bookkeeping only, but its panels' models still run.
TEST(MainWindowWithoutTemplateTest, PanelsRunTheirModelsOnNothing) {
  test::TempDir dir;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path(), {.dataDir = test::Fixture("progression-extras")});
  Launch::Instance();
  g->Frame(0.0);
  ASSERT_TRUE(Launch::Instance().Started());
  MainWindow& main = WindowMgr::Instance().GetWindow<MainWindow>();
  // Without a root there are no nodes to look up, so the checks below use the listener table and
  // the panels' own state.
  EXPECT_EQ(main.Root(), nullptr);
  ASSERT_TRUE(main.HasOpen());
  auto tipListeners = [] { return !Send::Instance().broadcastTable[SendType::ShowTip].empty(); };
  EXPECT_TRUE(tipListeners());
  Send::SendMsg(SendType::OpenBoost);
  // IsShow is the timer view's own flag, which follows the message even with no row to show.
  EXPECT_TRUE(main.Top().TimePanel().GetTimerView(FlyRewardType::Boost)->IsShow);
  WindowMgr::Instance().CloseWindow<MainWindow>();
  EXPECT_FALSE(tipListeners());
}

}  // namespace
}  // namespace game
