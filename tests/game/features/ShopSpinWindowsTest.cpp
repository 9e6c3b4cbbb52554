// The shop and the prize wheel on the shipped templates: the shop's titles
// and rows stand one under the other, a time warp's coins fly from the row
// pressed, the shop opens at its top; the wheel's slots stand around it and
// a won slot ends under the pointer, its prize flying from the wheel.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIRoot.h"
#include "game/core/Send.h"
#include "game/economy/CurrencyMgr.h"
#include "game/features/ShopWindow.h"
#include "game/features/SpinMgr.h"
#include "game/features/SpinWindow.h"
#include "game/services/AdManager.h"
#include "game/services/AdNetwork.h"
#include "game/services/AdsHandler.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

class ShopSpinWindowsTest : public test::StartedGameTest {
 protected:
  static WindowMgr& Windows() { return WindowMgr::Instance(); }
  template <class W>
  static engine::Node* At(std::string_view path) {
    engine::Node* root = Windows().GetWindow<W>().Root();
    if (root) engine::ui::LayOut(*root);
    engine::Node* node = root ? root->Find(path) : nullptr;
    EXPECT_NE(node, nullptr) << path;
    return node;
  }
  static void Press(engine::Node* node) {
    auto* button = node ? node->GetComponent<engine::ui::Button>() : nullptr;
    ASSERT_NE(button, nullptr);
    button->Press();
  }
  static glm::vec3 Where(engine::Node* node) { return node ? node->Position() : glm::vec3(0.0f); }
  static glm::vec3 FlyStart(const MsgArgs& args) {
    const Vec3 p = ArgVec3(args, 1);
    return {p.x, p.y, p.z};
  }
  void AdsReady() {
    AdsHandler::UseNetwork(std::make_unique<LocalAdNetwork>(*LocalAdOptions::ForMode("ready")));
    AdManager::Instance().Init();
    Frames(3, 0.5);
    ASSERT_TRUE(AdManager::Instance().IsRewardADReady());
  }
};

// The `i`-th child named `name` of `parent`: the copies of a row template
// all carry the template's name.
engine::Node* Nth(engine::Node* parent, std::string_view name, std::size_t i) {
  if (!parent) return nullptr;
  for (const auto& child : parent->Children()) {
    if (child->Name() == name && i-- == 0) return child.get();
  }
  ADD_FAILURE() << "no copy " << i << " of " << name;
  return nullptr;
}

TEST_F(ShopSpinWindowsTest, ShopTitlesAndRowsStandOneUnderTheOther) {
  ShopWindow& shop = Windows().OpenWindow<ShopWindow>();
  Frames(2, 1.0 / 60.0);
  std::vector<engine::Node*> column{At<ShopWindow>(ShopWindow::timeWarpTitle)};
  for (std::size_t i = 0; i < shop.timeWarpRows.size(); ++i) column.push_back(Nth(At<ShopWindow>(ShopWindow::timeWarpGroup), ShopWindow::kRowTemplate, i));
  column.push_back(At<ShopWindow>(ShopWindow::boostTitle));
  for (std::size_t i = 0; i < shop.boostRows.size(); ++i) column.push_back(Nth(At<ShopWindow>(ShopWindow::boostGroup), ShopWindow::kRowTemplate, i));
  ASSERT_EQ(column.size(), 2u + 4u + 9u);
  for (std::size_t i = 1; i < column.size(); ++i) {
    ASSERT_TRUE(column[i - 1] && column[i]);
    const engine::ui::Rect above = engine::ui::RectTransform::Of(column[i - 1])->CanvasRect();
    const engine::ui::Rect below = engine::ui::RectTransform::Of(column[i])->CanvasRect();
    EXPECT_LE(below.Max().y, above.Min().y + 0.5f) << column[i]->Name() << " #" << i << " overlaps the one above";
  }
}

TEST_F(ShopSpinWindowsTest, TimeWarpCoinsFlyFromThePressedRow) {
  ShopWindow& shop = Windows().OpenWindow<ShopWindow>();
  Frames(2, 1.0 / 60.0);
  auto& flyCoins = watch(SendType::ShowFlyCoin);
  std::vector<float> heights;
  for (std::size_t i = 0; i < shop.timeWarpRows.size(); ++i) {
    SCOPED_TRACE(i);
    CurrencyMgr::Instance().SetDiamond(1000.0);
    engine::Node* row = Nth(At<ShopWindow>(ShopWindow::timeWarpGroup), ShopWindow::kRowTemplate, i);
    Press(row ? row->Find(ShopWindow::btnBuy) : nullptr);
    ASSERT_EQ(flyCoins.size(), i + 1);
    const glm::vec3 start = FlyStart(flyCoins.back());
    const glm::vec3 expected = Where(row);
    EXPECT_NEAR(start.x, expected.x, 0.5f);
    EXPECT_NEAR(start.y, expected.y, 0.5f);
    heights.push_back(start.y);
  }
  for (std::size_t i = 1; i < heights.size(); ++i) EXPECT_LT(heights[i], heights[i - 1]) << "row " << i;
  EXPECT_GT(heights.back(), 0.0f);
}

