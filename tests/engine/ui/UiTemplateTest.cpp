// The widget types in templates: a window of every widget loads with the
// fields it was written with, and faulty fields are refused where they are.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UiTemplates.h"
#include "tests/support/TestGame.h"

namespace {

using engine::Node;
using namespace engine::ui;

std::optional<glm::vec2> Sizes(std::string_view atlas, std::string_view sprite) {
  if (atlas == "Common" && sprite == "coin") return glm::vec2(64, 48);
  return std::nullopt;
}

class UiTemplateTest : public ::testing::Test {
 protected:
  UiTemplateTest() {
    RegisterUiComponents(registry, Sizes);
    ui = scene.CreateNode("UIRoot")->AddComponent<UIRoot>();
  }

  Node* Load(std::string_view name) {
    const auto t = library.Load(name);
    return t ? t->Instantiate(*ui->Layer(UILayer::Normal)) : nullptr;
  }

  engine::Logger log{"test", false};
  engine::ComponentRegistry registry;
  engine::Resources res{test::Fixture("pool"), log};
  engine::TemplateLibrary library{res, registry, log};
  engine::Scene scene;
  UIRoot* ui = nullptr;
};

TEST_F(UiTemplateTest, AWindowOfEveryWidgetLoadsWithItsFields) {
  Node* win = Load("ui/Win_Widgets");
  ASSERT_NE(win, nullptr) << (log.Lines().empty() ? "" : log.Lines().back().text);
  ui->Layout();

  Node* panel = win->Find("Panel");
  EXPECT_EQ(panel->Components().size(), 3u) << "one rectangle, whichever widget came first";
  const auto* panelRect = panel->GetComponent<RectTransform>();
  EXPECT_EQ(panelRect->RectInParent(), (Rect{-300, 1334 / 2 - 450, 600, 400})) << "pinned 50 below the top";
  const auto* bg = panel->GetComponent<Image>();
  EXPECT_EQ(bg->Atlas(), "Common");
  EXPECT_EQ(bg->Sprite(), "panel");
  EXPECT_EQ(bg->Type(), ImageType::Sliced);
  EXPECT_NEAR(bg->Color().a, 128.0f / 255.0f, 1e-6);
  const auto* group = panel->GetComponent<CanvasGroup>();
  EXPECT_EQ(group->GetAlpha(), 0.5f);
  EXPECT_FALSE(group->Interactable());
  EXPECT_TRUE(group->IgnoreParentGroups());

  const auto* titleRect = win->Find("Panel/Title")->GetComponent<RectTransform>();
  EXPECT_EQ(titleRect->AnchoredPosition(), glm::vec2(0, -20)) << "the node's position stands for it";
  EXPECT_EQ(titleRect->RectInParent(), (Rect{-280, -80, 560, 60}));
  const auto* title = win->Find("Panel/Title")->GetComponent<Text>();
  EXPECT_EQ(title->Value(), "Shop");
  EXPECT_EQ(title->FontSize(), 32);
  EXPECT_EQ(title->Alignment(), TextAnchor::MiddleCenter);
  EXPECT_TRUE(title->BestFit());
  EXPECT_EQ(title->BestFitMinSize(), 20);
  EXPECT_FALSE(title->Wrap());
  EXPECT_EQ(title->Overflow(), engine::ui::VerticalOverflow::Truncate);
  EXPECT_FALSE(title->RaycastTarget());
  EXPECT_EQ(title->Color(), glm::vec4(1.0f, 213.0f / 255.0f, 74.0f / 255.0f, 1.0f));

  const auto* buy = win->Find("Panel/btnBuy")->GetComponent<Button>();
  ASSERT_NE(buy, nullptr);
  EXPECT_FALSE(buy->Interactable());

  const auto* bar = win->Find("Panel/Bar")->GetComponent<Image>();
  EXPECT_EQ(bar->Type(), ImageType::Filled);
  EXPECT_EQ(bar->Method(), FillMethod::Horizontal);
  EXPECT_EQ(bar->FillAmount(), 0.25f);
  EXPECT_EQ(bar->FillOrigin(), 1);
  EXPECT_FALSE(bar->FillClockwise());
  EXPECT_TRUE(bar->PreserveAspect());
  EXPECT_EQ(bar->ShownRect(), (Rect{50, -10, 50, 20})) << "the right quarter of 200 x 20";

  EXPECT_EQ(win->Find("Panel/Icon")->GetComponent<RectTransform>()->Size(), glm::vec2(64, 48));
  EXPECT_FALSE(win->Find("Panel/Clip")->GetComponent<Mask>()->ShowMaskGraphic());
  EXPECT_TRUE(Clips(*win->Find("Panel/Cut")));

  // Two columns of 100 with 10 between, 5 in from the top-left corner.
  std::vector<glm::vec2> centres;
  for (const char* cell : {"Grid/a", "Grid/b", "Grid/c"})
    centres.push_back(win->Find(cell)->GetComponent<RectTransform>()->RectInParent().Center());
  EXPECT_EQ(centres, (std::vector<glm::vec2>{{-95, 95}, {15, 95}, {-95, -15}}));

  auto* list = win->Find("List")->GetComponent<ScrollList>();
  list->SetItemCount(20);
  // 300 high: items 0..4 show (item 4 spans 245..295), two more below.
  EXPECT_EQ(list->ShownIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(list->ContentLength(), 5 + 20 * 50 + 19 * 10 + 5);

  Node* viewNode = win->Find("View");
  auto* view = viewNode->GetComponent<engine::ui::ScrollView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Direction(), engine::ui::ScrollDirection::Horizontal);
  EXPECT_FALSE(view->Inertia());
  EXPECT_EQ(view->DecelerationRate(), 0.5f);
  EXPECT_EQ(view->WheelStep(), 30.0f);
  EXPECT_EQ(viewNode->Children().size(), 1u) << "the template's content is the one scrolled";
  EXPECT_EQ(view->Content(), win->Find("View/Content"));
  EXPECT_EQ(view->ContentLength(), 520.0f) << "the card reaches 20 + 500 from the left edge";
  EXPECT_EQ(view->MaxOffset(), 220.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(UiTemplateTest, AFaultyWidgetFieldIsRefusedWhereItIs) {
  struct Case {
    const char* component;
    const char* path;
  };
  const Case cases[] = {
      {R"({"type": "Image", "fillAmount": 1.5})", "/components/0/fillAmount"},
      {R"({"type": "Image", "imageType": "Round"})", "/components/0/imageType"},
      {R"({"type": "Image", "sprite": "coin"})", "/components/0/sprite"},
      {R"({"type": "Image", "atlas": "Common"})", "/components/0/atlas"},
      {R"({"type": "RectTransform", "anchorMin": [1.2, 0]})", "/components/0/anchorMin"},
      {R"({"type": "RectTransform", "anchorMin": [0.6, 0.5], "anchorMax": [0.4, 0.5]})", "/components/0/anchorMax"},
      {R"({"type": "RectTransform", "sizeDelta": [1, 2, 3]})", "/components/0/sizeDelta"},
      {R"({"type": "Text", "fontSize": 0})", "/components/0/fontSize"},
      {R"({"type": "Text", "alignment": "Centre"})", "/components/0/alignment"},
      {R"({"type": "Text", "colour": "#FFFFFF"})", "/components/0/colour"},
      {R"({"type": "Text", "verticalOverflow": "Clip"})", "/components/0/verticalOverflow"},
      {R"({"type": "ScrollView", "decelerationRate": 1.5})", "/components/0/decelerationRate"},
      {R"({"type": "ScrollView", "wheelStep": -1})", "/components/0/wheelStep"},
      {R"({"type": "Image", "borderScale": 0})", "/components/0/borderScale"},
      {R"({"type": "Text", "bestFit": true, "fontSize": 12, "bestFitMinSize": 20})", "/components/0/bestFitMinSize"},
      {R"({"type": "Button", "interactable": "yes"})", "/components/0/interactable"},
      {R"({"type": "CanvasGroup", "alpha": 2})", "/components/0/alpha"},
      {R"({"type": "GridLayout", "constraintCount": 0})", "/components/0/constraintCount"},
      {R"({"type": "GridLayout", "cellSize": [0, 100]})", "/components/0/cellSize"},
      {R"({"type": "ScrollList", "itemSize": 0})", "/components/0/itemSize"},
      {R"({"type": "ScrollList", "direction": "Diagonal"})", "/components/0/direction"},
      {R"({"type": "Mask", "showMaskGraphic": 1})", "/components/0/showMaskGraphic"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string(R"({"components": [)") + c.component + "]}";
    engine::TemplateFault fault;
    EXPECT_EQ(engine::Template::Parse(text, "ui/Win_Bad", registry, fault), nullptr) << c.component;
    EXPECT_EQ(fault.path, c.path) << c.component << ": " << fault.message;
  }
}

}  // namespace
