#pragma once
// What the look tests share: the shipped assets behind a template library
// with the engine's component types (physics ones included), an offscreen window with the renderer
// on it, and the picture written where a developer looks ($CW_LOOK_DIR when
// set, the test's temporary folder otherwise).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"

namespace test {

inline const std::filesystem::path kLookAssets = std::filesystem::path(CW_SOURCE_DIR) / "assets";

struct LookAssets {
  engine::Logger log{"look", false};
  // Scenery carries colliders; the world has to outlive every instance.
  engine::PhysicsWorld physics;
  engine::Resources res{kLookAssets, log};
  engine::ComponentRegistry registry;
  engine::TemplateLibrary library{res, registry, log};
  LookAssets();
  std::string LastError() const;
};

// A window of that size with no display, and the renderer on it; false
// (with the reason as a test failure: no silent pass without offscreen GL)
// when either cannot start.
struct Offscreen {
  engine::Window window;
  engine::Renderer renderer;
  bool Open(int width, int height);
};

// Writes `rgba` as `name`.png where the look tests put their pictures.
void WriteLook(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace test
