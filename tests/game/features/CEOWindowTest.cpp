// The CEO window and the CEO detail window on the shipped tables and
// templates: what a card and the detail window show at each level, and that
// both follow hires and level-ups while open.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyMgr.h"
#include "game/features/CEOInfo.h"
#include "game/features/CEOInfoWindow.h"
#include "game/features/CEOMgr.h"
#include "game/features/CEOWindow.h"
#include "tests/game/scene/MainScreenTestSupport.h"

namespace game::scene_test {
namespace {

class CEOWindowTest : public MainScreenTest {
 protected:
  static void SetLevel(std::int32_t index, std::int32_t lv) {
    CEOInfo* info = CEOMgr::Instance().GetInfo(index);
    ASSERT_NE(info, nullptr);
    while (info->Lv() < lv) info->Upgrade(true);
  }
  static engine::Node* Find(BaseWindow& window, const std::string& path) {
    engine::Node* node = window.Root() ? window.Root()->Find(path) : nullptr;
    EXPECT_NE(node, nullptr) << path;
    return node;
  }
  static bool Shown(BaseWindow& window, const std::string& path) {
    engine::Node* node = Find(window, path);
    return node && node->ActiveSelf();
  }
  static std::string Text(BaseWindow& window, const std::string& path) {
    engine::Node* node = Find(window, path);
    auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->Value() : "<no text>";
  }
  static CEOWindow& Ceos() { return WindowMgr::Instance().GetWindow<CEOWindow>(); }
  static std::string Card(std::int32_t index, const std::string& rest) {
    return std::string(CEOWindow::content) + "/CEO" + std::to_string(index) + "/" + rest;
  }
};

TEST_F(CEOWindowTest, OneCardPerCeoInTableOrder) {
  WindowMgr::Instance().OpenWindow<CEOWindow>();
  const auto& infos = CEOMgr::Instance().infoList;
  ASSERT_EQ(Ceos().Cards().size(), infos.size());
  engine::Node* content = Find(Ceos(), std::string(CEOWindow::content));
  ASSERT_NE(content, nullptr);
  for (std::size_t i = 0; i < infos.size(); ++i) {
    const std::int32_t index = infos[i]->refCEO->Index;
    EXPECT_EQ(Ceos().Cards()[i].Index(), index);
    EXPECT_EQ(content->Children()[i]->Name(), "CEO" + std::to_string(index));
    EXPECT_EQ(Text(Ceos(), Card(index, "txtName")), infos[i]->GetName());
  }
}

// Henrietta (Cost 10; Profits 0.125, AwayTime 6) at each level.
struct CardCase {
  std::int32_t lv;
  const char* level;
  const char* price;
  bool button;
  bool lock;
  const char* skills;
  const char* detailPrice;
};
constexpr CardCase kCards[] = {
    {0, "Lv 0", "8", false, true, "Floor profits +0%\nOffline time +0 min", "8"},
    {1, "Lv 1", "10", true, false, "Floor profits +12.5%\nOffline time +6 min", "10"},
    {4, "Lv 4", "16", true, false, "Floor profits +50%\nOffline time +24 min", "16"},
    {5, "Lv 5", "18", false, false, "Floor profits +62.5%\nOffline time +30 min", "Max"},
};

TEST_F(CEOWindowTest, CardAndDetailFollowTheLevelWhileOpen) {
  WindowMgr::Instance().OpenWindow<CEOWindow>();
  ASSERT_TRUE(CEOInfoWindow::Open(1));
  CEOInfoWindow& detail = WindowMgr::Instance().GetWindow<CEOInfoWindow>();
  for (const CardCase& c : kCards) {
    SCOPED_TRACE(c.lv);
    SetLevel(1, c.lv);
    EXPECT_EQ(Text(Ceos(), Card(1, "txtLv")), c.level);
    EXPECT_EQ(Text(Ceos(), Card(1, "btnUpgrade/txtPrice")), c.price);
    EXPECT_EQ(Shown(Ceos(), Card(1, "btnUpgrade")), c.button);
    EXPECT_EQ(Shown(Ceos(), Card(1, "imgLock")), c.lock);
    EXPECT_EQ(Text(Ceos(), Card(1, "txtSkill")), c.skills);
    if (c.lv == 0) continue;  // the detail window is for hired CEOs
    EXPECT_EQ(Text(detail, std::string(CEOInfoWindow::txtPrice)), c.detailPrice);
    EXPECT_EQ(Shown(detail, std::string(CEOInfoWindow::btnUpgrade)), c.button);
    EXPECT_EQ(Text(detail, std::string(CEOInfoWindow::txtSkill)), c.skills);
  }
}

TEST_F(CEOWindowTest, HireBlockPriceAndItsEnd) {
  CurrencyMgr::Instance().AddDiamond(1000);
  WindowMgr::Instance().OpenWindow<CEOWindow>();
  const std::string price = std::string(CEOWindow::txtHirePrice);
  const std::string block = std::string(CEOWindow::hireBlock);
  EXPECT_EQ(Text(Ceos(), price), "Free");
  auto* hire = Find(Ceos(), std::string(CEOWindow::btnHire))->GetComponent<engine::ui::Button>();
  const char* next[] = {"20", "40", "60", "80"};
  for (const char* expected : next) {
    ASSERT_TRUE(hire->Press());
    EXPECT_EQ(Text(Ceos(), price), expected);
    EXPECT_TRUE(Shown(Ceos(), block));
  }
  ASSERT_TRUE(hire->Press());
  EXPECT_FALSE(Shown(Ceos(), block)) << "everybody is hired";
  EXPECT_FALSE(CEOMgr::Instance().HasCEOLock());
}

TEST_F(CEOWindowTest, DetailWindowShowsTheCeoItOpensFor) {
  SetLevel(3, 2);
  ASSERT_TRUE(CEOInfoWindow::Open(3));
  CEOInfoWindow& detail = WindowMgr::Instance().GetWindow<CEOInfoWindow>();
  const CEOInfo& info = *CEOMgr::Instance().GetInfo(3);
  EXPECT_EQ(Text(detail, std::string(CEOInfoWindow::txtTitle)), info.GetName());
  EXPECT_EQ(Text(detail, std::string(CEOInfoWindow::txtDesc)), info.refCEO->Desc);
  EXPECT_EQ(detail.IconSprite(), info.GetCEOIcon());
  EXPECT_EQ(Text(detail, std::string(CEOInfoWindow::txtPrice)), "17");
  EXPECT_FALSE(CEOInfoWindow::Open(99)) << "no such CEO";
  EXPECT_EQ(detail.Index(), 3);
}

}  // namespace
}  // namespace game::scene_test
