// The GL side in this process, on SDL's offscreen driver: a known scene drawn
// and read back. Colours are checked by family (which channel leads), never
// by exact value, so any conforming GL passes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/RenderComponents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/WorldCanvas.h"

namespace {

constexpr int kW = 64, kH = 96;

struct Offscreen {
  engine::Window window;
  engine::Renderer renderer;
  Offscreen() {
    engine::WindowDef def;
    def.width = kW;
    def.height = kH;
    def.offscreen = true;
    def.resizable = false;
    // No silent pass: without offscreen GL this fails, saying why.
    EXPECT_TRUE(window.Open(def)) << window.Error();
    if (window.IsOpen()) {
      EXPECT_TRUE(renderer.Init()) << renderer.Error();
    }
  }
  // Pixel (x, y), y counted from the top row.
  glm::ivec3 At(const std::vector<std::uint8_t>& px, int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)) * 4;
    return {px[i], px[i + 1], px[i + 2]};
  }
};

TEST(Renderer, DrawsLitCubesOverTheSkyAndInterfaceOnTop) {
  Offscreen gl;
  ASSERT_TRUE(gl.window.IsOpen());
  engine::Scene scene;
  engine::Node* cam = scene.CreateNode("Camera");
  cam->SetLocalPosition({0.0f, 0.0f, -5.0f});  // looking along +Z at the origin
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->SetPixelSize(kW, kH);
  scene.CreateNode("Red")->AddComponent<engine::CubeRenderer>(glm::vec3(1.5f), glm::vec4(1, 0, 0, 1));
  engine::DrawList list;
  engine::BuildSceneList(scene.Root(), *camera, list);
  engine::UiQuad q;  // a blue strip along the bottom 10 pixels
  q.corners = {glm::vec2(0, 0), glm::vec2(0, 10), glm::vec2(kW, 10), glm::vec2(kW, 0)};
  q.color = glm::vec4(0, 0, 1, 1);
  list.ui.push_back(q);
  gl.renderer.Draw(list, kW, kH);
  const auto px = gl.renderer.ReadPixels(kW, kH);
  ASSERT_EQ(px.size(), static_cast<std::size_t>(kW * kH * 4));

  const glm::ivec3 centre = gl.At(px, kW / 2, kH / 2);
  EXPECT_GT(centre.r, 60) << "the cube's face towards the camera is lit";
  EXPECT_LT(centre.g, 20);
  EXPECT_LT(centre.b, 20);
  const glm::ivec3 sky = gl.At(px, 2, 2);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(sky.b, 150);
  const glm::ivec3 strip = gl.At(px, kW / 2, kH - 3);
  EXPECT_GT(strip.b, 240);
  EXPECT_LT(strip.r, 10);
  EXPECT_LT(strip.g, 10);
}

