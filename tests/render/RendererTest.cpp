// The GL side in this process, on SDL's offscreen driver: a known scene drawn
// and read back. Colours are checked by family (which channel leads), never
// by exact value, so any conforming GL passes.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderComponents.h"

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

}  // namespace
