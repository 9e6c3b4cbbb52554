#pragma once
// What the renderer draws of the scene, as plain components it reads (and
// nothing else writes to GL): a box of one colour, or a voxel figure, a
// palette and a set of cubes on a grid. Both free of GL, so the headless
// driver and the tests build and inspect the same scene the window draws.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/res/Template.h"
#include "engine/scene/Node.h"

namespace engine {

// One box centred on its node, turned and scaled with it.
class CubeRenderer : public Component {
 public:
  CubeRenderer() = default;
  CubeRenderer(const glm::vec3& size, const glm::vec4& color) : size_(size), color_(color) {}

  const glm::vec3& Size() const { return size_; }  // full edge lengths, before the node's scale
  void SetSize(const glm::vec3& size) { size_ = size; }
  const glm::vec4& Color() const { return color_; }
  void SetColor(const glm::vec4& color) { color_ = color; }
  // Casters get a soft disc on whatever receiver lies below them; floors
  // receive and do not cast (a floor's disc under itself would only darken
  // its own edges).
  bool CastShadow() const { return castShadow_; }
  void SetCastShadow(bool v) { castShadow_ = v; }
  bool ReceiveShadow() const { return receiveShadow_; }
  void SetReceiveShadow(bool v) { receiveShadow_ = v; }

 private:
  glm::vec3 size_{1.0f};
  glm::vec4 color_{1.0f};
  bool castShadow_ = true;
  bool receiveShadow_ = false;
};

struct Voxel {
  glm::ivec3 cell{0};       // grid cell; the cube's centre is cell * cubeSize from the node
  std::uint8_t color = 0;   // index into the palette
};

// A figure of equal cubes: the products that fall and break are these.
class VoxelFigure : public Component {
 public:
  std::vector<glm::vec4>& Palette() { return palette_; }
  const std::vector<glm::vec4>& Palette() const { return palette_; }
  std::vector<Voxel>& Cubes() { return cubes_; }
  const std::vector<Voxel>& Cubes() const { return cubes_; }
  float CubeSize() const { return cubeSize_; }
  void SetCubeSize(float size) { cubeSize_ = size; }
  // The colour of a cube; an index past the palette draws magenta, so a
  // broken figure file shows at a glance instead of vanishing.
  glm::vec4 ColorOf(const Voxel& v) const {
    return v.color < palette_.size() ? palette_[v.color] : glm::vec4(1.0f, 0.0f, 1.0f, 1.0f);
  }
  glm::vec3 LocalCenter(const Voxel& v) const { return glm::vec3(v.cell) * cubeSize_; }

 private:
  std::vector<glm::vec4> palette_;
  std::vector<Voxel> cubes_;
  float cubeSize_ = 0.25f;
};

// "CubeRenderer": size, color, castShadow, receiveShadow.
// "VoxelFigure": cubeSize, palette (colours), cubes ([x, y, z, colour] each).
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