TEST(Renderer, AWorldCanvasShowsInFrontOfACubeAndIsHiddenBehindOne) {
  Offscreen gl;
  ASSERT_TRUE(gl.window.IsOpen());
  engine::SpriteAtlas sprites([](std::string_view, std::string_view) -> std::optional<std::string> {
    return R"({"size": [2, 2], "palette": {"g": "#00FF00"}, "rows": ["gg", "gg"]})";
  });
  engine::Scene scene;
  engine::Node* cam = scene.CreateNode("Camera");
  cam->SetLocalPosition({0.0f, 0.0f, -5.0f});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->SetPixelSize(kW, kH);
  scene.CreateNode("Red")->AddComponent<engine::CubeRenderer>(glm::vec3(1.5f), glm::vec4(1, 0, 0, 1));
  // A canvas: 100 units to one scene unit, one image on it.
  auto canvas = [&](glm::vec3 at, glm::vec2 size, glm::vec2 offset, const char* sprite, glm::vec4 color) {
    engine::Node* n = scene.CreateNode("Canvas");
    n->SetLocalPosition(at);
    n->SetLocalScale(glm::vec3(0.01f));
    n->AddComponent<engine::ui::WorldCanvas>()->SetSize({1000.0f, 1000.0f});
    engine::Node* child = engine::ui::AddUIChild(n, "Image");
    engine::ui::RectTransform::Of(child)->SetSizeDelta(size);
    engine::ui::RectTransform::Of(child)->SetAnchoredPosition(offset);
    auto* image = child->AddComponent<engine::ui::Image>();
    image->SetColor(color);
    if (sprite) image->SetSprite("Test", sprite);
  };
  canvas({0.0f, 0.0f, -1.5f}, {60.0f, 60.0f}, {-40.0f, 0.0f}, "green", glm::vec4(1.0f));  // before the cube's left half
  canvas({0.0f, 0.0f, 2.0f}, {1000.0f, 1000.0f}, {0.0f, 0.0f}, nullptr, glm::vec4(0, 0, 1, 1));  // behind it all
  engine::DrawList list;
  engine::BuildSceneList(scene.Root(), *camera, list, nullptr, &sprites);
  gl.renderer.Draw(list, kW, kH);
  const auto px = gl.renderer.ReadPixels(kW, kH);
  auto shown = [&](glm::vec3 world) {
    const glm::vec3 s = camera->WorldToScreenPoint(world);
    return gl.At(px, static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y));
  };
  const glm::ivec3 front = shown({-0.4f, 0.0f, -1.5f});
  EXPECT_GT(front.g, 200) << "the sprite in front of the cube";
  EXPECT_LT(front.r, 40);
  const glm::ivec3 cube = shown({0.4f, 0.0f, -0.75f});
  EXPECT_GT(cube.r, 60) << "the canvas behind the cube is hidden by it";
  EXPECT_LT(cube.b, 20);
  const glm::ivec3 beside = shown({2.0f, 2.0f, 2.0f});
  EXPECT_GT(beside.b, 240) << "and shows where no cube is in front";
  EXPECT_LT(beside.r, 20);
}

TEST(Renderer, TheLitSideIsBrighterThanTheShadedOne) {
  Offscreen gl;
  ASSERT_TRUE(gl.window.IsOpen());
  engine::Scene scene;
  engine::Node* cam = scene.CreateNode("Camera");
  cam->SetLocalPosition({0.0f, 0.0f, -5.0f});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->SetPixelSize(kW, kH);
  engine::Node* box = scene.CreateNode("Box");
  box->SetLocalEulerAngles({0.0f, 45.0f, 0.0f});  // two faces to the camera, left and right
  box->AddComponent<engine::CubeRenderer>(glm::vec3(1.5f), glm::vec4(1));
  engine::DrawList list;
  engine::BuildSceneList(scene.Root(), *camera, list);
  list.lighting.direction = glm::vec3(1.0f, 0.0f, 0.0f);  // from the left
  list.lighting.ambient = glm::vec3(0.2f);
  gl.renderer.Draw(list, kW, kH);
  const auto px = gl.renderer.ReadPixels(kW, kH);
  const glm::ivec3 left = gl.At(px, kW / 2 - 6, kH / 2);
  const glm::ivec3 right = gl.At(px, kW / 2 + 6, kH / 2);
  EXPECT_GT(left.r, right.r + 60) << "light from the left falls on the left face";
}

TEST(Renderer, FromAboveTheTopFaceShowsLitAndTheFrontOneShaded) {
  // Faces wound the wrong way would show the cube's inside: its bottom and
  // back, both dark under a light from straight above.
  Offscreen gl;
  ASSERT_TRUE(gl.window.IsOpen());
  engine::Scene scene;
  engine::Node* cam = scene.CreateNode("Camera");
  cam->SetLocalPosition({0.0f, 4.0f, -4.0f});
  cam->SetLocalEulerAngles({45.0f, 0.0f, 0.0f});  // pitched down towards the origin
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->SetPixelSize(kW, kH);
  scene.CreateNode("Box")->AddComponent<engine::CubeRenderer>(glm::vec3(1.5f), glm::vec4(1));
  engine::DrawList list;
  engine::BuildSceneList(scene.Root(), *camera, list);
  list.lighting.direction = glm::vec3(0.0f, -1.0f, 0.0f);
  list.lighting.ambient = glm::vec3(0.2f);
  gl.renderer.Draw(list, kW, kH);
  const auto px = gl.renderer.ReadPixels(kW, kH);
  const glm::ivec3 top = gl.At(px, kW / 2, kH / 2 - 5);
  const glm::ivec3 front = gl.At(px, kW / 2, kH / 2 + 5);
  EXPECT_GT(top.r, 200);
  EXPECT_LT(front.r, 100);
}

