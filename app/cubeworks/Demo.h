#pragma once
// The showcase scene, made of templates: Prefab/Demo's floor and voxel
// figure under physics, a camera and a light, and taps that break cubes off
// the figure. It lives beside the game (its own scene and world) so it shows
// the engine's pieces working together whatever state the game is in.
#include <filesystem>
#include <memory>

#include <glm/glm.hpp>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class UIRoot;
}

namespace cubeworks {

class Demo {
 public:
  Demo(const std::filesystem::path& dataDir, engine::Logger& log);

  // False when the demo template could not be read (logged).
  bool Ok() const { return figure_ != nullptr; }
  void SetViewport(int width, int height);
  // One frame: components, then the physics steps of `dt`.
  void Frame(double dt);
  // A press at a screen point (pixels, origin bottom-left): the cube under
  // it, if any, breaks off the figure into a body of its own. True on a hit.
  bool Tap(const glm::vec2& screen);
  // Where the figure shows on screen now (for scripted taps).
  glm::vec2 FigureOnScreen() const;
  int BrokenCubes() const { return broken_; }
  void Build(engine::DrawList& out);

 private:
  engine::PhysicsWorld world_;
  engine::ComponentRegistry physics_;
  engine::ComponentRegistry registry_;
  engine::Resources resources_;
  engine::TemplateLibrary templates_;
  engine::Scene scene_;
  engine::GlyphAtlas atlas_;
  engine::SpriteAtlas sprites_{resources_};
  engine::Camera* camera_ = nullptr;
  engine::ui::UIRoot* ui_ = nullptr;
  engine::Node* worldNode_ = nullptr;
  engine::Node* figure_ = nullptr;
  int broken_ = 0;
};

}  // namespace cubeworks
