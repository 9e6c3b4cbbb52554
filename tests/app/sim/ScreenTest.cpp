// The driver's screen commands on a small window built here: which elements
// a path names, what counts as visible, why a press is refused, and where
// taps and drags land on a screen of another size than the reference.
#include <gtest/gtest.h>

#include <string>

#include "app/sim/Screen.h"
#include "app/sim/Script.h"
#include "app/sim/SimGame.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRoot.h"
#include "tests/support/TestGame.h"

namespace sim {
namespace {

using engine::Node;
using engine::ui::AddUIChild;
using engine::ui::RectTransform;

// Sums what a drag moved it by.
class DragProbe final : public engine::Component, public engine::ui::DragHandler {
 public:
  void Awake() override { RectTransform::Of(GetNode()); }
  // Deltas arrive in screen pixels, not reference units, so the expected sum depends on the
  // screen's size.
  void OnDrag(const engine::ui::PointerEvent& e) override { moved += e.delta; }
  // A count rather than a flag, so that a drag let go of twice would show.
  void OnEndDrag(const engine::ui::PointerEvent&) override { ++ended; }
  glm::vec2 moved{0.0f};
  int ended = 0;
};

// Starts a whole game for each test and hangs a hand-made window on its Normal layer, then drives
// it through script lines. GoogleTest builds a new fixture per test, so a test may change
// elements, the camera or the clock without touching the next one.
class ScreenTest : public ::testing::Test {
 protected:
  explicit ScreenTest(game::ScreenSize screen = {}) : sim_(Options(dir_, screen)), script_(sim_) {
    engine::ui::UIRoot* ui = UiRoot(sim_.Game());
    ui_ = ui;
    // The window fills the reference layout; its elements are pinned by the
    // layout's centre, in reference units.
    Node* window = AddUIChild(ui->Layer(engine::ui::UILayer::Normal), "Win_FixtureWindow");
    Stretch(window);
    panel_ = AddUIChild(window, "Panel");
    Stretch(panel_);
    // The panel spans the whole layout, so its image must not take pointer hits of its own.
    panel_->AddComponent<engine::ui::Image>()->SetRaycastTarget(false);

    ok_ = Button("Ok", {-200, 400});
    // It has a listener like the others, so a press that wrongly got through would show in
    // clicks_.
    Button("Off", {0, 0})->GetComponent<engine::ui::Button>()->SetInteractable(false);
    Button("Veiled", {200, 0});
    // Two veils lie over the same button. This first one lets the pointer through and the second
    // does not, so a refused press has to name Veil#1, not Veil#0.
    Element(panel_, "Veil", {200, 0})->AddComponent<engine::ui::Image>()->SetRaycastTarget(false);
    Element(panel_, "Veil", {200, 0})->AddComponent<engine::ui::Image>();
    Element(panel_, "Label", {0, -200})->AddComponent<engine::ui::Text>()->SetText("a label");
    Element(panel_, "Hidden", {0, -400})->SetActive(false);
    // Active itself; only its parent is switched off, so visibility has to look up the chain.
    Element(panel_->Find("Hidden"), "Inside", {0, 0});
    // Here the parent's group alpha is zero while the child's image keeps its own colour; "Clear"
    // below is the opposite case, transparent by its own colour.
    Element(panel_, "Faded", {100, -400})->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.0f);
    Element(panel_->Find("Faded"), "Inside", {0, 0})->AddComponent<engine::ui::Image>();
    Element(panel_, "Clear", {200, -400})->AddComponent<engine::ui::Image>()->SetColor({1, 1, 1, 0});
    // The reference layout is 750 wide, so its right edge is 375 from the centre. This element
    // spans 950 to 1050, wholly outside.
    Element(panel_, "Away", {1000, 0});
    // Spans 325 to 425 across the edge at 375, so half of it still shows.
    Element(panel_, "HalfAway", {375, 0});
    Node* mask = Element(panel_, "Mask", {-200, -400});
    mask->AddComponent<engine::ui::RectMask>();
    // The mask reaches 50 to each side of its centre. This child spans 100 to 200 and is clipped
    // away; "Across" spans 30 to 130 and keeps a strip 20 wide.
    Element(mask, "Outside", {150, 0});
    Element(mask, "Across", {80, 0});
    // Three namesakes in one place, told apart only by their text. They are added last, as the
    // path test takes the panel's last child for Item#2.
    for (const char* text : {"first", "second", "third"})
      Element(panel_, "Item", {-300, 0})->AddComponent<engine::ui::Text>()->SetText(text);
  }

