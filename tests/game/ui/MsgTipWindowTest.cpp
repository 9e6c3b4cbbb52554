// The message toast's timeline on its shipped template: up 1.5 s, its strip
// fading out for 0.5 s, then closed; the close button; a new text while up.
#include <memory>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/MsgTipWindow.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class MsgTipWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { game_ = test::MakeGame(dir_.Path()); }
  // Frames of 1/60 s until `seconds` more have passed since the toast's test
  // began; times below are read from the first ShowTip.
  void RunTo(double seconds) {
    while (now_ + kFrame / 2 < seconds) {
      game_->Frame(kFrame);
      now_ += kFrame;
    }
  }
  static MsgTipWindow& Tip() { return MsgTipWindow::Instance(); }
  static bool Open() { return WindowMgr::Instance().IsOpen<MsgTipWindow>(); }
  static engine::Node& Find(const char* path) { return *Tip().Root()->Find(path); }
  static float StripAlpha() { return Find("Root/imgBG").GetComponent<engine::ui::CanvasGroup>()->GetAlpha(); }
  static glm::vec2 StripPlace() { return engine::ui::RectTransform::Of(&Find("Root/imgBG"))->AnchoredPosition(); }
  static engine::ui::Button& CloseButton() { return *Find("Root/btnClose").GetComponent<engine::ui::Button>(); }

  test::TempDir dir_;
  std::unique_ptr<Game> game_;
  double now_ = 0.0;
};

TEST_F(MsgTipWindowTest, StaysUpThenFadesOutRisingThenCloses) {
  MsgTipWindow::ShowTip("Get {0} Cash!", {"12K"});
  ASSERT_NE(Tip().Root(), nullptr);
  EXPECT_EQ(Find("Root/imgBG/txtTitle").GetComponent<engine::ui::Text>()->Value(), "Get 12K Cash!");
  const glm::vec2 home = StripPlace();
  RunTo(1.45);
  EXPECT_TRUE(Open());
  EXPECT_FALSE(Tip().Closing());
  EXPECT_FLOAT_EQ(StripAlpha(), 1.0f);
  EXPECT_EQ(StripPlace(), home);
  RunTo(1.75);  // the closing plays: still open, strip going
  EXPECT_TRUE(Open());
  EXPECT_TRUE(Tip().Closing());
  EXPECT_LT(StripAlpha(), 1.0f);
  EXPECT_GT(StripAlpha(), 0.0f);
  EXPECT_GT(StripPlace().y, home.y);
  RunTo(1.95);
  EXPECT_TRUE(Open());
  RunTo(2.05);
  EXPECT_FALSE(Open());
  EXPECT_FALSE(Tip().Root()->ActiveSelf());
  EXPECT_FALSE(Tip().Closing());
}

TEST_F(MsgTipWindowTest, TheCloseButtonCutsTheStayShortOnlyOnce) {
  MsgTipWindow::ShowTip("Not much cash");
  RunTo(0.3);
  EXPECT_TRUE(CloseButton().Press());
  RunTo(0.3 + 2 * kFrame);
  EXPECT_TRUE(Tip().Closing());
  // A second press while the strip goes neither restarts nor stretches it.
  EXPECT_TRUE(CloseButton().Press());
  RunTo(0.75);
  EXPECT_TRUE(Open());
  RunTo(0.85);
  EXPECT_FALSE(Open());
}

TEST_F(MsgTipWindowTest, TheCloseButtonListensOnlyWhileOpen) {
  MsgTipWindow::ShowTip("Not much cash");
  const int open = CloseButton().ListenerCount();
  EXPECT_EQ(open, 1);
  RunTo(2.1);
  ASSERT_FALSE(Open());
  EXPECT_EQ(CloseButton().ListenerCount(), 0);
  MsgTipWindow::ShowTip("Not much diamonds");
  EXPECT_EQ(CloseButton().ListenerCount(), 1);
}

// A second text while the toast is up starts its stay over, whether it comes
// late in the stay or while the strip already fades.
TEST_F(MsgTipWindowTest, ANewTextWhileUpStaysItsFullTime) {
  struct Case {
    const char* name;
    double second;  // when the second text comes
  };
  for (const Case c : {Case{"late in the stay", 1.4}, Case{"while the strip fades", 1.7}}) {
    SCOPED_TRACE(c.name);
    game_.reset();  // a fresh game on the same folder for each case
    game_ = test::MakeGame(dir_.Path());
    now_ = 0.0;
    MsgTipWindow::ShowTip("Get 5 Cash!");
    const glm::vec2 home = StripPlace();
    RunTo(c.second);
    MsgTipWindow::ShowTip("Not much cash");
    EXPECT_EQ(Find("Root/imgBG/txtTitle").GetComponent<engine::ui::Text>()->Value(), "Not much cash");
    EXPECT_EQ(MsgTipWindow::LastShown(), "Not much cash");
    EXPECT_FALSE(Tip().Closing());
    EXPECT_FLOAT_EQ(StripAlpha(), 1.0f);
    EXPECT_EQ(StripPlace(), home);
    RunTo(c.second + 1.45);
    EXPECT_TRUE(Open());
    EXPECT_FLOAT_EQ(StripAlpha(), 1.0f);
    RunTo(c.second + 1.95);
    EXPECT_TRUE(Open());
    RunTo(c.second + 2.05);
    EXPECT_FALSE(Open());
  }
}

// Closed from outside while the strip fades (a state switch), then shown
// again: the strip is whole again and the old close does not cut the new stay.
TEST_F(MsgTipWindowTest, ShownAgainAfterACloseFromOutsideStartsWhole) {
  MsgTipWindow::ShowTip("Get 5 Cash!");
  const glm::vec2 home = StripPlace();
  RunTo(1.7);
  ASSERT_TRUE(Tip().Closing());
  WindowMgr::Instance().CloseGroupWindow(0);
  ASSERT_FALSE(Open());
  EXPECT_FALSE(Tip().Closing());
  RunTo(1.8);
  MsgTipWindow::ShowTip("Not much cash");
  EXPECT_FLOAT_EQ(StripAlpha(), 1.0f);
  EXPECT_EQ(StripPlace(), home);
  RunTo(2.5);  // past the first toast's close
  EXPECT_TRUE(Open());
  RunTo(1.8 + 1.95);
  EXPECT_TRUE(Open());
  RunTo(1.8 + 2.05);
  EXPECT_FALSE(Open());
}

}  // namespace
}  // namespace game
