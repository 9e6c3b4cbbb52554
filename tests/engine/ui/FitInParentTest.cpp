// A window's content kept inside the screen: the room its pinned children
// need, and the scale that brings it back inside its parent.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/FitInParent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoot.h"

namespace {

using engine::Node;
using engine::ui::FitInParent;
using engine::ui::RectTransform;

struct Child {
  glm::vec2 anchorMin, anchorMax, pivot, at, size;
};

TEST(FitInParent, NeededSizeHoldsEveryPinnedChild) {
  struct Case {
    const char* what;
    Child child;
    glm::vec2 expected;
  };
  const Case cases[] = {
      {"centred panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400}}, {600, 400}},
      {"panel below the middle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -30}, {660, 1080}}, {660, 1140}},
      {"top-right corner button", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-66, -396}, {88, 88}}, {110, 440}},
      {"bar stretched across", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -112}, {0, 220}}, {0, 332}},
      {"stretched both ways", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}}, {0, 0}},
  };
  for (const Case& c : cases) {
    Node node("Root");
    RectTransform::Of(&node);
    auto* rt = RectTransform::Of(engine::ui::AddUIChild(&node, "child"));
    rt->SetAnchors(c.child.anchorMin, c.child.anchorMax);
    rt->SetPivot(c.child.pivot);
    rt->SetSizeDelta(c.child.size);
    rt->SetAnchoredPosition(c.child.at);
    const glm::vec2 need = FitInParent::NeededSize(node);
    EXPECT_NEAR(need.x, c.expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(need.y, c.expected.y, 1e-3f) << c.what;
  }
}

TEST(FitInParent, FitScaleShrinksOnlyWhatDoesNotFitAndThenKeepsTheMargin) {
  struct Case {
    glm::vec2 room, needed, margin;
    float expected;
  };
  const Case cases[] = {
      {{750, 1334}, {660, 1140}, {0, 104}, 1.0f},  // fits: no margin asked for
      {{1778, 889}, {660, 1140}, {0, 0}, 889.0f / 1140.0f},
      {{1778, 889}, {660, 1140}, {0, 104}, 889.0f / 1348.0f},
      {{500, 889}, {660, 600}, {0, 104}, 500.0f / 660.0f},
      {{500, 889}, {0, 0}, {0, 104}, 1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(FitInParent::FitScale(c.room, c.needed, c.margin), c.expected, 1e-5f)
        << c.room.x << "x" << c.room.y << " for " << c.needed.x << "x" << c.needed.y;
  }
}

// Laid out on a canvas too short for its panel, the content shrinks about
// the middle and still covers the whole canvas; given room again, it is
// back at scale 1 and the canvas's size.
TEST(FitInParent, LayoutFitsTheContentToTheCanvasAndBack) {
  engine::Scene scene;
  auto* ui = scene.CreateNode("UIRoot")->AddComponent<engine::ui::UIRoot>();
  Node* layer = ui->Layer(engine::ui::UILayer::Modal);
  Node* content = engine::ui::AddUIChild(layer, "Root");
  RectTransform::Of(content)->SetAnchors({0, 0}, {1, 1});
  RectTransform::Of(content)->SetSizeDelta({0, 0});
  auto* fit = content->AddComponent<FitInParent>();
  auto* panel = RectTransform::Of(engine::ui::AddUIChild(content, "BG"));
  panel->SetSizeDelta({660, 1080});
  panel->SetAnchoredPosition({0, -30});

  // Matched by height and drawn half as large again: a canvas 889 units
  // tall, short of the 1140 the panel needs about the middle.
  auto* scaler = ui->LayerCanvas(engine::ui::UILayer::Modal)->GetNode()->GetComponent<engine::ui::CanvasScaler>();
  scaler->SetMatch(1.0f);
  scaler->SetExtraScale(1.5f);
  ui->SetScreenSize({1600, 800});
  ui->Layout();
  const float s = 800.0f / 1140.0f;  // pixels per panel unit: the screen's height over the panel's need
  const auto covered = RectTransform::Of(content)->WorldCorners();
  EXPECT_NEAR(covered[0].y, 0.0f, 1e-2f);
  EXPECT_NEAR(covered[2].y, 800.0f, 1e-2f);
  EXPECT_NEAR(covered[2].x, 1600.0f, 1e-2f);
  const auto drawn = panel->WorldCorners();
  EXPECT_NEAR(drawn[0].y, 0.0f, 1e-2f) << "the panel's foot on the screen's bottom";
  EXPECT_NEAR(drawn[2].x - drawn[0].x, 660.0f * s, 1e-2f);
  EXPECT_LT(fit->Scale(), 1.0f);

  scaler->SetExtraScale(1.0f);
  ui->Layout();
  EXPECT_EQ(fit->Scale(), 1.0f);
  EXPECT_EQ(content->LocalScale(), glm::vec3(1.0f));
  EXPECT_NEAR(RectTransform::Of(content)->Size().y, 1334.0f, 1e-2f);
  EXPECT_NEAR(panel->WorldCorners()[2].x - panel->WorldCorners()[0].x, 660.0f * 800.0f / 1334.0f, 1e-2f);
}

}  // namespace
