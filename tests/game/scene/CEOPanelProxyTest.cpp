// The main screen's CEO panel: a portrait per hired CEO in table order,
// whatever order the hires came in, the panel a row taller per portrait,
// and the buttons' windows.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/features/CEOInfo.h"
#include "game/features/CEOInfoWindow.h"
#include "game/features/CEOMgr.h"
#include "game/features/CEOWindow.h"
#include "game/scene/MainWindow.h"
#include "tests/game/scene/MainScreenTestSupport.h"

namespace game::scene_test {
namespace {

// One row of the parameterised test. Each entry of `hires` is one Upgrade call, so a repeated
// index levels the same CEO up again, while `shown` holds each hired index once, ascending.
struct HireCase {
  const char* name;
  std::vector<std::int32_t> hires;  // one level each, in this order
  std::vector<std::int32_t> shown;
};
// gtest finds this by argument-dependent lookup, so it has to stay in HireCase's namespace; a
// failure then prints the case's name instead of raw bytes.
void PrintTo(const HireCase& c, std::ostream* os) { *os << c.name; }

class CEOPanelProxyTest : public MainScreenTest, public ::testing::WithParamInterface<HireCase> {
 protected:
  static CEOPanelProxy& Panel() { return WindowMgr::Instance().GetWindow<MainWindow>().Top().CEOPanel(); }
};

TEST_P(CEOPanelProxyTest, PortraitsInTableOrderAndARowEach) {
  for (std::int32_t index : GetParam().hires) CEOMgr::Instance().GetInfo(index)->Upgrade(true);
  EXPECT_EQ(Panel().ShownCEOs(), GetParam().shown);
  engine::Node* panel = Panel().ItemGO();
  ASSERT_NE(panel, nullptr);
  // The grid lays the children out in sibling order: the panel's own
  // button, then the portraits.
  std::vector<std::string> names;
  for (const auto& child : panel->Children()) names.push_back(child->Name());
  // The panel's own button takes a row even with nobody hired, so the expected list is never empty
  // and `rows` is at least 1.
  std::vector<std::string> expected{"btnCEO"};
  for (std::int32_t index : GetParam().shown) expected.push_back("CEO" + std::to_string(index));
  EXPECT_EQ(names, expected);
  const auto* grid = panel->GetComponent<engine::ui::GridLayout>();
  ASSERT_NE(grid, nullptr);
  const float rows = static_cast<float>(expected.size());
  // One gap fewer than rows: with CEOs 1 and 3 shown there are three rows, so three cell heights
  // and two spacings; with none, a single cell and no spacing.
  const float height = grid->CellSize().y * rows + grid->Spacing().y * (rows - 1.0f);
  EXPECT_FLOAT_EQ(Panel().Height(), height);
  EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(panel)->Size().y, height);
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Hires, CEOPanelProxyTest,
    ::testing::Values(HireCase{"none", {}, {}}, HireCase{"first", {1}, {1}},
                      HireCase{"laterFirst", {3, 1}, {1, 3}}, HireCase{"mixed", {5, 2, 4, 1}, {1, 2, 4, 5}},
                      HireCase{"levelUpAddsNothing", {2, 2, 2}, {2}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(MainScreenTest, CEOPanelButtonsOpenTheirWindows) {
  // This hire puts the "CEO4" portrait into the panel, which the first press looks up by name.
  CEOMgr::Instance().GetInfo(4)->Upgrade(true);
  CEOPanelProxy& panel = WindowMgr::Instance().GetWindow<MainWindow>().Top().CEOPanel();
  auto press = [&](const char* child) {
    return panel.ItemGO()->Find(child)->GetComponent<engine::ui::Button>()->Press();
  };
  WindowMgr& windows = WindowMgr::Instance();
  ASSERT_TRUE(press("CEO4"));
  EXPECT_TRUE(windows.IsOpen<CEOInfoWindow>());
  // The index shows that the portrait opened the window for its own CEO.
  EXPECT_EQ(windows.GetWindow<CEOInfoWindow>().Index(), 4);
  windows.CloseWindow<CEOInfoWindow>();
  ASSERT_TRUE(press("btnCEO"));
  EXPECT_TRUE(windows.IsOpen<CEOWindow>());
}

}  // namespace
}  // namespace game::scene_test
