// Interface trees standing in the scene: their images and texts come out of
// the scene pass as quads on the canvas's plane, drawn far to near.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/WorldCanvas.h"

namespace {

using engine::BillboardQuad;
using engine::Node;
using engine::ui::AddUIChild;
using engine::ui::RectTransform;

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b) {
  // Corners pass through rotation and scale matrices in floats, so they are compared by distance
  // within 1e-4 scene units and not for equality.
  if (glm::distance(a, b) < 1e-4f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

// The members are initialised in the order they are declared: the camera's node is made in
// `scene`, so `scene` has to stay above it. Each test makes its own World, so no node or quad
// carries over from one to the next.
struct World {
  engine::Scene scene;
  engine::Camera* camera = scene.CreateNode("Camera")->AddComponent<engine::Camera>();
  engine::DrawList list;
  // The loader ignores its first argument and knows only the name "lock"; any other name finds no
  // sprite. The picture is plain white.
  engine::SpriteAtlas sprites{[](std::string_view, std::string_view name) -> std::optional<std::string> {
    if (name != "lock") return std::nullopt;
    return R"({"size": [2, 2], "palette": {"a": "#FFFFFF"}, "rows": ["aa", "aa"]})";
  }};

  // A canvas of 400 x 200 units at scale 0.01 covers 4 x 2 scene units around `at`.
  Node* Canvas(const std::string& name, glm::vec3 at, float yaw = 0.0f) {
    Node* n = scene.CreateNode(name);
    n->SetLocalPosition(at);
    n->SetLocalEulerAngles({0.0f, yaw, 0.0f});
    n->SetLocalScale(glm::vec3(0.01f));
    n->AddComponent<engine::ui::WorldCanvas>()->SetSize({400.0f, 200.0f});
    return n;
  }
  // The picture has no sprite until the caller sets one, so by default it comes out as a plain
  // quad of `color`. Size and position are in canvas units.
  engine::ui::Image* Picture(Node* parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                             glm::vec4 color = glm::vec4(1.0f)) {
    Node* n = AddUIChild(parent, name);
    RectTransform::Of(n)->SetSizeDelta(size);
    RectTransform::Of(n)->SetAnchoredPosition(at);
    auto* image = n->AddComponent<engine::ui::Image>();
    image->SetColor(color);
    return image;
  }
  // Without a glyph atlas only images can be checked; the text test passes its own. The quads land
  // in `list`, the same one the interface pass fills.
  void Build(engine::GlyphAtlas* atlas = nullptr) { engine::BuildSceneList(scene.Root(), *camera, list, atlas, &sprites); }
};

TEST(WorldCanvasDraw, AnImageLiesOnTheCanvasPlaneAtItsWorldCornersWithItsSprite) {
  World w;
  // The turn gives the corners different depths, so a quad that merely faced the camera would fail
  // the corner check below.
  Node* canvas = w.Canvas("Floor", {1.0f, 2.0f, 6.0f}, 30.0f);
  auto* image = w.Picture(canvas, "lock", {50.0f, -20.0f}, {100.0f, 60.0f}, {1.0f, 0.5f, 0.5f, 1.0f});
  image->SetSprite("Test", "lock");
  w.Picture(canvas, "plain", {-100.0f, 0.0f}, {40.0f, 40.0f});
  w.Build();
  EXPECT_TRUE(w.list.ui.empty()) << "nothing of it goes to the screen's interface";
  ASSERT_EQ(w.list.billboards.size(), 2u);
  const BillboardQuad& q = w.list.billboards[0];
  const auto corners = image->GetRectTransform()->WorldCorners();
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(Near(q.corners[i], corners[i])) << "corner " << i;
  // 100 x 60 canvas units at scale 0.01: one scene unit by 0.6.
  EXPECT_NEAR(glm::distance(q.corners[0], q.corners[3]), 1.0f, 1e-4f);
  // Corner 0 to 1 is an edge along the height and 0 to 3 one along the width, so this pair of
  // checks also fixes the corner order.
  EXPECT_NEAR(glm::distance(q.corners[0], q.corners[1]), 0.6f, 1e-4f);
  EXPECT_TRUE(q.sprite);
  EXPECT_FALSE(q.Glyph());
  EXPECT_EQ(q.uv, w.sprites.Get("Test", "lock")->uv);
  EXPECT_EQ(q.color, glm::vec4(1.0f, 0.5f, 0.5f, 1.0f));
  EXPECT_FALSE(w.list.billboards[1].sprite) << "without a sprite: a plain quad of its colour";
  // A negative uv.x marks a quad that has no sprite to sample.
  EXPECT_LT(w.list.billboards[1].uv.x, 0.0f);
}

TEST(WorldCanvasDraw, TextGlyphsLieOnThePlaneAtTheFontSizeInCanvasUnits) {
  static engine::GlyphAtlas atlas;
  ASSERT_TRUE(atlas.Ok());
  World w;
  Node* canvas = w.Canvas("Floor", {0.0f, 0.0f, 5.0f}, -40.0f);
  Node* label = AddUIChild(canvas, "label");
  RectTransform::Of(label)->SetSizeDelta({400.0f, 100.0f});
  auto* text = label->AddComponent<engine::ui::Text>();
  text->SetText("Floor 12");
  text->SetFontSize(40);
  text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  w.Build(&atlas);
  // "Floor 12" has eight characters; less the space, seven quads.
  ASSERT_EQ(w.list.billboards.size(), 7u) << "one quad a glyph, none for the space";
  // Taking the corners back through the canvas's inverse undoes its position, turn and scale, so
  // the limits below can be given in canvas units: z is 0 on the plane, and x stays within half
  // the width of 400.
  const glm::mat4 toCanvas = canvas->WorldToLocal();
  // Both start beyond any real corner, so the first corner replaces them.
  float top = -1e9f, bottom = 1e9f;
  for (const BillboardQuad& q : w.list.billboards) {
    EXPECT_TRUE(q.Glyph());
    for (const glm::vec3& c : q.corners) {
      const glm::vec3 local(toCanvas * glm::vec4(c, 1.0f));
      EXPECT_NEAR(local.z, 0.0f, 1e-3f) << "on the canvas's plane";
      EXPECT_LE(std::abs(local.x), 200.0f);
      top = std::max(top, local.y);
      bottom = std::min(bottom, local.y);
    }
  }
  // Digits and capitals at 40 units stand over half that tall, and within it.
  EXPECT_GT(top - bottom, 20.0f);
  // No letter in this text hangs below the baseline, so the span from top to bottom is that of the
  // tall characters alone.
  EXPECT_LT(top - bottom, 40.0f);
}

TEST(WorldCanvasDraw, CanvasesComeFarToNearAfterTheOtherQuadsAndHiddenOnesNotAtAll) {
  World w;
  // Tree order: near, a particle, far, then a hidden one.
  Node* nearCanvas = w.Canvas("Near", {0.0f, 0.0f, 4.0f});
  w.Picture(nearCanvas, "near", {0.0f, 0.0f}, {50.0f, 50.0f}, {1, 0, 0, 1});
  // Same place and depth as the picture before it, so only tree order can decide which of the two
  // is drawn on top.
  w.Picture(nearCanvas, "near2", {0.0f, 0.0f}, {20.0f, 20.0f}, {1, 1, 0, 1});
  Node* fx = w.scene.CreateNode("Fx");
  auto* effect = fx->AddComponent<engine::ParticleEffect>(nullptr, 1);
  engine::ParticleSettings one;
  one.burst = 1;
  one.lifetime = 10.0f;
  effect->SetSettings(one);
  // No time passes between this and the build, so the single particle of the burst is still alive
  // when the list is made.
  effect->Play();
  Node* farCanvas = w.Canvas("Far", {0.0f, 0.0f, 9.0f});
  w.Picture(farCanvas, "far", {0.0f, 0.0f}, {50.0f, 50.0f}, {0, 0, 1, 1});
  Node* hidden = w.Canvas("Hidden", {0.0f, 0.0f, 12.0f});
  w.Picture(hidden, "hidden", {0.0f, 0.0f}, {50.0f, 50.0f}, {0, 1, 0, 1});
  // It stands farthest away, so if it were drawn it would come before the far canvas and shift the
  // checks below.
  hidden->SetActive(false);
  w.Build();
  ASSERT_EQ(effect->Particles().size(), 1u);
  // One particle, one far picture and two near ones.
  ASSERT_EQ(w.list.billboards.size(), 4u);
  EXPECT_EQ(w.list.billboards[0].color, effect->Particles()[0].color) << "the particle keeps its place first";
  EXPECT_EQ(w.list.billboards[1].color, glm::vec4(0, 0, 1, 1)) << "the far canvas before the near one";
  EXPECT_EQ(w.list.billboards[2].color, glm::vec4(1, 0, 0, 1)) << "and inside a canvas, tree order";
  EXPECT_EQ(w.list.billboards[3].color, glm::vec4(1, 1, 0, 1));
}

TEST(WorldCanvasDraw, ACanvasOutOfViewLaysNothingOut) {
  World w;
  w.Picture(w.Canvas("Behind", {0.0f, 0.0f, -5.0f}), "a", {0.0f, 0.0f}, {50.0f, 50.0f});
  w.Picture(w.Canvas("Aside", {30.0f, 0.0f, 5.0f}), "b", {0.0f, 0.0f}, {50.0f, 50.0f});
  // Its centre is off to the side, but it spans x 0.5 to 4.5 at depth 5, so part of it is in view.
  // The one before spans 28 to 32 and is wholly outside.
  w.Picture(w.Canvas("Astride", {2.5f, 0.0f, 5.0f}), "c", {0.0f, 0.0f}, {50.0f, 50.0f});
  w.Build();
  EXPECT_EQ(w.list.billboards.size(), 1u) << "only the canvas reaching into the view";
}

TEST(WorldCanvasDraw, TheScreenInterfaceBuiltFirstKeepsItsQuads) {
  World w;
  auto* ui = w.scene.CreateNode("UIRoot")->AddComponent<engine::ui::UIRoot>();
  w.Picture(ui->Layer(engine::ui::UILayer::Normal), "button", {0.0f, 0.0f}, {80.0f, 80.0f});
  w.Picture(w.Canvas("Floor", {0.0f, 0.0f, 5.0f}), "lock", {0.0f, 0.0f}, {50.0f, 50.0f});
  // This has to run before the scene pass: the test is that the second pass adds its billboards
  // without clearing the quads already in `ui`. Neither tree has text, so no glyph atlas is
  // needed.
  engine::BuildUiList(*ui, w.list, nullptr, &w.sprites);
  w.Build();
  EXPECT_EQ(w.list.ui.size(), 1u);
  EXPECT_EQ(w.list.billboards.size(), 1u);
}

}  // namespace
