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
#include "game/core/SettingsMgr.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyActions.h"
#include "game/features/Payback.h"
#include "game/features/PaybackAdvice.h"
#include "game/features/UpgradeActions.h"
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

// Reads and presses the nodes of the window's template, so these tests cover the path from a
// button to the upgrade and back to the drawn text. The window has to be opened before its rows
// are looked up.
class UpgradeWindowTest : public test::StartedGameTest {
 protected:
  static UpgradeWindow& Open() {
    UpgradeWindow& window = WindowMgr::Instance().OpenWindow<UpgradeWindow>();
    EXPECT_NE(window.Root(), nullptr) << "no template";
    return window;
  }
  // Row `k` (from 0) of the list whose first row is at `item`.
  static engine::Node* Row(std::string_view item, int k) {
    // The copies are siblings of the first row, so row k is child k of its parent. This holds as
    // long as the parent has no children but rows. An index past the end gives null, which the
    // tests use to notice a row too many.
    engine::Node* first = WindowMgr::Instance().GetWindow<UpgradeWindow>().Root()->Find(item);
    if (!first || !first->Parent()) return nullptr;
    const auto& rows = first->Parent()->Children();
    return k < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(k)].get() : nullptr;
  }
  static std::string TextOf(engine::Node* row, std::string_view path) {
    engine::Node* node = row ? row->Find(path) : nullptr;
    auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
    // A missing node or component gives a text no row would show, so the comparison fails with a
    // readable message instead of a crash.
    return text ? text->Value() : "<no text>";
  }
  // Goes through the Button component and not through the row object, so a button that was copied
  // but never connected is noticed.
  static void Press(engine::Node* row, std::string_view path) {
    engine::Node* node = row ? row->Find(path) : nullptr;
    auto* button = node ? node->GetComponent<engine::ui::Button>() : nullptr;
    ASSERT_NE(button, nullptr) << path;
    button->Press();
  }
  // The index must exist in the shipped table; there is no null check.
  static std::int32_t Level(std::int32_t index) { return UpgradeMgr::Instance().GetInfo(index)->Lv(); }
  // Installs the network before Init. A caller that wants a video must still run some frames for
  // it to load.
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
    // With a single row the copying would not be tested at all.
    ASSERT_GT(list.size(), 1u);
    for (std::size_t k = 0; k < list.size(); ++k) {
      engine::Node* row = Row(c.item, static_cast<int>(k));
      ASSERT_NE(row, nullptr) << "row " << k;
      // Reads the row's own flag, so the rows of a list hidden behind the other one can be checked
      // too.
      EXPECT_TRUE(row->ActiveSelf());
      EXPECT_EQ(TextOf(row, UpgradeView::txtName), list[k]->refUpgrade->Name);
    }
    EXPECT_EQ(Row(c.item, static_cast<int>(list.size())), nullptr) << "a row too many";
  }
}

// Rows are copies of one template, so a copied button could still act on the first row. Each case
// therefore presses a later row and checks that upgrade 101 stays at level 0.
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
    // The balance decides which button works: plenty of coins for buying, none for the
    // advertisement, which is offered only when the price is out of reach.
    CurrencyMgr::Instance().SetGold(c.gold);
    const std::int32_t before = Level(c.index);
    Press(Row(UpgradeWindow::commonItem, c.row), c.button);
    // The free level arrives only after the video, so frames pass before the level is read.
    Frames(4, 0.5);
    EXPECT_EQ(Level(c.index), before + 1);
    EXPECT_EQ(Level(101), 0) << "the first row was not pressed";
    EXPECT_EQ(TextOf(Row(UpgradeWindow::commonItem, c.row), UpgradeView::txtLv), "LV " + std::to_string(before + 1));
  }
}

TEST_F(UpgradeWindowTest, AFreeLevelWithoutAVideoIsToldAndNotGiven) {
  UseAds(false);
  // Without coins the advertisement is on offer, so the press gets as far as looking for a video.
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
  // Marks both texts by hand. After reopening, the name must still carry its mark because the row
  // kept its upgrade, while the level must have been written anew.
  row->Find(UpgradeView::txtName)->GetComponent<engine::ui::Text>()->SetText("kept");
  row->Find(UpgradeView::txtLv)->GetComponent<engine::ui::Text>()->SetText("stale");
  WindowMgr::Instance().CloseWindow<UpgradeWindow>();
  Frames(30, 1.0 / 60.0);
  Open();
  EXPECT_EQ(TextOf(row, UpgradeView::txtName), "kept");
  EXPECT_EQ(TextOf(row, UpgradeView::txtLv), "LV 0");
}

// The payback lines of the coin rows as drawn: each row's text and whether
// its line and its best-buy tag show.
struct PaybackRow {
  std::int32_t index;
  std::string text;
  bool lineShown;
  bool tagShown;
  // Compares all members, the index included, so two lists are equal only with the same rows in
  // the same order.
  friend bool operator==(const PaybackRow&, const PaybackRow&) = default;
  // Lets googletest print readable rows when two lists differ.
  friend std::ostream& operator<<(std::ostream& os, const PaybackRow& r) {
    return os << r.index << " '" << r.text << "' line " << r.lineShown << " tag " << r.tagShown;
  }
};

