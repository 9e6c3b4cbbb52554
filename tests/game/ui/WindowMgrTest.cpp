#include "game/ui/WindowMgr.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestGame.h"

namespace game {
namespace {

// Every hook a window sees, in order, into one shared journal.
std::vector<std::string>* journal = nullptr;
void Note(const std::string& name, const char* hook) {
  if (journal) journal->push_back(name + "." + hook);
}

template <int kGroup>
class RecordingWindow : public BaseWindow {
 public:
  explicit RecordingWindow(const char* name) : BaseWindow(name, kGroup) {}
  void OnPreOpen() override { Note(Name(), "OnPreOpen"); }
  void InitMsg() override { Note(Name(), "InitMsg"); }
  void OnOpen() override { Note(Name(), "OnOpen"); }
  void ClearMsg() override { Note(Name(), "ClearMsg"); }
  void OnPreClose() override { Note(Name(), "OnPreClose"); }
  void OnClose() override {
    Note(Name(), "OnClose");
    BaseWindow::OnClose();
  }
  void CloseWindow() override {
    Note(Name(), "CloseWindow");
    BaseWindow::CloseWindow();
  }
};

struct PlainWindow : RecordingWindow<0> {
  static constexpr const char* kWindowName = "PlainWindow";
  PlainWindow() : RecordingWindow(kWindowName) {}
};
struct OtherPlainWindow : RecordingWindow<0> {
  static constexpr const char* kWindowName = "OtherPlainWindow";
  OtherPlainWindow() : RecordingWindow(kWindowName) {}
};
struct ShopLikeWindow : RecordingWindow<2> {
  static constexpr const char* kWindowName = "ShopLikeWindow";
  ShopLikeWindow() : RecordingWindow(kWindowName) {}
};
struct SpinLikeWindow : RecordingWindow<2> {
  static constexpr const char* kWindowName = "SpinLikeWindow";
  SpinLikeWindow() : RecordingWindow(kWindowName) {}
};
struct UpgradeLikeWindow : RecordingWindow<2> {
  static constexpr const char* kWindowName = "UpgradeLikeWindow";
  UpgradeLikeWindow() : RecordingWindow(kWindowName) {}
};

// A window of the main screen itself, which Escape leaves open.
struct ScreenLikeWindow : RecordingWindow<0> {
  static constexpr const char* kWindowName = "ScreenLikeWindow";
  ScreenLikeWindow() : RecordingWindow(kWindowName) {}
  bool TakesEscape() const override { return false; }
};

class WindowMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = test::MakeGame(dir_.Path());
    journal = &hooks_;
  }
  void TearDown() override { journal = nullptr; }

  test::TempDir dir_;
  std::unique_ptr<Game> game_;
  std::vector<std::string> hooks_;
};

using Names = std::vector<std::string>;

// The state switch opens its windows by name; the screens ask by class.
// Both must reach the one object, open or not.
TEST_F(WindowMgrTest, ByNameAndByClassMeanOneWindow) {
  WindowMgr& windows = WindowMgr::Instance();
  windows.RegisterWindow<PlainWindow>();
  windows.OpenWindow("PlainWindow");
  BaseWindow* byName = windows.GetWindow("PlainWindow");
  PlainWindow& byClass = windows.OpenWindow<PlainWindow>();
  EXPECT_EQ(byName, &byClass);
  EXPECT_TRUE(byClass.HasOpen());
  EXPECT_EQ(windows.OpenList(), Names{"PlainWindow"});

  windows.CloseWindow("PlainWindow");
  EXPECT_FALSE(windows.IsOpen<PlainWindow>());
  EXPECT_FALSE(byClass.HasOpen());
  EXPECT_TRUE(windows.OpenList().empty());
}

TEST_F(WindowMgrTest, ByClassFirstThenByNameIsTheSameWindow) {
  WindowMgr& windows = WindowMgr::Instance();
  PlainWindow& byClass = windows.GetWindow<PlainWindow>();
  windows.OpenWindow("PlainWindow");
  EXPECT_EQ(windows.GetWindow("PlainWindow"), &byClass);
  EXPECT_TRUE(byClass.HasOpen());
  windows.CloseWindow<PlainWindow>();
  EXPECT_FALSE(windows.IsOpen("PlainWindow"));
}

TEST_F(WindowMgrTest, RegisteringANameTwiceKeepsTheFirstClass) {
  WindowMgr& windows = WindowMgr::Instance();
  EXPECT_TRUE(windows.RegisterWindow<PlainWindow>());
  EXPECT_FALSE(windows.RegisterWindow("PlainWindow", [] { return std::make_unique<BaseWindow>("PlainWindow"); }));
  EXPECT_NE(dynamic_cast<PlainWindow*>(windows.GetWindow("PlainWindow")), nullptr);
}