  // Static because it runs in the constructor's initializer list, before sim_ exists.
  static SimOptions Options(const test::TempDir& dir, game::ScreenSize screen) {
    SimOptions o;
    o.saveDir = dir.Path();
    o.dataDir = std::filesystem::path(CW_SOURCE_DIR) / "assets";
    o.screen = screen;
    return o;
  }

  static void Stretch(Node* n) {
    auto* rt = RectTransform::Of(n);
    // With the anchors in the parent's corners, a zero size delta means exactly the parent's size.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
  }
  // A 100 x 100 element at `at` from the layout's centre.
  static Node* Element(Node* parent, const char* name, glm::vec2 at) {
    Node* n = AddUIChild(parent, name);
    RectTransform::Of(n)->SetSizeDelta({100, 100});
    RectTransform::Of(n)->SetAnchoredPosition(at);
    return n;
  }
  Node* Button(const char* name, glm::vec2 at) {
    Node* n = Element(panel_, name, at);
    // The listener keeps the bare pointer, so `name` must outlive the button; the callers pass
    // literals. Names are appended, so two clicks on Ok read "OkOk".
    n->AddComponent<engine::ui::Button>()->AddListener([this, name] { clicks_ += name; });
    return n;
  }

  // The line must be one that gives an answer, since the result is dereferenced and parsed
  // straight away.
  nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(*script_.Execute(line)); }
  std::string Error(const std::string& line) {
    const nlohmann::json out = Run(line);
    // A success comes back marked "(ok)" with its answer, so a command that should have failed
    // can't match the expected message and the test log shows what it returned.
    return out["ok"] == false ? out["error"].get<std::string>() : "(ok) " + out.dump();
  }

  // The order of these three matters: members are built from the top down, sim_ takes its save
  // folder from dir_, and script_ is given sim_. They are destroyed in reverse, so the folder
  // outlasts the game.
  test::TempDir dir_;
  SimGame sim_;
  Script script_;
  engine::ui::UIRoot* ui_ = nullptr;
  Node* panel_ = nullptr;
  Node* ok_ = nullptr;
  std::string clicks_;
};

TEST_F(ScreenTest, WindowsListsTheOpenWindowsOfAFreshStart) {
  // The fixture's window is not in the list: it was put on the layer as a plain node and never
  // opened through the window manager.
  EXPECT_EQ(Run("windows")["value"], nlohmann::json::parse(R"(["MainWindow","TopDataWindow"])"));
}

TEST_F(ScreenTest, VisibleTellsWhatThePlayerCanSee) {
  const struct {
    const char* path;
    bool visible;
  } cases[] = {
      {"FixtureWindow/Panel/Ok", true},
      {"FixtureWindow/Panel/Hidden", false},
      {"FixtureWindow/Panel/Hidden/Inside", false},
      {"FixtureWindow/Panel/Faded/Inside", false},
      {"FixtureWindow/Panel/Clear", false},
      {"FixtureWindow/Panel/Away", false},
      {"FixtureWindow/Panel/HalfAway", true},
      {"FixtureWindow/Panel/Mask/Outside", false},
      {"FixtureWindow/Panel/Mask/Across", true},
  };
  for (const auto& c : cases) {
    const nlohmann::json out = Run(std::string("visible ") + c.path);
    // Stops the test here, as a refused command has no value worth comparing.
    ASSERT_EQ(out["ok"], true) << c.path << ": " << out.dump();
    EXPECT_EQ(out["value"], c.visible) << c.path;
  }
}

TEST_F(ScreenTest, APathNamesCopiesByTheirPlaceAmongTheirNamesakes) {
  EXPECT_EQ(Run("text FixtureWindow/Panel/Item")["value"], "first");
  // Places count from zero and a bare name means the first, so with three items #2 is the last and
  // #3 names nothing.
  EXPECT_EQ(Run("text FixtureWindow/Panel/Item#0")["value"], "first");
  EXPECT_EQ(Run("text FixtureWindow/Panel/Item#2")["value"], "third");
  EXPECT_EQ(Error("text FixtureWindow/Panel/Item#3"), "no such element");
  EXPECT_EQ(PathOf(*panel_->Children().back()), "FixtureWindow/Panel/Item#2");
  // The path written for a node has to lead back to that same node, not merely to one of its
  // namesakes.
  EXPECT_EQ(FindElement(sim_.Game(), PathOf(*panel_->Children().back())), panel_->Children().back().get());
}

