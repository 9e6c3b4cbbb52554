/*
 * Gives the look tests their three shared steps: component types go into the registry as the
 * assets are constructed, before a test loads any template, a renderer starts on an offscreen
 * window, and finished pixels go out as a PNG. Failures are reported as non-fatal test failures,
 * so callers check what they got back.
 */
#include "tests/render/LookSupport.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsTemplates.h"
#include "engine/res/TemplateTypes.h"
#include "engine/ui/UiTemplates.h"
#include "game/scene/Weapons.h"

namespace test {

LookAssets::LookAssets() {
  engine::RegisterSceneComponents(registry, nullptr);
  engine::ui::RegisterUiComponents(registry);
  engine::RegisterPhysicsComponents(registry, physics);
  // The weapons' and their effects' behaviours, which the scene templates name.
  game::RegisterSceneBehaviours(registry);
}

std::string LookAssets::LastError() const { return log.Lines().empty() ? "missing" : log.Lines().back().text; }

bool Offscreen::Open(int width, int height) {
  engine::WindowDef def;
  def.width = width;
  def.height = height;
  def.offscreen = true;
  def.resizable = false;
  EXPECT_TRUE(window.Open(def)) << window.Error();
  // EXPECT_TRUE lets the function run on, so this return keeps the renderer from starting without
  // a window.
  if (!window.IsOpen()) return false;
  const bool ok = renderer.Init();
  EXPECT_TRUE(ok) << renderer.Error();
  return ok;
}

void WriteLook(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba) {
  const char* dir = std::getenv("CW_LOOK_DIR");
  const auto png = std::filesystem::path(dir ? dir : testing::TempDir()) / (name + ".png");
  EXPECT_TRUE(engine::WritePng(png.string(), width, height, rgba)) << png;
}

}  // namespace test
