#pragma once
// The frame as the GPU will see it, built on the CPU from the scene and the
// interface: one instanced batch of lit cubes, one of soft shadow discs, and
// the interface quads in draw order. Kept apart from the GL code so it can
// be tested and benchmarked with no window at all.
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"

namespace engine {

namespace ui {
class UIRoot;
}

struct CubeInstance {
  glm::mat4 model{1.0f};  // a unit cube (-0.5..0.5) to world space
  glm::vec4 color{1.0f};
};

// A darkened disc lying flat on a receiver, under a caster.
struct ShadowInstance {
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  float strength = 0.5f;  // 0..1: fades as the caster rises
};

class GlyphAtlas;
class SpriteAtlas;

// Screen pixels, origin bottom-left: bottom-left, top-left, top-right,
// bottom-right (as RectTransform gives its corners). A glyph quad takes its
// coverage from the glyph atlas at `uv` (u0, v0 top, u1, v1 bottom); a
// sprite quad (`sprite` set) takes its picture from the sprite atlas there,
// tinted by its colour; a plain one has uv.x below zero and is filled with
// its colour. Under a Mask or
// RectMask the quad is cut to `clip` (screen pixels: min x, min y, max x,
// max y) when `clipped` is set.
struct UiQuad {
  std::array<glm::vec2, 4> corners{};
  glm::vec4 color{1.0f};
  glm::vec4 uv{-1.0f};
  bool sprite = false;
  bool clipped = false;
  glm::vec4 clip{0.0f};
  bool Glyph() const { return uv.x >= 0.0f && !sprite; }
};

// A quad in the world: a particle or a glyph of a 3D label (turned to face
// the camera), or an image or a glyph of a canvas placed in the scene (lying
// on the canvas). Corners, uv and `sprite` as in UiQuad; blended over the lit
// scene and hidden behind nearer cubes.
struct BillboardQuad {
  std::array<glm::vec3, 4> corners{};
  glm::vec4 color{1.0f};
  glm::vec4 uv{-1.0f};
  bool sprite = false;
  bool Glyph() const { return uv.x >= 0.0f && !sprite; }
};

struct Lighting {
  glm::vec3 direction = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.3f));  // the light travels along this
  glm::vec3 color{0.85f};
  glm::vec3 ambient{0.38f, 0.40f, 0.45f};
  glm::vec4 sky{0.55f, 0.75f, 0.95f, 1.0f};  // what shows where nothing is drawn
};

// Working space of BuildSceneList: floors that take shadows and the things
// that cast them, found on the walk and matched after it.
struct ShadowReceiver {
  glm::vec2 min{0.0f};  // x, z of the top face's bounds
  glm::vec2 max{0.0f};
  float top = 0.0f;
};
struct ShadowCaster {
  glm::vec3 center{0.0f};
  float radius = 0.0f;
  float bottom = 0.0f;
};
// The run of billboards one canvas in the scene gave, to be drawn far to near.
struct CanvasRun {
  std::size_t begin = 0;
  std::size_t end = 0;
  float depth = 0.0f;  // along the camera's view
  int sortingOrder = 0;
};

struct DrawList {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  Lighting lighting;
  std::vector<CubeInstance> cubes;
  std::vector<ShadowInstance> shadows;
  std::vector<BillboardQuad> billboards;
  std::vector<UiQuad> ui;
  GlyphAtlas* atlas = nullptr;  // where the glyph quads' coverage comes from
  SpriteAtlas* sprites = nullptr;  // and the sprite quads' pictures

  // Kept with the list so a frame reuses the last frame's memory.
  std::vector<ShadowReceiver> receivers;
  std::vector<ShadowCaster> casters;
  std::vector<CanvasRun> canvasRuns;
  std::vector<BillboardQuad> billboardScratch;

  // Keeps the capacity: a frame's lists reuse the last frame's memory.
  void Clear() {
    cubes.clear();
    shadows.clear();
    billboards.clear();
    ui.clear();
  }
};

// Every CubeRenderer and VoxelFigure shown under `root` (a figure's hidden
// cubes left out) whose bounding sphere reaches into `camera`'s view, with a
// shadow disc in view on the highest receiver below each caster (casters just
// out of view included), and the particles and 3D labels as
// camera-facing quads. The images and texts under each WorldCanvas whose
// rectangle reaches into view lie on its plane as quads, in tree order within a canvas and the canvases far to
// near (the lower sorting order first where equally far), after the other
// quads. Labels and texts need an atlas, and images draw their sprites from
// `sprites` (plain quads without); without an atlas texts are left out.
// Adds to `out` after clearing its scene part.
void BuildSceneList(const Node& root, const Camera& camera, DrawList& out, GlyphAtlas* atlas = nullptr,
                    SpriteAtlas* sprites = nullptr);
// Every shown Image and Text under the interface root, in draw order (layers
// back to front, parents before children), alpha through the canvas groups,
// each cut to the rectangles of the masks above it. Horizontal and vertical
// fills show their part of the image (and of its sprite).
// Texts need an atlas; without one they are left out. Images draw their
// sprite from `sprites`; without it, or for a sprite it lacks, they are
// plain quads of their colour.
void BuildUiList(const ui::UIRoot& root, DrawList& out, GlyphAtlas* atlas = nullptr, SpriteAtlas* sprites = nullptr);

}  // namespace engine
