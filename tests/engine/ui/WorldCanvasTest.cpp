#include "engine/ui/WorldCanvas.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/res/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTemplates.h"

namespace {

using engine::ComponentRegistry;
using engine::Template;
using engine::TemplateFault;
using engine::ui::RectTransform;
using engine::ui::WorldCanvas;

std::shared_ptr<const Template> Parse(const std::string& text, TemplateFault& fault) {
  static ComponentRegistry registry = [] {
    ComponentRegistry r;
    engine::ui::RegisterUiComponents(r);
    return r;
  }();
  return Template::Parse(text, "Prefab/Test", registry, fault);
}

// A floor overlay as the tower's templates hold it: the canvas stands where
// the floor puts it, and its widgets lie out in canvas units.
TEST(WorldCanvas, ATemplateCanvasKeepsItsPlaceAndLaysItsWidgetsOutInCanvasUnits) {
  TemplateFault fault;
  const auto t = Parse(R"({"name": "productLineUI", "position": [1.5, 4.25, -2], "scale": [0.01, 0.01, 0.01],
      "components": [{"type": "WorldCanvas", "size": [600, 300], "sortingOrder": 2}],
      "children": [{"name": "btnUp", "components": [
          {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
           "sizeDelta": [100, 50], "anchoredPosition": [0, 0]},
          {"type": "Image"}]}]})",
                       fault);
  ASSERT_TRUE(t) << fault.path << ": " << fault.message;
  const auto node = t->Instantiate();
  const auto* canvas = node->GetComponent<WorldCanvas>();
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->Size(), glm::vec2(600, 300));
  EXPECT_EQ(canvas->SortingOrder(), 2);
  EXPECT_EQ(node->LocalPosition(), glm::vec3(1.5f, 4.25f, -2.0f)) << "the rectangle does not move the canvas";
  EXPECT_EQ(WorldCanvas::Of(node->Children()[0].get()), canvas);
  // The button sits in the canvas's bottom-right corner: 300 units right and
  // 150 down of the centre, three scene units and 1.5 at scale 0.01.
  const auto corners = node->Children()[0]->GetComponent<RectTransform>()->WorldCorners();
  EXPECT_NEAR(glm::distance(corners[3], glm::vec3(1.5f + 3.0f, 4.25f - 1.5f, -2.0f)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(corners[1], glm::vec3(1.5f + 2.0f, 4.25f - 1.0f, -2.0f)), 0.0f, 1e-4f);
}

TEST(WorldCanvas, ANegativeSizeIsRefusedInAFileAndClampedInCode) {
  TemplateFault fault;
  EXPECT_FALSE(Parse(R"({"components": [{"type": "WorldCanvas", "size": [-1, 10]}]})", fault));
  EXPECT_EQ(fault.path, "/components/0/size");
  EXPECT_FALSE(Parse(R"({"components": [{"type": "WorldCanvas", "sortingOrder": "front"}]})", fault));
  EXPECT_EQ(fault.path, "/components/0/sortingOrder");

  engine::Node node("canvas");
  auto* canvas = node.AddComponent<WorldCanvas>();
  EXPECT_EQ(canvas->Size(), WorldCanvas::kDefaultSize);
  canvas->SetSize({-5.0f, 20.0f});
  EXPECT_EQ(canvas->Size(), glm::vec2(0.0f, 20.0f));
  EXPECT_EQ(node.GetComponent<RectTransform>()->Size(), glm::vec2(0.0f, 20.0f));
}

}  // namespace
