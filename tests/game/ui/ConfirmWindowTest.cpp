// The yes-or-no question on its shipped template: only Yes runs what was
// asked about, once; every other way out (No, Escape, a tap beside it, a
// group close) drops it; a second question replaces the first.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/ConfirmWindow.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

class ConfirmWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { game_ = test::MakeGame(dir_.Path()); }
  static bool Open() { return WindowMgr::Instance().IsOpen<ConfirmWindow>(); }
  static bool Press(const char* path) {
    return ConfirmWindow::Instance().Root()->Find(path)->GetComponent<engine::ui::Button>()->Press();
  }

  test::TempDir dir_;
  std::unique_ptr<Game> game_;
};

TEST_F(ConfirmWindowTest, OnlyYesRunsTheAnswerOnce) {
  struct Case {
    const char* how;
    void (*answer)();
    int ran;
  };
  const Case cases[] = {
      {"yes", [] { ASSERT_TRUE(Press("Root/BG/btnYes")); }, 1},
      {"no", [] { ASSERT_TRUE(Press("Root/BG/btnNo")); }, 0},
      {"escape", [] { EXPECT_TRUE(WindowMgr::Instance().Escape()); }, 0},
      {"beside it", [] { ASSERT_TRUE(Press("EmptyClose")); }, 0},
      {"group close", [] { WindowMgr::Instance().CloseGroupWindow(0); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    int ran = 0;
    ConfirmWindow::Ask("Sure?", [&ran] { ++ran; });
    ASSERT_TRUE(Open());
    const engine::Node* question = ConfirmWindow::Instance().Root()->Find(ConfirmWindow::txtQuestion);
    EXPECT_EQ(question->GetComponent<engine::ui::Text>()->Value(), "Sure?");
    c.answer();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(ConfirmWindow::Instance().Pending());
    ConfirmWindow::Instance().OnYesClick();  // closed: a late Yes runs nothing
    EXPECT_EQ(ran, c.ran);
  }
}

TEST_F(ConfirmWindowTest, ASecondQuestionReplacesTheFirst) {
  std::vector<std::string> ran;
  ConfirmWindow::Ask("First?", [&ran] { ran.push_back("first"); });
  ConfirmWindow::Ask("Second?", [&ran] { ran.push_back("second"); });
  EXPECT_EQ(ConfirmWindow::Instance().Question(), "Second?");
  EXPECT_EQ(WindowMgr::Instance().OpenList(), std::vector<std::string>{ConfirmWindow::kWindowName});
  ConfirmWindow::Instance().OnYesClick();
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
}

}  // namespace
}  // namespace game