TEST_F(ScreenTest, EveryReadingCommandRefusesAMissingElement) {
  // Each command meets four kinds of miss: an unknown window, an unknown child, a child below an
  // element that has none, and a scene path that finds nothing.
  for (const char* command : {"visible", "text", "sprite", "fill", "tree", "press"}) {
    for (const char* path : {"NoWindow/x", "FixtureWindow/Nothing", "FixtureWindow/Panel/Ok/Deeper", "scene:lock/btn"})
      EXPECT_EQ(Error(std::string(command) + " " + path), "no such element") << command << " " << path;
  }
  // An element that exists but has no text gets its own message, distinct from a missing one.
  EXPECT_EQ(Error("text FixtureWindow/Panel/Ok"), "not a text: FixtureWindow/Panel/Ok");
}

TEST_F(ScreenTest, APressIsRefusedWithItsReasonAndOtherwiseClicks) {
  const struct {
    const char* path;
    const char* error;
  } cases[] = {
      {"NoWindow/x", "no such element"},
      {"FixtureWindow/Panel/Hidden", "not visible"},
      {"FixtureWindow/Panel/Away", "not visible"},
      {"FixtureWindow/Panel/Veiled", "covered by FixtureWindow/Panel/Veil#1"},
      {"FixtureWindow/Panel/Off", "not interactable"},
      {"FixtureWindow/Panel/Label", "not interactable"},
  };
  for (const auto& c : cases) EXPECT_EQ(Error(std::string("press ") + c.path), c.error) << c.path;
  // Off and Veiled both have listeners, so the empty string proves that neither ran.
  EXPECT_EQ(clicks_, "") << "no refused press reached a button";
  const double before = sim_.Game().Clock().Time();
  EXPECT_EQ(Run("press FixtureWindow/Panel/Ok")["value"], true);
  EXPECT_EQ(clicks_, "Ok");
  EXPECT_NEAR(sim_.Game().Clock().Time() - before, 1.0 / 60.0, 1e-9) << "one frame after the press";
}

TEST_F(ScreenTest, TreeShowsTheElementsBelowAPath) {
  const nlohmann::json tree = Run("tree FixtureWindow/Panel/Mask")["value"];
  EXPECT_EQ(tree["name"], "Mask");
  // Checked with an assert because the next line indexes into the children.
  ASSERT_EQ(tree["children"].size(), 2u);
  EXPECT_EQ(tree["children"][0]["name"], "Outside");
  // Off does have a button, so false here reports that it can't be used, not that it is absent.
  EXPECT_EQ(Run("tree FixtureWindow/Panel/Off")["value"]["button"], false);
}

TEST_F(ScreenTest, SpriteAndFillReadTheImage) {
  // This element is fully transparent, which shows that reading an image does not require it to be
  // visible.
  auto* image = panel_->Find("Clear")->GetComponent<engine::ui::Image>();
  EXPECT_EQ(Run("sprite FixtureWindow/Panel/Clear")["value"], nullptr);
  image->SetSprite("UI", "btn_green");
  // A quarter is exact in binary, so the value can be compared for equality after its trip through
  // JSON.
  image->SetFillAmount(0.25f);
  EXPECT_EQ(Run("sprite FixtureWindow/Panel/Clear")["value"], "btn_green");
  EXPECT_EQ(Run("fill FixtureWindow/Panel/Clear")["value"], 0.25);
}

TEST_F(ScreenTest, CameraKeysReadTheMainCamera) {
  engine::Camera* camera = &sim_.Game().MainCamera();
  camera->GetNode()->SetPosition({0.0f, 12.5f, -10.0f});
  camera->SetFieldOfView(40.0f);
  EXPECT_EQ(Run("get camera.y")["value"], 12.5);
  EXPECT_EQ(Run("get camera.fov")["value"], 40.0);
  EXPECT_EQ(Run("get camera.enabled")["value"], true);
  camera->SetEnabled(false);
  EXPECT_EQ(Run("get camera.enabled")["value"], false);
  // The message names only the part after "camera.".
  EXPECT_EQ(Error("get camera.zoom"), "unknown camera key: zoom");
}

