// The tower's three overlays on the trees the scene templates carry: what
// each shows in each state of its floor or factory, and what its buttons do.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/res/Template.h"
#include "engine/scene/Effects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/ToolMgr.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyActions.h"
#include "game/economy/ResetFloorWindow.h"
#include "game/economy/SceneOverlays.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace game::econ_test {
namespace {

// Loads overlay trees from JSON fixtures, binds each to its view class and reads the nodes back by
// path to check texts, colours, visibility and button effects. A test usually prepares floors and
// wallet, builds a tree, constructs the view on its root and calls SetData; later changes reach
// the screen through a press or a refresh call. The fixture owns the trees, and the views and
// tests hold plain pointers into them. Colours are compared as vectors, converted from the hex
// strings by the game's own parser.
glm::vec4 Hex(std::string_view hex) {
  const Color c = ToolMgr::HexToColor(hex);
  return {c.r, c.g, c.b, c.a};
}

class SceneOverlaysTest : public EconomyTest {
 protected:
  void SetUp() override { Boot(); }

  // An instance of one overlay tree, as written by the scene templates' script.
  engine::Node* Build(const std::string& name) {
    // A fixture that cannot be opened raises nothing here: the text stays empty and goes to Parse
    // like that.
    std::ifstream in(test::Fixture("overlays/" + name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    engine::TemplateFault fault;
    auto from = engine::Template::Parse(text.str(), name, LocalAssetMgr::Instance().Registry(), fault);
    // This records the failure with the place of the fault, and the caller then gets nullptr, so
    // tests that need the tree assert on it.
    EXPECT_NE(from, nullptr) << name << ": " << fault.path << " " << fault.message;
    if (!from) return nullptr;
    // built_ keeps the tree alive; the pointer returned below is valid until built_ is cleared or
    // the fixture ends.
    built_.push_back(from->Instantiate());
    return built_.back().get();
  }
  // A wrong path is reported here with its name but does not stop the test, so a caller that
  // dereferences the result needs the path to exist.
  static engine::Node* At(engine::Node* root, std::string_view path) {
    engine::Node* node = root ? root->Find(path) : nullptr;
    EXPECT_NE(node, nullptr) << path;
    return node;
  }
  // The placeholder makes a missing Text component fail as a readable mismatch, where an empty
  // string could pass for an empty label.
  static std::string TextAt(engine::Node* root, std::string_view path) {
    engine::Node* node = At(root, path);
    auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->Value() : "<no text>";
  }
  // Asks about the whole chain of parents, so a node that is active itself but sits under a hidden
  // panel counts as not shown.
  static bool Shown(engine::Node* root, std::string_view path) {
    engine::Node* node = At(root, path);
    return node && node->ActiveInHierarchy();
  }
  // False covers a missing node, a missing button and a press the button did not take.
  static bool Press(engine::Node* root, std::string_view path) {
    engine::Node* node = At(root, path);
    auto* button = node ? node->GetComponent<engine::ui::Button>() : nullptr;
    return button && button->Press();
  }
  static CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }

  // Growing the vector moves only the owning pointers, so node pointers given out by earlier Build
  // calls stay valid.
  std::vector<std::unique_ptr<engine::Node>> built_;
};

TEST_F(SceneOverlaysTest, FloorButtonShowsLevelStepsAndPrestige) {
  struct Case {
    const char* what;
    std::int32_t level, prestige;
    double gold;
    const char* levelText;
    // With nullptr the price text is not checked for that case.
    const char* cost;
    bool canUpgrade;
    int stars;
    float fill;
    bool prestigeMode;
    const char* medal;  // nullptr: no medal shown
  };
  // Stars and fill fit steps of five levels. Level 12 is the second level of the third step: 3
  // stars and 2 / 5 = 0.4. Level 25 is the last level of the fifth step: 5 stars and a full bar.
  const Case cases[] = {
      {"a new floor, the price missing", 1, 0, 0.0, "Lv1", "240", false, 1, 0.2f, false, nullptr},
      {"a new floor, the price there", 1, 0, 240.0, "Lv1", "240", true, 1, 0.2f, false, nullptr},
      {"past two steps", 12, 1, 0.0, "Lv12", nullptr, false, 3, 0.4f, false, "ranking1"},
      {"the top level may still prestige", 25, 0, 1e30, "Lv25", "Max", false, 5, 1.0f, true, nullptr},
      // Prestiged as often as its place allows: a grey "Max", no prestige.
      {"the top level, fully prestiged", 25, 1, 1e30, "Lv25", "Max", false, 5, 1.0f, false, "ranking1"},
  };
  engine::Node* root = Build("productLineUI");
  ASSERT_NE(root, nullptr);
  FloorUI ui(root);
  // One view serves all the cases in turn, so anything left over from the case before would show.
  // The medal of the level 12 case, for instance, has to be gone in the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FloorInfo& floor = OpenAt(1, c.level, c.prestige);
    // The gold is set before SetData, so that the button is drawn for this case's wallet.
    Wallet().SetGold(c.gold);
    ui.SetData(&floor);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(TextAt(root, "level"), c.levelText);
    EXPECT_EQ(TextAt(root, "TextEfficiency"), ToolMgr::ACNum(floor.GetPerSecondIncome(), false, 3) + "/s");
    if (c.cost) {
      EXPECT_EQ(TextAt(root, "btnUpgrade/Text"), c.cost);
    }
    EXPECT_EQ(At(root, "btnUpgrade")->GetComponent<engine::ui::Image>()->Color(),
              Hex(c.canUpgrade ? "#70C044" : "#C3C3C3"));
    EXPECT_EQ(At(root, "btnUpgrade/Shadow")->GetComponent<engine::ui::Image>()->Color(),
              Hex(c.canUpgrade ? "#4B8429" : "#C3C3C3"));
    int lit = 0;
    // Counts each star's own flag, because in prestige mode the parent is hidden and yet five lit
    // stars are still expected under it.
    for (const auto& star : At(root, "stars")->Children()) lit += star->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(lit, c.stars);
    EXPECT_FLOAT_EQ(At(root, "fillBg/fill")->GetComponent<engine::ui::Image>()->FillAmount(), c.fill);
    // The reset button replaces the upgrade button, the stars and the bar, so exactly one of the
    // two buttons shows in each case.
    EXPECT_EQ(Shown(root, "btnReset"), c.prestigeMode);
    EXPECT_EQ(Shown(root, "btnUpgrade"), !c.prestigeMode);
    EXPECT_EQ(Shown(root, "stars"), !c.prestigeMode);
    EXPECT_EQ(Shown(root, "fillBg"), !c.prestigeMode);
    EXPECT_EQ(Shown(root, "level/IconMedal"), c.medal != nullptr);
    if (c.medal) {
      EXPECT_EQ(At(root, "level/IconMedal")->GetComponent<engine::ui::Image>()->Sprite(), c.medal);
    }
  }
  ui.ClearData();
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_EQ(ui.Floor(), nullptr);
}

TEST_F(SceneOverlaysTest, FloorButtonDrawsThePaybackLineAndTagAsGiven) {
  engine::Node* root = Build("productLineUI");
  ASSERT_NE(root, nullptr);
  FloorUI ui(root);
  ui.SetData(&OpenAt(1, 2));
  // The third case sets best with an empty text: the tag depends on the line and must not appear
  // alone.
  const struct {
    const char* text;
    bool best;
    bool lineShown, tagShown;
  } cases[] = {
      {"pays back in 3m 20s", false, true, false},
      {"pays back in 45s", true, true, true},
      {"", true, false, false},  // no line, no tag
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ui.SetPayback(c.text, c.best);
    EXPECT_EQ(Shown(root, "btnUpgrade/txtPayback"), c.lineShown);
    EXPECT_EQ(Shown(root, "btnUpgrade/txtPayback/imgBest"), c.tagShown);
    if (c.lineShown) {
      EXPECT_EQ(TextAt(root, "btnUpgrade/txtPayback"), c.text);
    }
  }
  // A view handed to another floor keeps nothing of the last one's line.
  ui.SetPayback("pays back in 45s", true);
  ui.SetData(&OpenAt(2, 1));
  EXPECT_FALSE(Shown(root, "btnUpgrade/txtPayback"));
  EXPECT_FALSE(Shown(root, "btnUpgrade/txtPayback/imgBest"));
}

// The floor button refuses silently, unlike the lock overlay, whose press without enough gold
// brings up a tip.
TEST_F(SceneOverlaysTest, UpgradePressBuysWithACoinBurstAndAGreyPressSaysNothing) {
  engine::Node* root = Build("productLineUI");
  FloorUI ui(root);
  FloorInfo& floor = OpenAt(1, 1);
  ui.SetData(&floor);
  // The effect is fetched before the first press so that the refused press can be shown to leave
  // it idle.
  auto* burst = At(root, "btnUpgrade/FX_getCoin2/getcash")->GetComponent<engine::ParticleEffect>();
  ASSERT_NE(burst, nullptr);

  Press(root, "btnUpgrade");  // 240 coins missing
  EXPECT_EQ(floor.Level(), 1);
  EXPECT_FALSE(burst->IsPlaying());
  EXPECT_FALSE(MsgTipWindow::LastShown().has_value());

  Wallet().SetGold(240.0);
  ASSERT_TRUE(Press(root, "btnUpgrade"));
  EXPECT_EQ(floor.Level(), 2);
  EXPECT_TRUE(burst->IsPlaying());
  // There is no new SetData after the purchase, so the view has to redraw itself when its floor
  // gains a level.
  EXPECT_EQ(TextAt(root, "level"), "Lv2");
}

TEST_F(SceneOverlaysTest, PrestigeButtonOpensTheWindowForItsFloor) {
  engine::Node* root = Build("productLineUI");
  FloorUI ui(root);
  // Level 25 without prestige is the state in which btnReset is shown.
  FloorInfo& floor = OpenAt(1, 25);
  ui.SetData(&floor);
  ASSERT_TRUE(Shown(root, "btnReset"));
  Press(root, "btnReset");
  EXPECT_TRUE(WindowMgr::Instance().IsOpen<ResetFloorWindow>());
  // Compares addresses: the window must work on the very floor the button belongs to, not on an
  // equal one.
  EXPECT_EQ(WindowMgr::Instance().GetWindow<ResetFloorWindow>().Floor(), &floor);
}

TEST_F(SceneOverlaysTest, FloorButtonWithoutAFloorLogsAndShowsNothing) {
  engine::Node* root = Build("productLineUI");
  FloorUI ui(root);
  ui.SetData(nullptr);
  EXPECT_EQ(ui.Floor(), nullptr);
  EXPECT_EQ(g->Log().Count("FloorInfo is null!"), 1u);
}

TEST_F(SceneOverlaysTest, LockOverlayPanelsFollowTheNextFloor) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    float y;  // canvas units; 0: the overlay is hidden
    bool lock;
    bool permit;
    bool pending;
    const char* coinButton;  // the coin button shown, nullptr: none
  };
  const Case cases[] = {
      {"the game's first floor: free", [] {}, 500.0f, true, false, false, "Lock/btnUpgrade"},
      {"a building permit to buy",
       [] {
         OpenAt(1, 1);
         OpenAt(2, 1);
       },
       1350.0f, false, true, false, "TimeLock/BuildingPermit/btnUpgrade"},
      {"the permit running",
       [] {
         OpenAt(1, 1);
         OpenAt(2, 1);
         Wallet().SetGold(140000.0);
         // A failed ASSERT returns from this lambda only; the case would carry on and fail again
         // at the panels.
         ASSERT_TRUE(EconomyActions::OnUnlockClick());
       },
       1350.0f, false, false, true, nullptr},
      {"every floor open", [] { Factory(1).UnlockAll(); }, 0.0f, false, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp has booted once already, but each case starts a new game so that floors opened and
    // gold spent by the case before do not decide what this one shows.
    Boot();
    c.setUp();
    engine::Node* root = Build("FactoryUI");
    FactoryUI ui(root);
    ui.SetData(&Factory(1));
    // A height of 0 in the table means no floor is left to open, and then the root itself is
    // switched off.
    EXPECT_EQ(root->ActiveSelf(), c.y > 0.0f);
    EXPECT_EQ(ui.CoinButton(), c.coinButton ? At(root, c.coinButton) : nullptr);
    // The payback line and tag show under the coin button shown.
    ui.SetPayback("pays back in 9s", true);
    // SetPayback is also called when no coin button shows, as with a running permit; it must cope
    // with that, though there is no line to check.
    if (c.coinButton) {
      EXPECT_EQ(TextAt(root, std::string(c.coinButton) + "/txtPayback"), "pays back in 9s");
      EXPECT_TRUE(Shown(root, std::string(c.coinButton) + "/txtPayback/imgBest"));
    }
    if (c.y <= 0.0f) continue;
    // Both panels are placed at the height of the next floor, including the one that is hidden in
    // this case.
    for (const char* panel : {"Lock", "TimeLock"}) {
      EXPECT_EQ(At(root, panel)->GetComponent<engine::ui::RectTransform>()->AnchoredPosition(), glm::vec2(0, c.y));
      EXPECT_EQ(At(root, panel)->LocalPosition().z, 500.0f);
    }
    EXPECT_EQ(Shown(root, "Lock"), c.lock);
    EXPECT_EQ(Shown(root, "TimeLock/BuildingPermit"), c.permit);
    EXPECT_EQ(Shown(root, "TimeLock/BuildingPermitPending"), c.pending);
    // Each panel's label says what that panel offers, while it shows.
    if (c.lock) {
      EXPECT_EQ(TextAt(root, "Lock/TextEfficiency"), "UnLock");
      EXPECT_EQ(TextAt(root, "Lock/btnUpgrade/Text"), "Free");
    }
    if (c.permit) {
      EXPECT_EQ(TextAt(root, "TimeLock/BuildingPermit/TextEfficiency"), "GET BUILDING PERMIT");
    }
    if (c.pending) {
      EXPECT_EQ(TextAt(root, "TimeLock/BuildingPermitPending/TextEfficiency"), "PERMIT\nPENDING");
      EXPECT_EQ(TextAt(root, "TimeLock/BuildingPermitPending/TextTime"), "0:30:00");
      // Floors 1 and 2 are open here, so floor 3 is the one whose timer runs and whose skip price
      // the diamond button carries.
      EXPECT_EQ(TextAt(root, "TimeLock/BuildingPermitPending/btnDiamond/Text"),
                ToolMgr::ACNum(Floor(3).GetSkipUnlockTimeCost(), false, 3));
    }
    built_.clear();
  }
}

