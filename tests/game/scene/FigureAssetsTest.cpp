// The shipped product figures and their free pieces: every model name the
// products draw from reads as a figure whose "Mini" node holds the cubes and a
// kinematic body, all figures speak one palette, and each colour of it has
// its piece "Mini/mini_N" (N = index + 1) of that colour, and no more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/PhysicsTemplates.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"
#include "engine/res/TemplateTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderComponents.h"
#include "game/economy/MiniProMgr.h"

namespace {

// Loads the shipped model templates from the source tree's assets folder, instantiates them and
// inspects the resulting nodes and physics state. The fixture's logger, physics world and
// component registry are shared by all loads of one test; SetUp must fill the registry before the
// first load, and the handles found on the nodes are looked up in that same physics world. One
// test takes the first figure's palette as the reference for all the others, and the other walks
// the numbered pieces against the palette of that first figure.
struct ShippedAssets : ::testing::Test {
  engine::Logger log{"figures", false};
  engine::PhysicsWorld physics;
  engine::Resources res{std::filesystem::path(CW_SOURCE_DIR) / "assets", log};
  engine::ComponentRegistry registry;
  // Built from res, registry and log, so it stands after them: members are constructed in order of
  // declaration and destroyed in reverse.
  engine::TemplateLibrary library{res, registry, log};

  void SetUp() override {
    engine::RegisterSceneComponents(registry, nullptr);
    engine::RegisterPhysicsComponents(registry, physics);
  }
  // The newest log line serves as the reason for a failed load; an empty log gives "missing".
  std::string LastError() const { return log.Lines().empty() ? "missing" : log.Lines().back().text; }
};

constexpr std::size_t kMaxCubes = 250;

TEST_F(ShippedAssets, EveryModelNameIsAFigureOnTheSharedPalette) {
  const std::vector<std::string> names = game::MiniProMgr().miniName;
  ASSERT_EQ(names.size(), 20u);
  std::vector<glm::vec4> shared;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto t = library.Load("Prefab/PixelJoint/" + name);
    ASSERT_TRUE(t) << LastError();
    const auto root = t->Instantiate();
    const engine::Node* mini = root->Find("Mini");
    ASSERT_TRUE(mini);
    const auto* fig = mini->GetComponent<engine::VoxelFigure>();
    ASSERT_TRUE(fig);
    EXPECT_GE(fig->Cubes().size(), 1u);
    EXPECT_LE(fig->Cubes().size(), kMaxCubes);
    // The first figure sets the reference. An empty palette would still fail below, since no
    // cube's colour index is less than a size of 0.
    if (shared.empty()) shared = fig->Palette();
    EXPECT_EQ(fig->Palette(), shared) << "a palette of its own";
    std::set<std::tuple<int, int, int>> cells;
    // Inverted bounds, so that the first cube replaces both; this holds for cells between -1000
    // and 1000.
    glm::ivec3 lo(1000), hi(-1000);
    for (const engine::Voxel& v : fig->Cubes()) {
      EXPECT_LT(v.color, fig->Palette().size());
      EXPECT_TRUE(cells.insert({v.cell.x, v.cell.y, v.cell.z}).second)
          << "two cubes in " << v.cell.x << "," << v.cell.y << "," << v.cell.z;
      lo = glm::min(lo, v.cell);
      hi = glm::max(hi, v.cell);
    }
    // The body's node is the figure's middle: within half a cube on every axis.
    for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(lo[axis] + hi[axis]), 1) << "axis " << axis;
    const auto* handle = mini->GetComponent<engine::PhysicsHandle>();
    ASSERT_TRUE(handle);
    ASSERT_EQ(handle->Bodies().size(), 1u);
    EXPECT_TRUE(physics.IsKinematic(handle->Bodies()[0])) << "carried on the belt until dropped";
    EXPECT_TRUE(handle->Colliders().empty()) << "the body makes a sphere per cube itself";
  }
  EXPECT_NE(physics.FindLayer("ProMini"), -1);
}

TEST_F(ShippedAssets, EachColourHasItsPieceAndNoMore) {
  const auto t = library.Load("Prefab/PixelJoint/" + game::MiniProMgr().miniName.front());
  ASSERT_TRUE(t) << LastError();
  // The palette is copied into a vector of its own, because the instantiated figure is only a
  // temporary of this statement.
  const std::vector<glm::vec4> palette = t->Instantiate()->Find("Mini")->GetComponent<engine::VoxelFigure>()->Palette();
  ASSERT_FALSE(palette.empty());
  // Runs one number past the palette: with 5 colours n goes from 1 to 6, and mini_6 must fail to
  // load.
  for (std::size_t n = 1; n <= palette.size() + 1; ++n) {
    const std::string name = "Prefab/Mini/mini_" + std::to_string(n);
    SCOPED_TRACE(name);
    const auto piece = library.Load(name);
    if (n > palette.size()) {
      EXPECT_FALSE(piece) << "a piece of a colour no figure has";
      continue;
    }
    ASSERT_TRUE(piece) << LastError();
    const auto root = piece->Instantiate();
    const auto* cube = root->GetComponent<engine::CubeRenderer>();
    ASSERT_TRUE(cube);
    // Piece numbers start at 1 and palette indices at 0, so mini_1 has the colour of entry 0.
    EXPECT_EQ(cube->Color(), palette[n - 1]);
    const auto* handle = root->GetComponent<engine::PhysicsHandle>();
    ASSERT_TRUE(handle);
    ASSERT_EQ(handle->Colliders().size(), 1u);
    const engine::ColliderId collider = handle->Colliders()[0];
    EXPECT_EQ(physics.LayerName(physics.Layer(collider)), "Mini");
    EXPECT_FALSE(physics.IsEnabled(collider)) << "switched on when the piece flies";
  }
}

}  // namespace
