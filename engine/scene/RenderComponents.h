#pragma once
// What a node looks like, as plain components the renderer reads (and
// nothing else writes to GL): a box of one colour, or a voxel figure, a
// palette and a set of cubes on a grid. They live with the scene, free of
// GL, so game code, the headless driver and the tests make and inspect the
// same scene the window draws; only the window links the renderer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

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

// A figure of equal cubes: the products that fall and break are these. A
// cube that breaks off is hidden by its index (its collider finds it by the
// same index, LocalCenter tells where it sits), so the figure keeps its cube
// list and a recycled figure shows whole again with ShowAllCubes.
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
  // The centre of cube `index` in the node's space (the origin past the end).
  glm::vec3 LocalCenter(std::size_t index) const {
    return index < cubes_.size() ? LocalCenter(cubes_[index]) : glm::vec3(0.0f);
  }

  // Every cube shows until hidden; an index past the cubes shows nothing to
  // hide and is refused (false). Cubes added later show.
  bool SetCubeShown(std::size_t index, bool shown) {
    if (index >= cubes_.size()) return false;
    if (hidden_.size() < cubes_.size()) hidden_.resize(cubes_.size(), false);
    hidden_[index] = !shown;
    return true;
  }
  bool CubeShown(std::size_t index) const {
    return index < cubes_.size() && (index >= hidden_.size() || !hidden_[index]);
  }
  // The mask stays with the indices: a figure given a new cube list shows
  // whole again through this.
  void ShowAllCubes() { hidden_.clear(); }
  // Shown cubes, counted against the current cube list.
  std::size_t ShownCount() const {
    std::size_t hidden = 0;
    for (std::size_t i = 0; i < hidden_.size() && i < cubes_.size(); ++i) hidden += hidden_[i] ? 1 : 0;
    return cubes_.size() - hidden;
  }

 private:
  std::vector<glm::vec4> palette_;
  std::vector<Voxel> cubes_;
  float cubeSize_ = 0.25f;
  std::vector<bool> hidden_;  // by cube index; shorter than the cubes when the last ones all show
};

}  // namespace engine