TEST_F(ShopSpinWindowsTest, ShopOpensAtItsTop) {
  Windows().OpenWindow<ShopWindow>();
  Frames(2, 1.0 / 60.0);
  engine::Node* view = At<ShopWindow>(ShopWindow::scrollView);
  auto* scroll = view ? view->GetComponent<engine::ui::ScrollView>() : nullptr;
  ASSERT_NE(scroll, nullptr);
  ASSERT_GT(scroll->MaxOffset(), 300.0f) << "thirteen offers do not fit the view";
  scroll->SetOffset(300.0f);
  Windows().CloseWindow<ShopWindow>();
  Frames(30, 1.0 / 60.0);
  Windows().OpenWindow<ShopWindow>();
  EXPECT_EQ(scroll->Offset(), 0.0f);
}

// Clockwise from straight up, in degrees 0..360, of `p` around `centre`.
float Bearing(glm::vec3 p, glm::vec3 centre) {
  const float a = std::atan2(p.x - centre.x, p.y - centre.y) * 180.0f / 3.14159265f;
  return a < 0.0f ? a + 360.0f : a;
}

float AngleGap(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// Slot `i`'s prize icon.
engine::Node* SlotIcon(engine::Node* slots, std::size_t i) {
  engine::Node* slot = Nth(slots, SpinWindow::kSlotTemplate, i);
  return slot ? slot->Find(SpinWindow::imgIcon) : nullptr;
}

TEST_F(ShopSpinWindowsTest, SlotsGoClockwiseFromTheTop) {
  Windows().OpenWindow<SpinWindow>();
  Frames(30, 1.0 / 60.0);
  const std::size_t n = SpinMgr::Instance().infoList.size();
  ASSERT_EQ(n, 8u);
  const glm::vec3 centre = Where(At<SpinWindow>(SpinWindow::imgWheel));
  for (std::size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(AngleGap(Bearing(Where(SlotIcon(At<SpinWindow>(SpinWindow::slotParent), i)), centre), 45.0f * static_cast<float>(i)), 0.5f);
  }
}

TEST_F(ShopSpinWindowsTest, WonSlotStopsUnderThePointerAndItsPrizeFliesFromTheWheel) {
  AdsReady();
  SpinWindow& wheel = Windows().OpenWindow<SpinWindow>();
  Frames(30, 1.0 / 60.0);
  auto& flyCoins = watch(SendType::ShowFlyCoin);
  const glm::vec3 centre = Where(At<SpinWindow>(SpinWindow::imgWheel));
  const glm::vec3 pointer = Where(At<SpinWindow>("Root/BG/Pointer"));
  ASSERT_LT(AngleGap(Bearing(pointer, centre), 0.0f), 0.5f) << "the pointer stands on top";
  // A few spins, each starting where the one before stopped.
  for (int spin = 0; spin < 4; ++spin) {
    SCOPED_TRACE(spin);
    Press(At<SpinWindow>(SpinWindow::btnSpin));
    Frames(240, 1.0 / 60.0);
    ASSERT_FALSE(wheel.Turning());
    ASSERT_EQ(flyCoins.size(), static_cast<std::size_t>(spin + 1));
    const std::vector<SpinInfo>& infos = SpinMgr::Instance().infoList;
    std::size_t won = infos.size();
    for (std::size_t i = 0; i < infos.size(); ++i) {
      if (infos[i].refSpin->Index == wheel.LastIndex()) won = i;
    }
    ASSERT_LT(won, infos.size());
    EXPECT_LT(AngleGap(Bearing(Where(SlotIcon(At<SpinWindow>(SpinWindow::slotParent), won)), centre), 0.0f), 0.5f)
        << "slot " << won << " is not under the pointer";
    const glm::vec3 start = FlyStart(flyCoins.back());
    EXPECT_NEAR(start.x, centre.x, 0.5f);
    EXPECT_NEAR(start.y, centre.y, 0.5f);
  }
  EXPECT_GT(centre.y, 0.0f);
}

}  // namespace
}  // namespace game