TEST(Renderer, ParticleQuadsShowInTheirColourBehindNearerCubes) {
  Offscreen gl;
  ASSERT_TRUE(gl.window.IsOpen());
  engine::Scene scene;
  engine::Node* cam = scene.CreateNode("Camera");
  cam->SetLocalPosition({0.0f, 0.0f, -5.0f});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->SetPixelSize(kW, kH);
  engine::Node* box = scene.CreateNode("Box");  // a red cube in front of the left half of the quad
  box->SetLocalPosition({-0.6f, 0.0f, -1.0f});
  box->AddComponent<engine::CubeRenderer>(glm::vec3(0.6f), glm::vec4(1, 0, 0, 1));
  engine::DrawList list;
  engine::BuildSceneList(scene.Root(), *camera, list);
  engine::BillboardQuad q;  // a green square at the origin, facing the camera
  q.corners = {glm::vec3(-1, -1, 0), glm::vec3(-1, 1, 0), glm::vec3(1, 1, 0), glm::vec3(1, -1, 0)};
  q.color = glm::vec4(0, 1, 0, 1);
  list.billboards.push_back(q);
  gl.renderer.Draw(list, kW, kH);
  const auto px = gl.renderer.ReadPixels(kW, kH);
  const glm::ivec3 quad = gl.At(px, kW / 2 + 8, kH / 2);
  EXPECT_GT(quad.g, 200);
  EXPECT_LT(quad.r, 30);
  const glm::ivec3 cube = gl.At(px, kW / 2 - 10, kH / 2);
  EXPECT_GT(cube.r, cube.g + 40) << "the nearer cube hides the quad";
  const glm::ivec3 sky = gl.At(px, 2, 2);
  EXPECT_GT(sky.b, sky.g);
}

TEST(Renderer, AChildOutsideItsMaskLeavesThePixelsOutsideUnchanged) {
  Offscreen gl;
  ASSERT_TRUE(gl.window.IsOpen());
  engine::Scene scene;
  auto* ui = scene.CreateNode("UIRoot")->AddComponent<engine::ui::UIRoot>();
  ui->SetScreenSize({static_cast<float>(kW), static_cast<float>(kH)});
  engine::Node* mask = engine::ui::AddUIChild(ui->Layer(engine::ui::UILayer::Normal), "Mask");
  auto* maskRect = engine::ui::RectTransform::Of(mask);
  maskRect->SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});  // the middle half of the screen each way
  maskRect->SetSizeDelta({0.0f, 0.0f});
  mask->AddComponent<engine::ui::RectMask>();
  engine::Node* child = engine::ui::AddUIChild(mask, "Wide");
  auto* childRect = engine::ui::RectTransform::Of(child);
  childRect->SetAnchors({-1.0f, 0.0f}, {2.0f, 1.0f});  // three times the mask's width
  childRect->SetSizeDelta({0.0f, 0.0f});
  child->AddComponent<engine::ui::Image>()->SetColor({1, 0, 0, 1});

  engine::DrawList list;
  child->SetActive(false);
  ui->Layout();
  engine::BuildUiList(*ui, list);
  gl.renderer.Draw(list, kW, kH);
  const auto before = gl.renderer.ReadPixels(kW, kH);
  child->SetActive(true);
  ui->Layout();
  engine::BuildUiList(*ui, list);
  ASSERT_EQ(list.ui.size(), 1u);
  ASSERT_TRUE(list.ui[0].clipped);
  gl.renderer.Draw(list, kW, kH);
  const auto after = gl.renderer.ReadPixels(kW, kH);

  const glm::ivec3 inside = gl.At(after, kW / 2, kH / 2);
  EXPECT_GT(inside.r, 240);
  EXPECT_LT(inside.b, 20);
  // Left and right of the mask, in the child's rows: as they were without it.
  for (int x : {2, kW / 4 - 3, 3 * kW / 4 + 3, kW - 3}) {
    EXPECT_EQ(gl.At(after, x, kH / 2), gl.At(before, x, kH / 2)) << "x " << x;
    EXPECT_LT(gl.At(after, x, kH / 2).r, 200) << "x " << x;
  }
}

