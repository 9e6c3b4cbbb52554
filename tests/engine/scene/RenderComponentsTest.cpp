#include "engine/scene/RenderComponents.h"

#include <gtest/gtest.h>

namespace {

using engine::Voxel;
using engine::VoxelFigure;

VoxelFigure ThreeCubes() {
  VoxelFigure fig;
  fig.SetCubeSize(0.5f);
  fig.Palette() = {glm::vec4(1.0f)};
  fig.Cubes() = {Voxel{{0, 0, 0}, 0}, Voxel{{1, 2, 0}, 0}, Voxel{{0, 0, -3}, 0}};
  return fig;
}

TEST(VoxelFigure, CubesHideAndShowByIndexAndAnIndexPastTheCubesIsRefused) {
  VoxelFigure fig = ThreeCubes();
  EXPECT_EQ(fig.ShownCount(), 3u);
  EXPECT_TRUE(fig.SetCubeShown(2, false));
  EXPECT_TRUE(fig.SetCubeShown(2, false)) << "hiding twice is still one hidden cube";
  EXPECT_FALSE(fig.SetCubeShown(3, false));
  EXPECT_TRUE(fig.CubeShown(0));
  EXPECT_FALSE(fig.CubeShown(2));
  EXPECT_FALSE(fig.CubeShown(3)) << "no cube there to show";
  EXPECT_EQ(fig.ShownCount(), 2u);
  EXPECT_TRUE(fig.SetCubeShown(2, true));
  EXPECT_EQ(fig.ShownCount(), 3u);
}

TEST(VoxelFigure, ACubeAddedAfterHidingShowsAndShowAllCubesMakesTheFigureWhole) {
  VoxelFigure fig = ThreeCubes();
  fig.SetCubeShown(0, false);
  fig.SetCubeShown(1, false);
  fig.Cubes().push_back(Voxel{{5, 0, 0}, 0});
  EXPECT_TRUE(fig.CubeShown(3));
  EXPECT_EQ(fig.ShownCount(), 2u);
  fig.Cubes().resize(1);
  EXPECT_EQ(fig.ShownCount(), 0u) << "the count follows the shorter list";
  fig.ShowAllCubes();
  EXPECT_EQ(fig.ShownCount(), 1u);
  EXPECT_TRUE(fig.CubeShown(0));
}

TEST(VoxelFigure, ACubeIndexGivesTheCentreItsColliderSitsAt) {
  const VoxelFigure fig = ThreeCubes();
  EXPECT_EQ(fig.LocalCenter(std::size_t{1}), glm::vec3(0.5f, 1.0f, 0.0f));
  EXPECT_EQ(fig.LocalCenter(std::size_t{2}), glm::vec3(0.0f, 0.0f, -1.5f));
  EXPECT_EQ(fig.LocalCenter(std::size_t{9}), glm::vec3(0.0f));
}

}  // namespace
