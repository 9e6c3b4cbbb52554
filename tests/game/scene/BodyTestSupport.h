#pragma once
// The tower game with figures of our own in the product layout: every
// "PixelJoint" figure a row of `cubes` cubes on a "Mini" body, colours
// cycling through a palette of three, and the three "Mini/mini_N" pieces.
// Anchors for a body or a piece are plain nodes placed by the test.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "game/economy/MiniProMgr.h"
#include "game/scene/ProductView.h"
#include "tests/game/scene/TowerTestSupport.h"

namespace game::scene_test {

class BodyTest : public TowerTest {
 protected:
  static constexpr int kPalette = 3;
  static constexpr float kCube = 0.14f;

  void PrepareData() override {
    namespace fs = std::filesystem;
    const fs::path prefab = data.Path() / "Prefab";
    fs::create_directories(prefab / "Mini");
    for (int n = 1; n <= kPalette; ++n) {
      nlohmann::json piece = {
          {"components",
           {{{"type", "CubeRenderer"}, {"size", {kCube, kCube, kCube}}, {"color", "#808080"}},
            {{"type", "SphereCollider"}, {"radius", kCube / 2}, {"layer", "Mini"}, {"enabled", false}}}}};
      std::ofstream(prefab / "Mini" / ("mini_" + std::to_string(n) + ".json")) << piece.dump();
    }
    for (const std::string& name : MiniProMgr().miniName) {
      const auto sized = cubesOf.find(name);
      std::ofstream(prefab / "PixelJoint" / (name + ".json"))
          << Figure(sized == cubesOf.end() ? kFigureCubes : sized->second).dump();
    }
  }

  static nlohmann::json Figure(int count) {
    nlohmann::json cubes = nlohmann::json::array();
    for (int i = 0; i < count; ++i) cubes.push_back({i, 0, 0, i % kPalette});
    return {
        {"children",
         {{{"name", "Mini"},
           {"components",
            {{{"type", "VoxelFigure"},
              {"cubeSize", kCube},
              {"palette", {"#FF0000", "#00FF00", "#0000FF"}},
              {"cubes", cubes}},
             {{"type", "RigidBody"}, {"kinematic", true}, {"mass", 1}, {"layer", "ProMini"}}}}}}}};
  }

  // An anchor node at `at`, for the maps below.
  engine::Node* Anchor(const glm::vec3& at) {
    engine::Node* node = g->Scene().CreateNode("anchor");
    node->SetPosition(at);
    return node;
  }

  static constexpr int kFigureCubes = 10;
  // Figures of another size than kFigureCubes, by name.
  std::map<std::string, int> cubesOf{{"UFO", 25}, {"Wack", 30}, {"Pipe", 0}};
  FloorPosMap floorAnchors;
  FactoryPosMap factoryAnchors;
};

}  // namespace game::scene_test