TEST(Renderer, ATexturedImageShowsItsSpritesColoursWhereTheyLie) {
  Offscreen gl;
  ASSERT_TRUE(gl.window.IsOpen());
  // Four quarters: red and green on top, blue and clear below.
  engine::SpriteAtlas sprites([](std::string_view, std::string_view) -> std::optional<std::string> {
    return R"({"size": [2, 2], "palette": {"r": "#FF0000", "g": "#00FF00", "b": "#0000FF"},
               "rows": ["rg", "b."]})";
  });
  engine::Scene scene;
  auto* ui = scene.CreateNode("UIRoot")->AddComponent<engine::ui::UIRoot>();
  ui->SetScreenSize({static_cast<float>(kW), static_cast<float>(kH)});
  auto image = [&](const char* name, glm::vec2 lo, glm::vec2 hi) {
    engine::Node* n = engine::ui::AddUIChild(ui->Layer(engine::ui::UILayer::Normal), name);
    auto* rect = engine::ui::RectTransform::Of(n);
    rect->SetAnchors(lo, hi);
    rect->SetSizeDelta({0.0f, 0.0f});
    auto* img = n->AddComponent<engine::ui::Image>();
    img->SetSprite("Test", "quarters");
    return img;
  };
  image("Top", {0.0f, 0.5f}, {1.0f, 1.0f});  // the top half of the screen, untinted
  auto* bar = image("Bar", {0.0f, 0.0f}, {1.0f, 0.5f});  // the bottom half, tinted, filled halfway
  bar->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
  bar->SetType(engine::ui::ImageType::Filled);
  bar->SetFillMethod(engine::ui::FillMethod::Horizontal);
  bar->SetFillAmount(0.5f);
  ui->Layout();
  engine::DrawList list;
  engine::BuildUiList(*ui, list, nullptr, &sprites);
  ASSERT_EQ(list.ui.size(), 2u);
  gl.renderer.Draw(list, kW, kH);
  const auto px = gl.renderer.ReadPixels(kW, kH);

  // y counts from the top row: the top image's quarters span rows 0..47.
  const glm::ivec3 red = gl.At(px, kW / 4, kH / 8);
  EXPECT_GT(red.r, 240);
  EXPECT_LT(red.g + red.b, 20);
  const glm::ivec3 green = gl.At(px, 3 * kW / 4, kH / 8);
  EXPECT_GT(green.g, 240);
  EXPECT_LT(green.r + green.b, 20);
  const glm::ivec3 blue = gl.At(px, kW / 4, 3 * kH / 8);
  EXPECT_GT(blue.b, 240);
  EXPECT_LT(blue.r + blue.g, 20);
  const glm::ivec3 clear = gl.At(px, 3 * kW / 4, 3 * kH / 8);
  EXPECT_GT(clear.b, clear.r) << "the clear quarter shows the sky";
  EXPECT_GT(clear.b, 150);

  // The tinted bar shows the left half of the picture, dimmed: red over blue.
  const glm::ivec3 dimRed = gl.At(px, kW / 4, kH / 2 + kH / 8);
  EXPECT_GT(dimRed.r, 100);
  EXPECT_LT(dimRed.r, 160);
  EXPECT_LT(dimRed.g + dimRed.b, 20);
  const glm::ivec3 dimBlue = gl.At(px, kW / 4, kH - kH / 8);
  EXPECT_GT(dimBlue.b, 100);
  EXPECT_LT(dimBlue.b, 160);
  // Beyond the fill the sky is untouched, as under the clear quarter.
  EXPECT_EQ(gl.At(px, 3 * kW / 4, kH / 2 + kH / 8), clear);
  EXPECT_EQ(gl.At(px, 3 * kW / 4, kH - kH / 8), clear);
}

}  // namespace
