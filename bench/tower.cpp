// A frame of the production scene with the tower on screen: ten open floors
// of the first factory, their drop-ins over, the model producing. The tower's
// views walk every floor each frame, so this is what a tall tower costs on
// top of the model's frame (bench_game's BM_BusyFactoryFrame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/base/ScratchDir.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Camera.h"
#include "engine/ui/WorldCanvas.h"
#include "game/boot/Launch.h"
#include "game/core/Game.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/scene/FactoryViewMgr.h"

namespace {

namespace fs = std::filesystem;

// A started game with the scene on and the first factory's ten floors open,
// their drop-ins over.
std::unique_ptr<game::Game> TenFloors(const fs::path& dir) {
  game::HeadlessOptions options{dir, fs::path(CW_SOURCE_DIR) / "assets"};
  options.scene = true;
  auto g = game::Game::Headless(options);
  game::StartGame();
  while (!game::Launch::Instance().Started()) g->Frame(0.0);
  game::FactoryMgr::Instance().GetCurrentFactory()->UnlockAll();
  for (int i = 0; i < 30; ++i) g->Frame(1.0 / 60.0);
  return g;
}

// Argument 0: every floor runs; 1: every floor paused (the camera is far
// away), the frame's walk over the tower with nothing to move.
void BM_TowerFrame(benchmark::State& state) {
  engine::ScratchDir dir("cubeworks-bench");
  auto g = TenFloors(dir.Path());
  game::FactoryInfo* factory = game::FactoryMgr::Instance().GetCurrentFactory();
  const bool paused = state.range(0) != 0;
  for (const auto& [id, floor] : factory->floorDic) floor->StopFloor(!paused);
  const game::FactoryView* view = game::FactoryViewMgr::Instance().CurrentView();
  state.counters["floors"] = static_cast<double>(view ? view->FloorViews().size() : 0);
  for (auto _ : state) g->Frame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TowerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// What a drawn frame adds: the world canvases laid out, then the scene's draw
// list built from the main camera where it rests, at the foot of the ten
// floors (the hall and the storeys in view, their weapons and figures, the
// overlays' quads).
void BM_TowerDrawList(benchmark::State& state) {
  engine::ScratchDir dir("cubeworks-bench");
  auto g = TenFloors(dir.Path());
  engine::Camera& camera = g->MainCamera();
  camera.SetPixelSize(450, 800);
  engine::DrawList list;
  for (auto _ : state) {
    engine::ui::WorldCanvas::LayOutAll(g->Scene().Root());
    engine::BuildSceneList(g->Scene().Root(), camera, list);
    benchmark::DoNotOptimize(list.cubes.size());
  }
  state.counters["cubes"] = static_cast<double>(list.cubes.size());
  state.counters["canvas_quads"] = static_cast<double>(list.billboards.size());
}
BENCHMARK(BM_TowerDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
