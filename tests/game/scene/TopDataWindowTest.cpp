// The currency bar: its numbers follow the wallet, its "+" buttons open the
// shop, and the close button it lends goes away with the screen it was lent
// to, whichever way that screen closes.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/boot/GameStateMgr.h"
#include "game/core/Send.h"
#include "game/core/ToolMgr.h"
#include "game/economy/CurrencyMgr.h"
#include "game/features/ShopWindow.h"
#include "tests/game/scene/MainScreenTestSupport.h"

namespace game::scene_test {
namespace {

constexpr const char* kCoinText = "Root/up/BG/Coin/Text";
constexpr const char* kDiamondText = "Root/up/BG/Diamond/Text";
constexpr const char* kClose = "Root/up/btnClose";

// A screen of a group of its own that borrows the close button, and a
// rival of that group that replaces it.
constexpr int kLenderGroup = 5;
struct LenderWindow : BaseWindow {
  static constexpr const char* kWindowName = "LenderWindow";
  LenderWindow() : BaseWindow(kWindowName, kLenderGroup) {}
  void OnOpen() override { Send::SendMsg(SendType::ShowTopClose, MakeArgs(std::string(kWindowName))); }
};
struct RivalWindow : BaseWindow {
  static constexpr const char* kWindowName = "RivalWindow";
  RivalWindow() : BaseWindow(kWindowName, kLenderGroup) {}
};

class TopDataWindowTest : public MainScreenTest {
 protected:
  // As the screen shows it: texts that wait for the next draw are written.
  static std::string Text(const char* path) {
    Game::Current().Ui().Layout();
    return BarNode(path)->GetComponent<engine::ui::Text>()->Value();
  }
  static bool CloseShown() { return BarNode(kClose)->ActiveInHierarchy(); }
  static void Press(const char* path) { EXPECT_TRUE(BarNode(path)->GetComponent<engine::ui::Button>()->Press()); }
  static CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }
};

TEST_F(TopDataWindowTest, NumbersFollowTheWalletAbbreviated) {
  const double amounts[] = {0.0, 999.0, 1234.0, 56789012.0, 3.5e15, 7.25e40};
  for (double amount : amounts) {
    Wallet().SetGold(amount);
    Wallet().SetDiamond(amount);
    EXPECT_EQ(Text(kCoinText), ToolMgr::ACNum(Wallet().Gold(), false, 3)) << amount;
    EXPECT_EQ(Text(kDiamondText), ToolMgr::ACNum(Wallet().Diamond(), false, 3)) << amount;
  }
  // The units table's own words, not digits that overflow the bar.
  Wallet().SetGold(56789012.0);
  EXPECT_EQ(Text(kCoinText), "56.79M");
}

TEST_F(TopDataWindowTest, ReopenedBarShowsWhatChangedWhileItWasClosed) {
  WindowMgr& windows = WindowMgr::Instance();
  windows.CloseWindow<TopDataWindow>();
  Wallet().SetGold(4200.0);
  Wallet().SetDiamond(17.0);
  windows.OpenWindow<TopDataWindow>();
  EXPECT_EQ(Text(kCoinText), "4.2K");
  EXPECT_EQ(Text(kDiamondText), "17");
}

TEST_F(TopDataWindowTest, BothAddButtonsOpenTheShopWhichBorrowsTheCloseButton) {
  for (const char* add : {"Root/up/BG/Coin/BtnAdd", "Root/up/BG/Diamond/BtnAdd"}) {
    WindowMgr& windows = WindowMgr::Instance();
    ASSERT_FALSE(windows.IsOpen<ShopWindow>());
    EXPECT_FALSE(CloseShown());
    Press(add);
    EXPECT_TRUE(windows.IsOpen<ShopWindow>()) << add;
    EXPECT_TRUE(CloseShown()) << add;

    Press(kClose);
    EXPECT_FALSE(windows.IsOpen<ShopWindow>()) << add;
    EXPECT_FALSE(CloseShown()) << add;
    EXPECT_EQ(Bar().CloseWindowName(), ShopWindow::kWindowName);
  }
}

TEST_F(TopDataWindowTest, CloseButtonIsOnlyLentWhileTheBarIsOpen) {
  WindowMgr& windows = WindowMgr::Instance();
  windows.CloseWindow<TopDataWindow>();
  windows.OpenWindow<ShopWindow>();
  windows.OpenWindow<TopDataWindow>();
  EXPECT_FALSE(CloseShown());
  // Not subscribed while closed: the button does nothing either.
  windows.CloseWindow<TopDataWindow>();
  Bar().OnCloseClick();
  EXPECT_TRUE(windows.IsOpen<ShopWindow>());
}

TEST_F(TopDataWindowTest, CloseButtonGoesWithTheLendingScreenHoweverItCloses) {
  struct Case {
    const char* way;
    std::function<void()> lend;
    std::function<void()> close;
  };
  WindowMgr& windows = WindowMgr::Instance();
  const Case cases[] = {
      {"its own close", [&] { windows.OpenWindow<ShopWindow>(); },
       [&] { windows.GetWindow<ShopWindow>().CloseWindow(); }},
      {"a group replacement", [&] { windows.OpenWindow<LenderWindow>(); },
       [&] { windows.OpenWindow<RivalWindow>(); }},
      {"a state switch", [&] { windows.OpenWindow<ShopWindow>(); },
       [] {
         GameStateMgr::Instance().SwitchState(GameState::Loading);
         GameStateMgr::Instance().SwitchState(GameState::Main);
       }},
  };
  for (const Case& c : cases) {
    c.lend();
    Frames(1);
    ASSERT_TRUE(CloseShown()) << c.way;
    c.close();
    Frames(1);
    EXPECT_FALSE(CloseShown()) << c.way;
    windows.CloseWindow<RivalWindow>();
  }
}

TEST_F(TopDataWindowTest, UsedCloseButtonKeepsTheNameAndDoesNothingMore) {
  WindowMgr& windows = WindowMgr::Instance();
  windows.OpenWindow<ShopWindow>();
  Press(kClose);
  ASSERT_FALSE(windows.IsOpen<ShopWindow>());
  Bar().OnCloseClick();
  EXPECT_FALSE(windows.IsOpen<ShopWindow>());
  EXPECT_FALSE(CloseShown());
  EXPECT_EQ(Bar().CloseWindowName(), ShopWindow::kWindowName);
}

}  // namespace
}  // namespace game::scene_test
