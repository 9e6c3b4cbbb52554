// The tower's shipped scene templates: each reads with the engine's types and
// holds what its view finds by path, and a factory with a few floors, drawn
// offscreen from the resting camera, shows its storeys and overlays over the
// sky. The pictures are written to the test's temporary folder, or to
// $CW_LOOK_DIR when set, to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"
#include "engine/res/TemplateTypes.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderComponents.h"
#include "engine/ui/UiTemplates.h"
#include "tests/render/LookSupport.h"

namespace {

const std::filesystem::path& kAssets = test::kLookAssets;

using Assets = test::LookAssets;

const char* const kFactories[] = {"Factory_1_1", "Factory_1_2", "Factory_1_3", "Factory_1_4", "Factory_1_5",
                                  "Factory_2_1", "Factory_2_2", "Factory_2_3", "Factory_2_4", "Factory_2_5",
                                  "Factory_3_1", "Factory_3_2", "Factory_3_3", "Factory_3_4", "Factory_3_5"};
const char* const kFloors[] = {"Floor_Blue", "Floor_Purple", "Floor_Brown", "Floor_Red"};

// What the scene's views look up in each kind of template, and how many
// children an anchor list must have.
struct Contract {
  std::vector<std::string> resources;
  std::vector<const char*> paths;
  const char* list = nullptr;
  std::size_t count = 0;
};

std::vector<Contract> Contracts() {
  std::vector<std::string> factories, floors;
  for (const char* f : kFactories) factories.push_back(std::string("Prefab/Factory/") + f);
  for (const char* f : kFloors) floors.push_back(std::string("Prefab/Floor/") + f);
  return {
      {factories,
       {"Floors", "FactoryUI", "FactoryUI/Lock", "FactoryUI/TimeLock", "collectUI", "collectUI/txtCurCoin",
        "collectUI/txtEarn", "World/ListPos", "World/MoneyBundle"},
       "World/ListPos",
       4},
      {floors,
       {"PosList", "Device", "Block", "Block/productLineUI", "Block/productLineUI/btnUpgrade", "Products",
        "Top floor", "FlyPos", "FloorBack", "FloorBack/CubeFloor_1"},
       "PosList",
       10},
      {{"Prefab/Floor/Floor_Blue"}, {}, "Device", 2},
      {{"Prefab/Portal/Portal_100", "Prefab/Portal/Portal_101"}, {"Camera"}},
      {{"Prefab/Product/Pro", "Prefab/Particle/coinCount"}, {}},
      {{"Prefab/Weapon/Burst_1", "Prefab/Weapon/Burst_2", "Prefab/Weapon/Burst_3", "Prefab/Weapon/Burst_4",
        "Prefab/Weapon/Cut_1", "Prefab/Weapon/Cut_2"},
       {"Blade"}},
  };
}

TEST(TowerTemplates, EachReadsAndHoldsWhatItsViewFinds) {
  Assets a;
  for (const Contract& c : Contracts()) {
    for (const std::string& resource : c.resources) {
      SCOPED_TRACE(resource);
      const auto t = a.library.Load(resource);
      ASSERT_TRUE(t) << a.LastError();
      const auto root = t->Instantiate();
      for (const char* path : c.paths) EXPECT_TRUE(root->Find(path)) << "no " << path;
      if (!c.list) continue;
      const engine::Node* list = root->Find(c.list);
      ASSERT_TRUE(list);
      EXPECT_EQ(list->Children().size(), c.count) << c.list;
    }
  }
}

TEST(TowerTemplates, ThePortalsCameraLooksAtItsGate) {
  Assets a;
  for (const char* name : {"Prefab/Portal/Portal_100", "Prefab/Portal/Portal_101"}) {
    SCOPED_TRACE(name);
    const auto t = a.library.Load(name);
    ASSERT_TRUE(t) << a.LastError();
    const auto root = t->Instantiate();
    const engine::Node* cameraNode = root->Find("Camera");
    const engine::Node* gate = root->Find("Gate");
    ASSERT_TRUE(cameraNode && gate);
    ASSERT_TRUE(cameraNode->GetComponent<engine::Camera>());
    const glm::vec3 toGate = glm::normalize(gate->Position() - cameraNode->Position());
    EXPECT_GT(glm::dot(toGate, cameraNode->TransformDirection({0.0f, 0.0f, 1.0f})), 0.9f);
  }
}

// A factory with `floors` storeys stacked as the views stack them, the roof
// kept on the top one only, drawn from `camera` (a position, looking along +z).
struct Look {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  glm::ivec3 At(int x, int y) const {  // y down
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

Look Draw(const std::string& factory, const std::vector<const char*>& floors, glm::vec3 camera, int width,
          int height, const std::string& tag) {
  Look look{width, height, {}};
  test::Offscreen gl;
  if (!gl.Open(width, height)) return look;
  engine::Renderer& renderer = gl.renderer;
  Assets a;
  engine::Scene scene;
  const auto f = a.library.Load("Prefab/Factory/" + factory);
  EXPECT_TRUE(f) << a.LastError();
  if (!f) return look;
  engine::Node* root = f->Instantiate(*scene.CreateNode(factory));
  engine::Node* parent = root->Find("Floors");
  for (std::size_t i = 0; i < floors.size(); ++i) {
    const auto t = a.library.Load(std::string("Prefab/Floor/") + floors[i]);
    EXPECT_TRUE(t) << a.LastError();
    if (!t) return look;
    engine::Node* floor = t->Instantiate(*parent);
    floor->SetLocalPosition({0.0f, 4.3f + static_cast<float>(i) * 4.25f, 5.4f});
    floor->Find("Top floor")->SetActive(i + 1 == floors.size());
    floor->Find("Device")->Children()[0]->SetActive(i == 0);
    floor->Find("Device")->Children()[1]->SetActive(i != 0);
    // A weapon at the floor's root and a figure riding the belt, as a running floor shows them.
    const char* const weapons[] = {"Burst_1", "Cut_1", "Burst_2", "Burst_3", "Cut_2", "Burst_4"};
    const char* const figures[] = {"Pig", "Humburger", "BananaBoy", "Kirbby", "UFO", "Knight", "PokeBall"};
    if (const auto w = a.library.Load(std::string("Prefab/Weapon/") + weapons[i % 6])) w->Instantiate(*floor);
    if (const auto fig = a.library.Load(std::string("Prefab/PixelJoint/") + figures[i % 7])) {
      engine::Node* figure = fig->Instantiate(*floor->Find("Products"));
      const float k = 0.35f;
      const glm::vec3 start = floor->Find("PosList/Start")->Position();
      const glm::vec3 drop = floor->Find("PosList/GameStart")->Position();
      figure->SetPosition(start + (drop - start) * k + glm::vec3(0.0f, 2.0f * (k - k * k), 0.0f));
    }
  }
  // The lock overlay of the next floor, and the collect panel, as the views show them.
  root->Find("FactoryUI/Lock")->SetActive(true);
  root->Find("FactoryUI/Lock")->SetLocalPosition({0.0f, 500.0f + 425.0f * static_cast<float>(floors.size()), 500.0f});
  engine::Node* eye = scene.CreateNode("Camera");
  eye->SetLocalPosition(camera);
  auto* cam = eye->AddComponent<engine::Camera>();
  cam->SetFieldOfView(55.0f);
  cam->SetPixelSize(width, height);
  engine::SpriteAtlas sprites(a.res);
  engine::GlyphAtlas glyphs;
  engine::DrawList list;
  engine::BuildSceneList(scene.Root(), *cam, list, &glyphs, &sprites);
  renderer.Draw(list, width, height);
  look.rgba = renderer.ReadPixels(width, height);
  test::WriteLook("tower-" + tag, width, height, look.rgba);
  return look;
}

// A portal drawn through its own camera, as the player sees it while the scene camera is off.
void DrawPortal(const char* name, int width, int height) {
  test::Offscreen gl;
  if (!gl.Open(width, height)) return;
  engine::Renderer& renderer = gl.renderer;
  Assets a;
  engine::Scene scene;
  const auto t = a.library.Load(std::string("Prefab/Portal/") + name);
  EXPECT_TRUE(t) << a.LastError();
  if (!t) return;
  engine::Node* root = t->Instantiate(*scene.CreateNode(name));
  auto* cam = root->Find("Camera")->GetComponent<engine::Camera>();
  cam->SetPixelSize(width, height);
  engine::DrawList list;
  engine::BuildSceneList(scene.Root(), *cam, list);
  EXPECT_FALSE(list.cubes.empty()) << "the portal's camera sees nothing";
  renderer.Draw(list, width, height);
  test::WriteLook(std::string("tower-") + name, width, height, renderer.ReadPixels(width, height));
}

TEST(TowerLook, EachPortalThroughItsOwnCamera) {
  for (const char* name : {"Portal_100", "Portal_101"}) DrawPortal(name, 450, 800);
}

bool Near(glm::ivec3 a, glm::ivec3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec3(8))); }

TEST(TowerLook, StoreysStandOutFromTheSkyInEveryWorld) {
  struct Shot {
    const char* factory;
    std::vector<const char*> floors;
    glm::vec3 camera;
    const char* tag;
  };
  const Shot shots[] = {
      {"Factory_1_1", {"Floor_Blue", "Floor_Blue", "Floor_Blue"}, {0, 6.5f, -12}, "1_1-rest"},
      {"Factory_1_1", {"Floor_Blue", "Floor_Blue", "Floor_Blue", "Floor_Blue", "Floor_Blue", "Floor_Purple",
                       "Floor_Purple"},
       {0, 26.0f, -12},
       "1_1-high"},
      {"Factory_1_2", {"Floor_Brown", "Floor_Brown"}, {0, 6.5f, -12}, "1_2-rest"},
      {"Factory_2_1", {"Floor_Blue", "Floor_Blue"}, {0, 6.5f, -12}, "2_1-rest"},
      {"Factory_2_4", {"Floor_Brown", "Floor_Brown", "Floor_Brown"}, {0, 10.0f, -12}, "2_4-mid"},
      {"Factory_3_3", {"Floor_Blue", "Floor_Blue"}, {0, 6.5f, -12}, "3_3-rest"},
      {"Factory_3_2", {"Floor_Brown", "Floor_Brown", "Floor_Brown", "Floor_Brown", "Floor_Brown", "Floor_Red"},
       {0, 24.0f, -12},
       "3_2-high"},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.tag);
    const Look look = Draw(s.factory, s.floors, s.camera, 450, 800, s.tag);
    if (look.rgba.empty()) continue;
    const glm::ivec3 sky = look.At(225, 8);
    // The first storey's middle lies a little below the screen's middle at the resting camera.
    if (s.camera.y < 7.0f) {
      EXPECT_FALSE(Near(look.At(225, 470), sky)) << "no storey in the middle";
    }
  }
}

}  // namespace
