#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/anim/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoot.h"

namespace {

using engine::Node;
using engine::Scene;
using engine::ui::AddUIChild;
using engine::ui::CanvasGroup;
using engine::ui::FillMethod;
using engine::ui::Image;
using engine::ui::ImageType;
using engine::ui::Rect;
using engine::ui::RectTransform;
using engine::ui::UILayer;
using engine::ui::UIRoot;

TEST(Image, NativeSizeComesFromTheRootsSpriteLookup) {
  Scene scene;
  auto* ui = scene.CreateNode("UIRoot")->AddComponent<UIRoot>();
  Node* node = AddUIChild(ui->Layer(UILayer::Normal), "icon");
  auto* rt = RectTransform::Of(node);
  rt->SetAnchors({0, 0}, {1, 1});
  auto* img = node->AddComponent<Image>();
  img->SetSprite("Common", "coin");
  EXPECT_FALSE(img->SetNativeSize()) << "no lookup yet";
  ui->SetSpriteSizeLookup([](std::string_view atlas, std::string_view sprite) -> std::optional<glm::vec2> {
    if (atlas == "Common" && sprite == "coin") return glm::vec2(64, 48);
    return std::nullopt;
  });
  ASSERT_TRUE(img->SetNativeSize());
  EXPECT_EQ(rt->Size(), glm::vec2(64, 48));
  EXPECT_EQ(rt->AnchorMax(), rt->AnchorMin()) << "no longer stretched";
  img->SetSprite("Common", "missing");
  EXPECT_FALSE(img->SetNativeSize());
  EXPECT_EQ(rt->Size(), glm::vec2(64, 48));
  Node loose("loose");
  EXPECT_FALSE(loose.AddComponent<Image>()->SetNativeSize()) << "outside any root";
}

TEST(Image, FillShowsThePartOfTheRectFromItsOrigin) {
  struct Case {
    ImageType type;
    FillMethod method;
    int origin;
    Rect expected;
  };
  // A 200 x 100 image centred on its pivot, filled to 0.25.
  const Case cases[] = {
      {ImageType::Filled, FillMethod::Horizontal, 0, {-100, -50, 50, 100}},
      {ImageType::Filled, FillMethod::Horizontal, 1, {50, -50, 50, 100}},
      {ImageType::Filled, FillMethod::Vertical, 0, {-100, -50, 200, 25}},
      {ImageType::Filled, FillMethod::Vertical, 1, {-100, 25, 200, 25}},
      {ImageType::Filled, FillMethod::Radial360, 0, {-100, -50, 200, 100}},
      {ImageType::Simple, FillMethod::Horizontal, 0, {-100, -50, 200, 100}},
  };
  for (const Case& c : cases) {
    Node node("bar");
    auto* img = node.AddComponent<Image>();
    RectTransform::Of(&node)->SetSizeDelta({200, 100});
    img->SetType(c.type);
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillAmount(0.25f);
    EXPECT_EQ(img->ShownRect(), c.expected) << static_cast<int>(c.method) << " origin " << c.origin;
  }
  Node node("clamped");
  auto* img = node.AddComponent<Image>();
  img->SetFillAmount(1.5f);
  EXPECT_EQ(img->FillAmount(), 1.0f);
  img->SetFillAmount(-1.0f);
  EXPECT_EQ(img->FillAmount(), 0.0f);
}

TEST(CanvasGroup, AWindowFadesAsOne) {
  Scene scene;
  auto* ui = scene.CreateNode("UIRoot")->AddComponent<UIRoot>();
  Node* window = AddUIChild(ui->Layer(UILayer::Modal), "Win_Shop");
  auto* group = window->AddComponent<CanvasGroup>();
  Node* panel = AddUIChild(window, "panel");
  auto* inner = panel->AddComponent<CanvasGroup>();
  inner->SetAlpha(0.5f);
  auto* icon = AddUIChild(panel, "icon")->AddComponent<Image>();
  icon->SetColor({1, 1, 1, 0.8f});
  engine::TweenRunner run;
  engine::TweenDef def;
  def.ease = engine::Ease::Linear;
  def.time = engine::TimeBase::Real;
  group->SetAlpha(0.0f);
  run.Fade(group, 1.0f, 0.3, def);
  run.Advance(0.0, 0.15);
  EXPECT_NEAR(icon->EffectiveAlpha(), 0.5f * 0.5f * 0.8f, 1e-5f);
  run.Advance(0.0, 0.15);
  EXPECT_NEAR(icon->EffectiveAlpha(), 0.5f * 0.8f, 1e-5f);
  inner->SetIgnoreParentGroups(true);
  group->SetAlpha(0.0f);
  EXPECT_NEAR(icon->EffectiveAlpha(), 0.5f * 0.8f, 1e-5f) << "a group that ignores its parents";
}

TEST(CanvasGroup, FadeOnAWidgetDestroyedMidwayStops) {
  Scene scene;
  auto* ui = scene.CreateNode("UIRoot")->AddComponent<UIRoot>();
  Node* toast = AddUIChild(ui->Layer(UILayer::Tips), "toast");
  auto* img = toast->AddComponent<Image>();
  engine::TweenRunner run;
  int done = 0;
  engine::TweenDef def;
  def.onComplete = [&] { ++done; };
  run.Fade(img, 0.0f, 1.0, def);
  run.Advance(0.5, 0.5);
  toast->DestroyComponent(img);
  scene.Update();  // the component goes at the end of the frame
  run.Advance(1.0, 1.0);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(run.ActiveCount(), 0);
}

}  // namespace