// A name made as a plain window before its class was known would become two
// objects when asked for by class: that is refused, never done silently.
TEST_F(WindowMgrTest, ClassAskedAfterItsNameMadeAPlainWindowStops) {
  EXPECT_DEATH(
      {
        WindowMgr& windows = WindowMgr::Instance();
        windows.OpenWindow("PlainWindow");
        windows.GetWindow<PlainWindow>();
      },
      "");
}

TEST_F(WindowMgrTest, OpeningTwiceAndClosingAClosedWindowChangeNothing) {
  WindowMgr& windows = WindowMgr::Instance();
  windows.OpenWindow<PlainWindow>();
  windows.OpenWindow<OtherPlainWindow>();
  windows.OpenWindow<PlainWindow>();
  EXPECT_EQ(windows.OpenList(), (Names{"PlainWindow", "OtherPlainWindow"}));
  hooks_.clear();
  windows.OpenWindow<PlainWindow>();
  windows.CloseWindow<OtherPlainWindow>();
  windows.CloseWindow<OtherPlainWindow>();
  EXPECT_EQ(hooks_, (Names{"OtherPlainWindow.ClearMsg", "OtherPlainWindow.OnPreClose", "OtherPlainWindow.OnClose"}));
}

TEST_F(WindowMgrTest, HooksRunInOrder) {
  WindowMgr& windows = WindowMgr::Instance();
  windows.OpenWindow<PlainWindow>();
  windows.CloseWindow<PlainWindow>();
  EXPECT_EQ(hooks_, (Names{"PlainWindow.OnPreOpen", "PlainWindow.InitMsg", "PlainWindow.OnOpen",
                           "PlainWindow.ClearMsg", "PlainWindow.OnPreClose", "PlainWindow.OnClose"}));
}

// Windows of one non-zero group replace each other: opening one closes the
// others of its group (in opening order, each through its own CloseWindow)
// before it opens; group 0 windows stay.
TEST_F(WindowMgrTest, SameGroupReplaces) {
  WindowMgr& windows = WindowMgr::Instance();
  windows.OpenWindow<ShopLikeWindow>();
  windows.OpenWindow<PlainWindow>();
  windows.OpenWindow<OtherPlainWindow>();
  EXPECT_EQ(windows.OpenList(), (Names{"ShopLikeWindow", "PlainWindow", "OtherPlainWindow"}));
  hooks_.clear();
  windows.OpenWindow<SpinLikeWindow>();
  EXPECT_EQ(windows.OpenList(), (Names{"PlainWindow", "OtherPlainWindow", "SpinLikeWindow"}));
  EXPECT_EQ(hooks_, (Names{"ShopLikeWindow.CloseWindow", "ShopLikeWindow.ClearMsg", "ShopLikeWindow.OnPreClose",
                           "ShopLikeWindow.OnClose", "SpinLikeWindow.OnPreOpen", "SpinLikeWindow.InitMsg",
                           "SpinLikeWindow.OnOpen"}));
}

TEST_F(WindowMgrTest, CloseGroupWalksTheOpenListInOrder) {
  WindowMgr& windows = WindowMgr::Instance();
  // The state switch's walk: group 0 closes around a window of another group.
  windows.OpenWindow<PlainWindow>();
  windows.OpenWindow<UpgradeLikeWindow>();
  windows.OpenWindow<OtherPlainWindow>();
  hooks_.clear();
  windows.CloseGroupWindow(0);
  EXPECT_EQ(windows.OpenList(), Names{"UpgradeLikeWindow"});
  EXPECT_EQ(hooks_, (Names{"PlainWindow.CloseWindow", "PlainWindow.ClearMsg", "PlainWindow.OnPreClose",
                           "PlainWindow.OnClose", "OtherPlainWindow.CloseWindow", "OtherPlainWindow.ClearMsg",
                           "OtherPlainWindow.OnPreClose", "OtherPlainWindow.OnClose"}));
}

// Escape closes the window opened last that takes it, through its own
// close, and passes over the main screen's windows; with none left it
// answers false.
TEST_F(WindowMgrTest, EscapeClosesTheLastWindowThatTakesIt) {
  WindowMgr& windows = WindowMgr::Instance();
  windows.OpenWindow<PlainWindow>();
  windows.OpenWindow<OtherPlainWindow>();
  windows.OpenWindow<ScreenLikeWindow>();
  hooks_.clear();
  EXPECT_TRUE(windows.Escape());
  EXPECT_EQ(windows.OpenList(), (Names{"PlainWindow", "ScreenLikeWindow"}));
  ASSERT_FALSE(hooks_.empty());
  EXPECT_EQ(hooks_.front(), "OtherPlainWindow.CloseWindow") << "closed as its close button closes it";
  EXPECT_TRUE(windows.Escape());
  EXPECT_FALSE(windows.Escape());
  EXPECT_EQ(windows.OpenList(), (Names{"ScreenLikeWindow"}));
}

}  // namespace
}  // namespace game