// Half the reference size: the canvas is scaled by one half.
class SmallScreenTest : public ScreenTest {
 protected:
  SmallScreenTest() : ScreenTest({375, 667}) {}
};

TEST_F(SmallScreenTest, TapsAreInReferencePixelsFromTheTopLeft) {
  // Ok sits 200 left of and 400 above the centre: at (175, 267) of the
  // reference screen.
  EXPECT_EQ(Run("tap 175 1067")["value"], true);
  // The first tap still answered true: the answer means the tap was made, not that it hit
  // anything. Height 1067 is 400 below the centre at 667, where 267 is 400 above it.
  EXPECT_EQ(clicks_, "") << "a tap mirrored top to bottom misses";
  EXPECT_EQ(Run("tap 175 267")["value"], true);
  EXPECT_EQ(clicks_, "Ok");
  // A press by path must find the same button on the scaled canvas that the tap found by position.
  EXPECT_EQ(Run("press FixtureWindow/Panel/Ok")["value"], true);
  EXPECT_EQ(clicks_, "OkOk");
}

TEST_F(SmallScreenTest, ElementsAreReadWhereThisFramesLayoutPutsThem) {
  // A grid places its children only when the interface lays out, and a row
  // added since the last frame is where the player will see it: far from
  // where it was made.
  Node* grid = Element(panel_, "Rows", {0, 0});
  RectTransform::Of(grid)->SetSizeDelta({600, 1200});
  auto* layout = grid->AddComponent<engine::ui::GridLayout>();
  layout->SetCellSize({600, 100});
  layout->SetConstraint(engine::ui::GridConstraint::FixedColumnCount, 1);
  // Made far off to the right, so it can only count as visible once the grid has placed it.
  Element(grid, "Row", {2000, 0});
  // Button() always builds on the panel, so the row is moved into the grid afterwards and becomes
  // its second child.
  Button("Row", {0, 0})->SetParent(grid, false);
  // The first cell is at the grid's top: 550 reference units above the
  // centre; the second 100 below it.
  EXPECT_EQ(Run("visible FixtureWindow/Panel/Rows/Row")["value"], true);
  const auto point = PressPoint(sim_.Game(), *grid->Children()[1]);
  // The point may be absent, so this has to hold before it is dereferenced.
  ASSERT_TRUE(point);
  EXPECT_NEAR(point->x, 187.5f, 1e-3f);
  // The second cell's centre is 450 reference units above the middle, 225 pixels at half scale.
  // The middle of a 667-pixel screen is 333.5, and y grows upward here, unlike in the tap command.
  EXPECT_NEAR(point->y, 333.5f + 225.0f, 1e-3f);
}

TEST_F(SmallScreenTest, ADragMovesThePointerInTenFramesThenLetsGo) {
  Node* area = AddUIChild(ui_->Layer(engine::ui::UILayer::Normal), "DragArea");
  // Covers the whole layout, so the test need not know where the drag begins.
  Stretch(area);
  auto* probe = area->AddComponent<DragProbe>();
  const double before = sim_.Game().Clock().Time();
  EXPECT_EQ(Run("drag 200")["value"], true);
  // 200 reference pixels down are 100 screen pixels, y up.
  EXPECT_NEAR(probe->moved.y, -100.0f, 1e-3f);
  EXPECT_NEAR(probe->moved.x, 0.0f, 1e-3f);
  EXPECT_EQ(probe->ended, 1);
  // Ten frames of movement and one more for letting go.
  EXPECT_NEAR(sim_.Game().Clock().Time() - before, 11.0 / 60.0, 1e-9);
}

TEST_F(ScreenTest, TapProductWantsAFallingProduct) {
  // The well-formed number gets as far as looking for a product, and a fresh game has none
  // falling; the second line is refused for its argument alone.
  EXPECT_EQ(Error("tap product 1"), "no falling product");
  EXPECT_EQ(Error("tap product x"), "not an integer: x");
}

}  // namespace
}  // namespace sim