TEST_F(SceneOverlaysTest, LockOverlayCountdownFollowsTheTimer) {
  OpenAt(1, 1);
  OpenAt(2, 1);
  Wallet().SetGold(140000.0);
  ASSERT_TRUE(EconomyActions::OnUnlockClick());
  engine::Node* root = Build("FactoryUI");
  FactoryUI ui(root);
  ui.SetData(&Factory(1));
  // The order matters: the clock moves, the floor works out its remaining time from it, and only
  // then is the overlay redrawn. From 1800 s, 61 s are gone, which leaves 1739 s, or 28 minutes
  // and 59 seconds.
  clock->MoveWall(61.0);
  Floor(3).CheckUnlockTimeProgress();
  ui.RefreshUnlock();
  EXPECT_EQ(TextAt(root, "TimeLock/BuildingPermitPending/TextTime"), "0:28:59");
}

TEST_F(SceneOverlaysTest, LockOverlayButtonsBuyAndMoveOn) {
  engine::Node* root = Build("FactoryUI");
  FactoryUI ui(root);
  ui.SetData(&Factory(1));
  ASSERT_TRUE(Press(root, "Lock/btnUpgrade"));  // floor 1 is free
  EXPECT_EQ(Floor(1).Level(), 1);
  // The press alone moved the panel on to floor 2. The heights rise by 425 per floor: 500 for the
  // first, 925 here and 1350 for the third.
  EXPECT_EQ(At(root, "Lock")->GetComponent<engine::ui::RectTransform>()->AnchoredPosition().y, 925.0f);
  // Floor 2 without its price.
  Press(root, "Lock/btnUpgrade");
  // Level 0 means the floor is still closed; opening it would have made it level 1.
  EXPECT_EQ(Floor(2).Level(), 0);
  EXPECT_EQ(MsgTipWindow::LastShown(), "Not much cash");
}

