// The payback advisor on the tower, on the shipped templates: each floor's
// level button and the lock overlay's coin button say what their purchase
// pays back in, the tag goes to the quickest of those on screen as the
// camera moves, a purchase rewrites the lines and the settings switch takes
// them all away at once.
#include "game/scene/PaybackLabels.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/Launch.h"
#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/SettingsMgr.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyActions.h"
#include "game/economy/SceneOverlays.h"
#include "game/features/Payback.h"
#include "game/features/PaybackAdvice.h"
#include "game/scene/CameraViewMgr.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FactoryViewMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

// A button of the tower as drawn: its line and whether its tag shows.
struct Drawn {
  std::string text;  // empty while the line is hidden
  bool tag = false;
  friend bool operator==(const Drawn&, const Drawn&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Drawn& d) {
    return os << "'" << d.text << "'" << (d.tag ? " tagged" : "");
  }
};

class PaybackLabelsTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  // The bottom of the tower, and high enough that floors 1 and 2 are below
  // the screen.
  static constexpr float kBottom = 6.5f;
  static constexpr float kTop = 33.25f;

  void SetUp() override {
    g = test::MakeGame(dir.Path(), {.scene = true});
    // Past the first drop's tap; six floors of the first factory, the lower
    // ones levelled far: each floor pays back at its own pace, and floor 7
    // is next to buy.
    LocalSave::SetInt(SaveKeys::Click, 1);
    for (const auto& [floor, level] : std::map<int, int>{{1, 20}, {2, 10}, {3, 3}, {4, 1}, {5, 1}, {6, 1}}) {
      LocalSave::SetInt(SaveKeys::FloorLevel(floor, 1), level);
    }
    Launch::Instance();
    g->Frame(0.0);
    ASSERT_TRUE(Launch::Instance().Started());
    Frames(30);
  }
  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) g->Frame(dt);
  }
  static FactoryView& View() {
    FactoryView* view = FactoryViewMgr::Instance().CurrentView();
    EXPECT_NE(view, nullptr);
    return *view;
  }
  static void LookAt(float y) {
    CameraViewMgr::Instance().targetPos.y = y;
  }
  static engine::Node* FloorButton(std::int32_t id) {
    FloorView* floor = View().GetFloorViewWithID(id);
    return floor ? floor->Overlay().UpgradeButton() : nullptr;
  }
  static Drawn DrawnOn(engine::Node* button) {
    Drawn d;
    engine::Node* line = button ? button->Find(PaybackLine::txtPayback) : nullptr;
    engine::Node* tag = button ? button->Find(PaybackLine::imgBest) : nullptr;
    if (line && line->ActiveInHierarchy()) d.text = line->GetComponent<engine::ui::Text>()->Value();
    d.tag = tag && tag->ActiveInHierarchy();
    return d;
  }
  // Whether the player sees the middle of `button` now.
  bool Seen(engine::Node* button) const {
    if (!button || !button->ActiveInHierarchy()) return false;
    glm::vec3 middle(0.0f);
    for (const glm::vec3& c : button->GetComponent<engine::ui::RectTransform>()->WorldCorners()) middle += c / 4.0f;
    const glm::vec3 p = g->MainCamera().WorldToScreenPoint(middle);
    const ScreenSize s = g->Screen();
    return p.z > 0.0f && p.x >= 0.0f && p.y >= 0.0f && p.x <= static_cast<float>(s.width) &&
           p.y <= static_cast<float>(s.height);
  }
  // The tower's purchases, and the button each is bought with.
  static std::vector<std::pair<Purchase, engine::Node*>> Offered() {
    std::vector<std::pair<Purchase, engine::Node*>> out;
    for (const Purchase& p : Payback::FloorLevels()) out.emplace_back(p, FloorButton(p.id));
    if (auto unlock = Payback::FloorUnlock()) out.emplace_back(*unlock, View().FactoryUI().CoinButton());
    return out;
  }
  // What every button should show: its purchase's line, and the tag on the
  // quickest of those on screen.
  std::map<std::string, Drawn> Expected() const {
    std::vector<Purchase> seen;
    for (const auto& [p, button] : Offered()) {
      if (Seen(button)) seen.push_back(p);
    }
    const std::optional<std::size_t> best = PaybackAdvice::Best(seen);
    std::map<std::string, Drawn> out;
    for (const auto& [p, button] : Offered()) {
      const bool tagged = best && PaybackAdvice::Name(seen[*best]) == PaybackAdvice::Name(p);
      out[PaybackAdvice::Name(p)] = {PaybackAdvice::Text(p), tagged && !PaybackAdvice::Text(p).empty()};
    }
    return out;
  }
  static std::map<std::string, Drawn> Shown() {
    std::map<std::string, Drawn> out;
    for (const auto& [p, button] : Offered()) out[PaybackAdvice::Name(p)] = DrawnOn(button);
    return out;
  }
  static std::size_t Tags(const std::map<std::string, Drawn>& drawn) {
    std::size_t n = 0;
    for (const auto& [name, d] : drawn) n += d.tag ? 1 : 0;
    return n;
  }

  test::TempDir dir;
  std::unique_ptr<Game> g;
};

