// The upgrade screen on the shipped templates and tables: one row copy per
// upgrade, each row's buttons reaching its own upgrade, the toast of a
// missing video, and the names left alone while a row keeps its upgrade.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyMgr.h"
#include "game/features/UpgradeInfo.h"
#include "game/features/UpgradeMgr.h"
#include "game/features/UpgradeWindow.h"
#include "game/services/AdManager.h"
#include "game/services/AdNetwork.h"
#include "game/services/AdsHandler.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

class UpgradeWindowTest : public test::StartedGameTest {
 protected:
  static UpgradeWindow& Open() {
    UpgradeWindow& window = WindowMgr::Instance().OpenWindow<UpgradeWindow>();
    EXPECT_NE(window.Root(), nullptr) << "no template";
    return window;
  }
  // Row `k` (from 0) of the list whose first row is at `item`.
  static engine::Node* Row(std::string_view item, int k) {
    engine::Node* first = WindowMgr::Instance().GetWindow<UpgradeWindow>().Root()->Find(item);
    if (!first || !first->Parent()) return nullptr;
    const auto& rows = first->Parent()->Children();
    return k < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(k)].get() : nullptr;
  }
  static std::string TextOf(engine::Node* row, std::string_view path) {
    engine::Node* node = row ? row->Find(path) : nullptr;
    auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->Value() : "<no text>";
  }
  static void Press(engine::Node* row, std::string_view path) {
    engine::Node* node = row ? row->Find(path) : nullptr;
    auto* button = node ? node->GetComponent<engine::ui::Button>() : nullptr;
    ASSERT_NE(button, nullptr) << path;
    button->Press();
  }
  static std::int32_t Level(std::int32_t index) { return UpgradeMgr::Instance().GetInfo(index)->Lv(); }
  static void UseAds(bool ready) {
    if (ready) {
      AdsHandler::UseNetwork(std::make_unique<LocalAdNetwork>(*LocalAdOptions::ForMode("ready")));
    } else {
      AdsHandler::UseNetwork(std::make_unique<NullAdNetwork>());
    }
    AdManager::Instance().Init();
  }
};

TEST_F(UpgradeWindowTest, EachListShowsOneRowPerUpgradeInTableOrder) {
  struct Case {
    UpgradeType type;
    std::string_view item;
  };
  const Case cases[] = {{UpgradeType::Common, UpgradeWindow::commonItem},
                        {UpgradeType::Epic, UpgradeWindow::epicItem}};
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const std::vector<UpgradeInfo*> list = UpgradeMgr::Instance().GetTypeList(c.type);
    ASSERT_GT(list.size(), 1u);
    for (std::size_t k = 0; k < list.size(); ++k) {
      engine::Node* row = Row(c.item, static_cast<int>(k));
      ASSERT_NE(row, nullptr) << "row " << k;
      EXPECT_TRUE(row->ActiveSelf());
      EXPECT_EQ(TextOf(row, UpgradeView::txtName), list[k]->refUpgrade->Name);
    }
    EXPECT_EQ(Row(c.item, static_cast<int>(list.size())), nullptr) << "a row too many";
  }
}

TEST_F(UpgradeWindowTest, ARowsButtonsActOnItsOwnUpgrade) {
  struct Case {
    const char* what;
    int row;
    std::string_view button;
    double gold;
    std::int32_t index;  // the upgrade that gains the level
  };
  const Case cases[] = {
      {"buy, third row", 2, UpgradeView::btnBuy, 1e12, 103},
      {"free level, second row", 1, UpgradeView::btnAD, 0.0, 102},
  };
  UseAds(true);
  Frames(3, 0.5);
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurrencyMgr::Instance().SetGold(c.gold);
    const std::int32_t before = Level(c.index);
    Press(Row(UpgradeWindow::commonItem, c.row), c.button);
    Frames(4, 0.5);
    EXPECT_EQ(Level(c.index), before + 1);
    EXPECT_EQ(Level(101), 0) << "the first row was not pressed";
    EXPECT_EQ(TextOf(Row(UpgradeWindow::commonItem, c.row), UpgradeView::txtLv), "LV " + std::to_string(before + 1));
  }
}

TEST_F(UpgradeWindowTest, AFreeLevelWithoutAVideoIsToldAndNotGiven) {
  UseAds(false);
  CurrencyMgr::Instance().SetGold(0.0);
  Open();
  Press(Row(UpgradeWindow::commonItem, 0), UpgradeView::btnAD);
  Frames(4, 0.5);
  EXPECT_EQ(MsgTipWindow::LastShown(), "Please wait, AD not ready");
  EXPECT_EQ(Level(101), 0);
}

TEST_F(UpgradeWindowTest, NamesAreWrittenOnlyWhenARowTakesAnotherUpgrade) {
  Open();
  engine::Node* row = Row(UpgradeWindow::commonItem, 0);
  ASSERT_NE(row, nullptr);
  row->Find(UpgradeView::txtName)->GetComponent<engine::ui::Text>()->SetText("kept");
  row->Find(UpgradeView::txtLv)->GetComponent<engine::ui::Text>()->SetText("stale");
  WindowMgr::Instance().CloseWindow<UpgradeWindow>();
  Frames(30, 1.0 / 60.0);
  Open();
  EXPECT_EQ(TextOf(row, UpgradeView::txtName), "kept");
  EXPECT_EQ(TextOf(row, UpgradeView::txtLv), "LV 0");
}

}  // namespace
}  // namespace game