// Needs no booted game, as CountdownText is called without a view. Hours run past 24 and do not
// turn into days: 93909 s is 26 * 3600 + 5 * 60 + 9. Fractions are cut, so 59.9 stays at 59, and a
// negative time shows as zero.
TEST(CountdownText, HoursMinutesSeconds) {
  const std::pair<double, const char*> cases[] = {
      {93909.0, "26:05:09"}, {0.0, "0:00:00"},  {59.9, "0:00:59"},
      {3600.0, "1:00:00"},   {-5.0, "0:00:00"}, {1800.0, "0:30:00"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(FactoryUI::CountdownText(seconds), text) << seconds;
}

TEST_F(SceneOverlaysTest, CollectPanelShowsCoinsAndBoostedIncome) {
  OpenAt(1, 5);
  Factory(1).SetCoin(1234.0);
  engine::Node* root = Build("collectUI");
  FactoryCollectUI ui(root);
  ui.SetData(&Factory(1));
  const double income = Factory(1).FloorsPerSecondIncome;
  // With no income the plain and the tripled text would be the same, and the boost check below
  // would prove nothing.
  ASSERT_GT(income, 0.0);
  EXPECT_EQ(TextAt(root, "txtCurCoin"), ToolMgr::ACNum(1234.0, false, 3));
  EXPECT_EQ(TextAt(root, "txtEarn"), ToolMgr::ACNum(income, false, 3) + "/s");
  // The flag is set directly, without the boost message, so the test asks for the redraw itself.
  Factories().BoostOpen = true;
  ui.RefreshIncome();
  EXPECT_EQ(TextAt(root, "txtEarn"), ToolMgr::ACNum(3.0 * income, false, 3) + "/s");
  ui.ClearData();
  EXPECT_FALSE(root->ActiveSelf());
}

}  // namespace
}  // namespace game::econ_test