TEST_F(PaybackLabelsTest, EveryCoinButtonOfTheTowerSaysWhenItPaysBack) {
  const std::vector<std::pair<Purchase, engine::Node*>> offered = Offered();
  ASSERT_EQ(offered.size(), 7u) << "six levels and floor 7";
  PaybackLabels& labels = PaybackLabels::Instance();
  for (const auto& [p, button] : offered) {
    SCOPED_TRACE(PaybackAdvice::Name(p));
    ASSERT_NE(button, nullptr);
    const std::string text = PaybackAdvice::Text(p);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(DrawnOn(button).text, text);
    const std::optional<std::string> read =
        p.kind == PurchaseKind::FloorUnlock ? labels.UnlockText() : labels.FloorText(p.id);
    EXPECT_EQ(read, text);
  }
  EXPECT_EQ(labels.FloorText(7), std::nullopt) << "no floor 7 to level yet";
}

TEST_F(PaybackLabelsTest, TheTagGoesToTheQuickestPurchaseOnScreen) {
  for (const float y : {kTop, kBottom, kTop}) {
    SCOPED_TRACE(y);
    LookAt(y);
    Frames(90);
    const std::map<std::string, Drawn> expected = Expected();
    EXPECT_EQ(Shown(), expected);
    EXPECT_EQ(Tags(Shown()), 1u);
    const std::optional<Purchase>& best = PaybackLabels::Instance().Best();
    ASSERT_TRUE(best.has_value());
    EXPECT_TRUE(expected.at(PaybackAdvice::Name(*best)).tag);
  }
  // Up there, the quickest of the tower is out of sight: the tag is not on it.
  std::vector<Purchase> all;
  for (const auto& [p, button] : Offered()) all.push_back(p);
  const Purchase quickest = all[*PaybackAdvice::Best(all)];
  EXPECT_FALSE(Seen(quickest.kind == PurchaseKind::FloorUnlock ? View().FactoryUI().CoinButton()
                                                                : FloorButton(quickest.id)));
  EXPECT_NE(PaybackAdvice::Name(*PaybackLabels::Instance().Best()), PaybackAdvice::Name(quickest));
}

TEST_F(PaybackLabelsTest, APurchaseRewritesTheLines) {
  const std::string before = DrawnOn(FloorButton(4)).text;
  CurrencyMgr::Instance().SetGold(1e12);
  ASSERT_TRUE(EconomyActions::OnUpgradeClick(4));
  ASSERT_TRUE(EconomyActions::OnUnlockClick());  // floor 7's permit: its timer runs, nothing to buy
  Frames(20);
  EXPECT_NE(DrawnOn(FloorButton(4)).text, before);
  EXPECT_EQ(Shown(), Expected());
  EXPECT_EQ(PaybackLabels::Instance().UnlockText(), std::nullopt);
}

TEST_F(PaybackLabelsTest, SwitchedOffInTheSettingsEveryLineAndTheTagGoAtOnce) {
  ASSERT_EQ(Tags(Shown()), 1u);
  SettingsMgr::Instance().SetPaybackAdvisor(false);
  Frames(1);
  for (const auto& [name, d] : Shown()) EXPECT_EQ(d, Drawn{}) << name;
  EXPECT_FALSE(PaybackLabels::Instance().Best().has_value());
  EXPECT_EQ(PaybackLabels::Instance().FloorText(1), std::nullopt);
  EXPECT_EQ(PaybackLabels::Instance().UnlockText(), std::nullopt);
  SettingsMgr::Instance().SetPaybackAdvisor(true);
  Frames(1);
  EXPECT_EQ(Shown(), Expected());
}

}  // namespace
}  // namespace game
