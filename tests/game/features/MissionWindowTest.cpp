// The mission screen on the shipped templates: the collect flies its
// diamonds from where the button stands, and the row slides out, takes the
// slot's next mission and slides back in.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRoot.h"
#include "game/core/Send.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/features/MissionWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

class MissionWindowTest : public test::StartedGameTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartedGameTest::SetUp());
    // Every floor of factory 1: the first two missions and the first one's
    // successor are done at once.
    FactoryMgr::Instance().GetFacotryInfoFromID(1)->UnlockAll();
    WindowMgr::Instance().OpenWindow<MissionWindow>();
    Frames(5, 0.1);
  }
  static engine::Node* At(std::string_view path) {
    engine::Node* root = WindowMgr::Instance().GetWindow<MissionWindow>().Root();
    engine::Node* node = root ? root->Find(path) : nullptr;
    EXPECT_NE(node, nullptr) << path;
    return node;
  }
  static std::string Desc(int slot) {
    engine::Node* node = At("Root/BG/List/Mission" + std::to_string(slot) + "/Item/txtDesc");
    auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->Value() : "<no text>";
  }
  static float SlideX(int slot) {
    engine::Node* node = At("Root/BG/List/Mission" + std::to_string(slot) + "/Item");
    return node ? engine::ui::RectTransform::Of(node)->AnchoredPosition().x : -1.0f;
  }
  static engine::Node* Collect(int slot) { return At("Root/BG/List/Mission" + std::to_string(slot) + "/Item/btnCollect"); }
  static void Press(int slot) {
    engine::Node* node = Collect(slot);
    if (auto* button = node ? node->GetComponent<engine::ui::Button>() : nullptr) button->Press();
  }
};

TEST_F(MissionWindowTest, DiamondsFlyFromTheCollectButton) {
  auto& flyCoins = watch(SendType::ShowFlyCoin);
  for (int slot : {0, 1}) {
    SCOPED_TRACE(slot);
    flyCoins.clear();
    const double before = CurrencyMgr::Instance().Diamond();
    // Where the button stands once laid out (a headless frame lays nothing out).
    engine::Node* top = Collect(slot);
    while (top->Parent()) top = top->Parent();
    engine::ui::LayOut(*top);
    const glm::vec3 button = Collect(slot)->Position();
    Press(slot);
    ASSERT_EQ(flyCoins.size(), 1u);
    const Vec3 from = ArgVec3(flyCoins[0], 1);
    // Rows stand apart: a sender passing a fixed point would fail one of them.
    EXPECT_FLOAT_EQ(from.x, button.x);
    EXPECT_FLOAT_EQ(from.y, button.y);
    EXPECT_NE(from.y, 0.0f);
    EXPECT_EQ(ArgEnum<CurrencyType>(flyCoins[0], 0), CurrencyType::Diamond);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond() - before, ArgInt(flyCoins[0], 2));
  }
}

TEST_F(MissionWindowTest, RowSlidesOutAndBackInWithTheNextMission) {
  const std::string first = Desc(0);
  Press(0);
  struct Step {
    int frames;         // of 0.05 s each, from the step before
    bool right;         // the row stands right of its rest
    bool atRest;        // the row is back where it belongs
    bool showsFirst;    // it still shows the collected mission
  };
  const Step steps[] = {
      {4, true, false, true},    // 0.2 s: leaving
      {8, false, false, false},  // 0.6 s: the next mission comes in from the left
      {10, false, true, false},  // 1.1 s: in place
  };
  for (const Step& s : steps) {
    Frames(s.frames, 0.05);
    EXPECT_EQ(SlideX(0) > 0.0f, s.right) << SlideX(0);
    EXPECT_EQ(SlideX(0) == 0.0f, s.atRest) << SlideX(0);
    EXPECT_EQ(Desc(0) == first, s.showsFirst) << Desc(0);
  }
  EXPECT_NE(Desc(0), "");
}

TEST_F(MissionWindowTest, ClosingMidSlideLeavesTheRowsInPlace) {
  Press(0);
  Frames(4, 0.05);
  ASSERT_GT(SlideX(0), 0.0f);
  // Open again before the slide would have ended by itself.
  WindowMgr::Instance().CloseWindow<MissionWindow>();
  Frames(3, 0.1);
  WindowMgr::Instance().OpenWindow<MissionWindow>();
  Frames(1, 0.05);
  EXPECT_EQ(SlideX(0), 0.0f);
  EXPECT_NE(Desc(0), "Open floor no. 2 of your empire");
}

}  // namespace
}  // namespace game