class UpgradePaybackTest : public UpgradeWindowTest {
 protected:
  void SetUp() override {
    // A fatal failure in the base set-up returns only from that function, so it is checked here
    // before anything else uses the game.
    ASSERT_NO_FATAL_FAILURE(UpgradeWindowTest::SetUp());
    // Two floors earn, so the price and revenue upgrades add income.
    CurrencyMgr::Instance().SetGold(1e9);
    ASSERT_TRUE(EconomyActions::OnUnlockClick());
    ASSERT_TRUE(EconomyActions::OnUnlockClick());
    // Leaves a known balance once the floors are paid for; the tagged upgrade is later bought from
    // it.
    CurrencyMgr::Instance().SetGold(1e5);
  }
  static std::vector<PaybackRow> Drawn() {
    std::vector<PaybackRow> out;
    const std::vector<UpgradeInfo*> list = UpgradeMgr::Instance().GetTypeList(UpgradeType::Common);
    for (std::size_t k = 0; k < list.size(); ++k) {
      engine::Node* row = Row(UpgradeWindow::commonItem, static_cast<int>(k));
      engine::Node* line = row ? row->Find(UpgradeView::txtPayback) : nullptr;
      engine::Node* tag = row ? row->Find(UpgradeView::imgBest) : nullptr;
      auto* text = line ? line->GetComponent<engine::ui::Text>() : nullptr;
      // A hidden line counts as empty even if its node still holds an old text. The line is judged
      // by its own flag and the tag by the whole chain of parents, so while the diamond list is
      // open the coin rows keep their lines but show no tag.
      out.push_back({list[k]->refUpgrade->Index, text && line->ActiveSelf() ? text->Value() : "",
                     line && line->ActiveSelf(), tag && tag->ActiveInHierarchy()});
    }
    return out;
  }
  // What the rows should show: the advice on the purchases offered now.
  static std::vector<PaybackRow> Expected(bool tagOn = true) {
    // Asks the advice directly and not the window, so the drawn rows are compared with an
    // independent result.
    const std::vector<Purchase> offered = Payback::Upgrades();
    std::vector<Purchase> lined;
    for (const Purchase& p : offered) {
      if (!PaybackAdvice::Text(p).empty()) lined.push_back(p);
    }
    // Best gives a position in the list of purchases that have a text, not in the offered list. If
    // 101, 102 and 103 are offered and 102 has no text, position 1 means 103. That is why the tag
    // is matched by id below.
    const std::optional<std::size_t> best = PaybackAdvice::Best(lined);
    std::vector<PaybackRow> out;
    for (UpgradeInfo* info : UpgradeMgr::Instance().GetTypeList(UpgradeType::Common)) {
      // An upgrade that is not offered, such as one at its top level, keeps this blank row.
      PaybackRow r{info->refUpgrade->Index, "", false, false};
      for (const Purchase& p : offered) {
        if (p.id != r.index) continue;
        r.text = PaybackAdvice::Text(p);
        r.lineShown = !r.text.empty();
        r.tagShown = tagOn && best && lined[*best].id == p.id;
      }
      out.push_back(r);
    }
    return out;
  }
  static std::size_t Lines(const std::vector<PaybackRow>& rows) {
    std::size_t n = 0;
    for (const PaybackRow& r : rows) n += r.lineShown ? 1 : 0;
    return n;
  }
};

TEST_F(UpgradePaybackTest, CoinRowsSayWhenTheyPayBackAndTheQuickestIsTagged) {
  UpgradeWindow& window = Open();
  const std::vector<PaybackRow> expected = Expected();
  // Some rows add income and some do not: both kinds are on the screen.
  ASSERT_GT(Lines(expected), 1u);
  // Both bounds are needed: several lines give the tag something to choose between, and a row
  // without one shows that lines can be left out.
  ASSERT_LT(Lines(expected), expected.size());
  EXPECT_EQ(Drawn(), expected) << "on opening";
  ASSERT_TRUE(window.BestBuy().has_value());

  // Buying the tagged upgrade changes its price and every floor's income.
  const std::int32_t bought = window.BestBuy()->id;
  // Copies the text, because the purchase rewrites the row it comes from.
  const std::string before = window.FindRow(bought)->paybackText;
  ASSERT_TRUE(UpgradeActions::OnBuyClick(bought));
  // The expectation is worked out again after the purchase, as another upgrade may now be the
  // quickest.
  Frames(20);
  EXPECT_EQ(Drawn(), Expected()) << "after a purchase";
  EXPECT_NE(window.FindRow(bought)->paybackText, before);

  // The diamond list on screen: the lines stay with their rows, no tag.
  window.OnTitleClick(UpgradeType::Epic);
  // The best buy belongs to the coin list, so there is none while the diamond list is shown, and
  // it returns with the coin list.
  EXPECT_FALSE(window.BestBuy().has_value());
  EXPECT_EQ(Drawn(), Expected(false));
  window.OnTitleClick(UpgradeType::Common);
  EXPECT_EQ(Drawn(), Expected());
}

TEST_F(UpgradePaybackTest, TheAdvisorSwitchedOffTakesEveryLineAtOnce) {
  UpgradeWindow& window = Open();
  // Without lines at the start, finding none after the switch would prove nothing.
  ASSERT_GT(Lines(Drawn()), 0u);
  SettingsMgr::Instance().SetPaybackAdvisor(false);
  // One frame must be enough for the open window to follow the setting, in both directions.
  Frames(1);
  EXPECT_EQ(Lines(Drawn()), 0u);
  EXPECT_FALSE(window.BestBuy().has_value());
  for (const PaybackRow& r : Drawn()) EXPECT_FALSE(r.tagShown) << r;
  SettingsMgr::Instance().SetPaybackAdvisor(true);
  Frames(1);
  EXPECT_EQ(Drawn(), Expected());
}

}  // namespace
}  // namespace game
