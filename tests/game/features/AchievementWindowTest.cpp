// The achievement screen on the shipped templates: the list stands at its
// top a frame after opening, rows handed to other achievements as it scrolls
// show theirs, and a collect through a row's button shows the panel.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/features/AchievementActions.h"
#include "game/features/AchievementData.h"
#include "game/features/AchievementMgr.h"
#include "game/features/AchievementWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

// ASSERT macros inside Open leave only Open, so a window without its list fails there and the test
// body still runs on.
class AchievementWindowTest : public test::StartedGameTest {
 protected:
  static AchievementWindow& Screen() { return WindowMgr::Instance().GetWindow<AchievementWindow>(); }
  void Open() {
    WindowMgr::Instance().OpenWindow<AchievementWindow>();
    Frames(5, 0.1);
    ASSERT_NE(Screen().List(), nullptr);
  }
  // Any missing link (no row, no item, no node at the path, no text component) gives "<no text>",
  // so a comparison fails with a readable value instead of following a null pointer.
  static std::string TextIn(const AchievementView* row, std::string_view path) {
    engine::Node* node = row && row->Item() ? row->Item()->Find(path) : nullptr;
    auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->Value() : "<no text>";
  }
};

TEST_F(AchievementWindowTest, OpensAtTheTopOneFrameLater) {
  Open();
  engine::ui::ScrollList& list = *Screen().List();
  // The list is moved off the top first; otherwise an offset of 0 after reopening would prove
  // nothing. The same list reference is read after the close, so the test also relies on the
  // window keeping its list between openings.
  list.SetOffset(600.0f);
  ASSERT_GT(list.Offset(), 0.0f);
  WindowMgr::Instance().CloseWindow<AchievementWindow>();
  Frames(5, 0.1);
  WindowMgr::Instance().OpenWindow<AchievementWindow>();
  Frames(1, 0.02);
  EXPECT_EQ(list.Offset(), 0.0f);
  EXPECT_NE(Screen().FindRow(1), nullptr);
}

TEST_F(AchievementWindowTest, RecycledRowsShowTheirNewAchievement) {
  Open();
  engine::ui::ScrollList& list = *Screen().List();
  const int made = list.CreatedCount();
  // Without fewer rows than items nothing would be recycled, and the checks below would pass on
  // rows that were never handed on.
  ASSERT_LT(made, list.ItemCount()) << "the list builds only what shows";
  // List positions count from 0 and achievements from 1, so position 8 brings achievement 9 into
  // view.
  list.ScrollTo(8);
  struct Case {
    std::int32_t index;
    const char* desc;
    const char* fill;
  };
  const Case cases[] = {
      {9, "Produce 30000 eggs in the Eggnog Plant", "0/30000"},
      {10, "Produce 40000 eggs in the Golden Nest", "0/40000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const AchievementView* row = Screen().FindRow(c.index);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(TextIn(row, AchievementView::txtDesc), c.desc);
    EXPECT_EQ(TextIn(row, AchievementView::txtFill), c.fill);
    EXPECT_EQ(TextIn(row, AchievementView::txtReward), "Reward: FirstFactory profit X1");
  }
  EXPECT_EQ(Screen().FindRow(1), nullptr) << "scrolled out of view";
  EXPECT_LE(list.CreatedCount(), made + 1) << "rows are handed on, not made anew";
  // Back at the top: the row named after achievement 1 is the one showing it,
  // not a pooled row that showed it before.
  for (int index : {8, 0, 8, 0}) list.ScrollTo(index);
  const AchievementView* first = Screen().FindRow(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Screen().Root()->Find("Root/BG/List/Content/Ach1"), first->Item());
}

TEST_F(AchievementWindowTest, CollectThroughTheRowShowsThePanelAndOkHidesIt) {
  // The goal is met by setting the count directly, before the window opens, so the row is first
  // shown ready to collect and without its cover.
  AchievementMgr::Instance().GetData(1)->SetCurValue(100);
  Open();
  AchievementView* row = Screen().FindRow(1);
  ASSERT_NE(row, nullptr);
  ASSERT_FALSE(row->coverShown);
  engine::Node* root = Screen().Root();
  // The button is found by its path and pressed, rather than calling the collect action, so the
  // link from the row's button to the action is tested too.
  root->Find("Root/BG/List/Content/Ach1/btnCollect")->GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(AchievementActions::Read(1)->state, "Complete");
  EXPECT_TRUE(root->Find(AchievementWindow::panelPath)->ActiveSelf());
  EXPECT_EQ(root->Find(AchievementWindow::txtPanel)->GetComponent<engine::ui::Text>()->Value(),
            "Reward: FirstFactory profit X2");
  // Rows pass from one achievement to another, so the row is looked up again after the collect
  // instead of trusting the earlier pointer.
  row = Screen().FindRow(1);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->Item()->Find(AchievementView::imgDone)->ActiveSelf());
  EXPECT_FALSE(row->Item()->Find(AchievementView::btnCollect)->ActiveSelf());
  root->Find(AchievementWindow::btnOk)->GetComponent<engine::ui::Button>()->Press();
  EXPECT_FALSE(root->Find(AchievementWindow::panelPath)->ActiveSelf());
}

}  // namespace
}  // namespace game
