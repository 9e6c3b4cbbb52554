// Particles and 3D labels as the renderer sees them: camera-facing quads in
// the world, coloured as the effect says.
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/scene/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoot.h"

namespace {

using engine::DrawList;
using engine::Node;
using engine::Scene;

// The mean of the four corners, which holds for a quad turned any way.
glm::vec3 Center(const engine::BillboardQuad& q) {
  return 0.25f * (q.corners[0] + q.corners[1] + q.corners[2] + q.corners[3]);
}

// The settings freeze the burst: no speed and no gravity keep the five particles on their node,
// and equal start and end values make colour and size independent of age. The quads can then be
// checked against exact figures.
TEST(EffectsDraw, ParticlesBecomeCameraFacingQuadsInTheirColours) {
  Scene scene;
  Node* cam = scene.CreateNode("Camera");
  cam->SetLocalPosition({0.0f, 0.0f, -5.0f});  // looking along +Z
  auto* camera = cam->AddComponent<engine::Camera>();
  Node* n = scene.CreateNode("Burst");
  n->SetLocalPosition({1.0f, 2.0f, 3.0f});
  auto* fx = n->AddComponent<engine::ParticleEffect>(nullptr, 7);
  engine::ParticleSettings s;
  s.burst = 5;
  s.speed = 0.0f;
  s.gravity = glm::vec3(0.0f);
  s.startColor = s.endColor = glm::vec4(1.0f, 0.5f, 0.0f, 1.0f);
  s.startSize = s.endSize = 0.2f;
  fx->SetSettings(s);
  fx->Play();
  // The burst comes out as time advances after Play, so the particles are counted only after this
  // short step.
  fx->Advance(0.01f);
  ASSERT_EQ(fx->Particles().size(), 5u);

  DrawList list;
  engine::BuildSceneList(scene.Root(), *camera, list);
  ASSERT_EQ(list.billboards.size(), 5u);
  EXPECT_TRUE(list.cubes.empty());
  for (const auto& q : list.billboards) {
    EXPECT_FALSE(q.Glyph());
    EXPECT_EQ(q.color, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    const glm::vec3 c = Center(q);
    EXPECT_NEAR(glm::distance(c, glm::vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-4f);
    // Facing a camera that looks along +Z: flat in z, the particle's size across.
    for (const auto& corner : q.corners) EXPECT_NEAR(corner.z, 3.0f, 1e-4f);
    // Two neighbouring edges of 0.2 each: with the flat z above, the quad is as wide as it is
    // high.
    EXPECT_NEAR(glm::distance(q.corners[0], q.corners[1]), 0.2f, 1e-4f);
    EXPECT_NEAR(glm::distance(q.corners[1], q.corners[2]), 0.2f, 1e-4f);
    EXPECT_GT(q.corners[1].y, q.corners[0].y) << "the second corner is the top-left";
  }

  // A camera turned to look along +X sees the quads turned with it.
  cam->SetLocalPosition({-5.0f, 2.0f, 3.0f});
  cam->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  // The same list is filled again, so a count of 5 and not 10 also shows that the billboards start
  // over.
  engine::BuildSceneList(scene.Root(), *camera, list);
  ASSERT_EQ(list.billboards.size(), 5u);
  // Looking along +X, the quads must now be flat in x at the node's own x = 1, where before they
  // were flat in z.
  for (const auto& corner : list.billboards[0].corners) EXPECT_NEAR(corner.x, 1.0f, 1e-4f);
}

TEST(EffectsDraw, LabelsLayGlyphsFromTheAtlasAroundTheirNode) {
  // Static, so the atlas outlives the list, which keeps a pointer to it.
  static engine::GlyphAtlas atlas;
  ASSERT_TRUE(atlas.Ok()) << "a sans-serif font is needed";
  Scene scene;
  Node* cam = scene.CreateNode("Camera");
  cam->SetLocalPosition({0.0f, 0.0f, -5.0f});
  auto* camera = cam->AddComponent<engine::Camera>();
  Node* n = scene.CreateNode("Label");
  n->SetLocalPosition({0.0f, 1.0f, 0.0f});
  auto* label = n->AddComponent<engine::TextLabel3D>();
  label->SetText("+12");
  label->SetColor({1.0f, 0.9f, 0.2f, 1.0f});
  label->SetSize(0.5f);

  DrawList list;
  // The atlas is an optional argument. Without it the label is skipped, while the rest of the
  // scene could still be listed.
  engine::BuildSceneList(scene.Root(), *camera, list);
  EXPECT_TRUE(list.billboards.empty()) << "no atlas, no label";

  engine::BuildSceneList(scene.Root(), *camera, list, &atlas);
  // One quad for each of the three characters of "+12".
  ASSERT_EQ(list.billboards.size(), 3u);
  EXPECT_EQ(list.atlas, &atlas);
  // The bounds start inside out, so the first corner sets both of them.
  glm::vec3 lo(1e9f), hi(-1e9f);
  float lastX = -1e9f;
  for (const auto& q : list.billboards) {
    EXPECT_TRUE(q.Glyph());
    EXPECT_EQ(q.color, label->Color());
    for (const auto& c : q.corners) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
      EXPECT_NEAR(c.z, 0.0f, 1e-4f);
    }
    EXPECT_GT(Center(q).x, lastX) << "glyphs run left to right";
    lastX = Center(q).x;
  }
  // Centred on the node, about a line high.
  EXPECT_NEAR(0.5f * (lo.x + hi.x), 0.0f, 0.1f);
  // The node is at y = 1. These are loose bounds because the exact glyph shapes depend on the font
  // found: the text must reach above 1.0, start below 1.2, and be between 0.15 and the label's
  // size of 0.5 high.
  EXPECT_GT(hi.y, 1.0f);
  EXPECT_LT(lo.y, 1.2f);
  EXPECT_LT(hi.y - lo.y, 0.5f + 1e-3f);
  EXPECT_GT(hi.y - lo.y, 0.15f);

  n->SetActive(false);
  engine::BuildSceneList(scene.Root(), *camera, list, &atlas);
  EXPECT_TRUE(list.billboards.empty());
}

// An effect inside the interface tree takes its place among the pictures: over the button that
// holds it and under the button's later sibling. Its sizes and positions are in pixels of the
// reference screen, not world units.
TEST(EffectsDraw, AnInterfaceEffectIsDrawnInTreeOrderInScreenPixels) {
  Scene scene;
  auto* ui = scene.CreateNode("UIRoot")->AddComponent<engine::ui::UIRoot>();
  Node* layer = ui->Layer(engine::ui::UILayer::Normal);
  auto image = [](Node* parent, const char* name, glm::vec4 color) {
    Node* n = engine::ui::AddUIChild(parent, name);
    engine::ui::RectTransform::Of(n)->SetSizeDelta({100.0f, 40.0f});
    n->AddComponent<engine::ui::Image>()->SetColor(color);
    return n;
  };
  Node* button = image(layer, "btnCollect", glm::vec4(0, 0, 1, 1));
  // This node has no image of its own, so whatever is listed between the two pictures comes from
  // the effect.
  Node* burst = engine::ui::AddUIChild(button, "FX_box_ui");
  image(layer, "Later", glm::vec4(0, 1, 0, 1));
  ui->Layout();  // placed first: it emits where its node is
  auto* fx = burst->AddComponent<engine::ParticleEffect>(nullptr, 3);
  engine::ParticleSettings s;
  s.burst = 4;
  s.speed = 0.0f;
  s.gravity = glm::vec3(0.0f);
  s.startColor = s.endColor = glm::vec4(1.0f, 0.8f, 0.2f, 1.0f);
  s.startSize = s.endSize = 12.0f;  // pixels
  fx->SetSettings(s);
  fx->Play();
  fx->Advance(0.01f);
  ASSERT_EQ(fx->Particles().size(), 4u);

  DrawList list;
  engine::BuildUiList(*ui, list);
  // One button, four particles and one later picture make 6.
  ASSERT_EQ(list.ui.size(), 6u);
  EXPECT_EQ(list.ui.front().color, glm::vec4(0, 0, 1, 1)) << "the button's image first";
  EXPECT_EQ(list.ui.back().color, glm::vec4(0, 1, 0, 1)) << "the later sibling over the burst";
  // Entries 1 to 4 are the particles, between the button at 0 and the sibling at 5.
  for (std::size_t i = 1; i < 5; ++i) {
    const auto& q = list.ui[i];
    EXPECT_EQ(q.color, glm::vec4(1.0f, 0.8f, 0.2f, 1.0f));
    EXPECT_FALSE(q.sprite);
    // A negative u marks a quad that is filled with its colour and reads no glyph from the atlas.
    EXPECT_LT(q.uv.x, 0.0f) << "a plain quad";
    const glm::vec2 centre = 0.5f * (q.corners[0] + q.corners[2]);
    // The button sits in the middle of the 750 x 1334 reference screen, hence (375, 667), and the
    // motionless particles stay there.
    EXPECT_NEAR(glm::distance(centre, glm::vec2(375.0f, 667.0f)), 0.0f, 1e-3f) << "at the button, in pixels";
    EXPECT_NEAR(q.corners[2].x - q.corners[0].x, 12.0f, 1e-4f);
  }

  // The scene pass leaves the interface tree to the interface pass.
  Node* cam = scene.CreateNode("Camera");
  // The effect is still alive in the same scene, so an empty billboard list shows that the scene
  // walk skips the interface tree. Otherwise the burst would be drawn twice.
  engine::BuildSceneList(scene.Root(), *cam->AddComponent<engine::Camera>(), list);
  EXPECT_TRUE(list.billboards.empty());
}

}  // namespace
