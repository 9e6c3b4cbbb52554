// The busiest scene's frame (see BusiestScene.h), after a minute of warm-up:
// the whole Game::Frame and its physics step, as a median and a 99th
// percentile over half a minute of frames, and the draw lists of a frame as
// the window would build them (the world canvases' layout apart: it runs
// only when an overlay changed). Counters in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "tests/support/BusiestScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Camera.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/WorldCanvas.h"
#include "game/core/ObjectPool.h"
#include "game/economy/MiniProMgr.h"
#include "game/scene/FloorView.h"
#include "game/scene/ProductBody.h"
#include "game/scene/ProductView.h"

namespace {

namespace fs = std::filesystem;
using Wall = std::chrono::steady_clock;

double Ms(Wall::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const auto at = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(at, v.size() - 1)];
}

void BM_BusiestSceneFrame(benchmark::State& state) {
  cw_bench::BusiestScene scene(fs::path(CW_SOURCE_DIR) / "assets");
  game::Game& g = scene.Game();
  for (int i = 0; i < 60 * 60; ++i) scene.Frame();  // a minute of warm-up
  constexpr int kFrames = 30 * 60;
  std::vector<double> frame;
  std::vector<double> physics;
  std::vector<double> lists;
  std::vector<double> layout;
  std::vector<double> sceneOnly;
  engine::Camera& camera = g.MainCamera();
  camera.SetPixelSize(1080, 1920);
  engine::DrawList sceneList;
  engine::DrawList uiList;
  std::size_t cubes = 0;
  const std::size_t madeBefore = game::ObjectPool::Instance().TotalInstances();
  for (auto _ : state) {
    frame.clear();
    physics.clear();
    lists.clear();
    for (int i = 0; i < kFrames; ++i) {
      const Wall::time_point t0 = Wall::now();
      scene.Frame();
      const Wall::time_point t1 = Wall::now();
      frame.push_back(Ms(t1 - t0));
      physics.push_back(g.LastFrameCost().physics * 1000.0);
      if (i % 10 == 0) {
        const Wall::time_point d0 = Wall::now();
        engine::ui::WorldCanvas::LayOutAll(g.Scene().Root());
        const Wall::time_point d1 = Wall::now();
        engine::BuildSceneList(g.Scene().Root(), camera, sceneList);
        const Wall::time_point d2 = Wall::now();
        engine::BuildUiList(g.Ui(), uiList);
        lists.push_back(Ms(Wall::now() - d1));
        layout.push_back(Ms(d1 - d0));
        sceneOnly.push_back(Ms(d2 - d1));
        cubes = sceneList.cubes.size();
      }
    }
  }
  state.counters["frame_median_ms"] = Percentile(frame, 0.5);
  state.counters["frame_p99_ms"] = Percentile(frame, 0.99);
  state.counters["physics_median_ms"] = Percentile(physics, 0.5);
  state.counters["physics_p99_ms"] = Percentile(physics, 0.99);
  state.counters["drawlists_median_ms"] = Percentile(lists, 0.5);
  state.counters["layout_median_ms"] = Percentile(layout, 0.5);
  state.counters["scenelist_median_ms"] = Percentile(sceneOnly, 0.5);
  state.counters["cubes_drawn"] = static_cast<double>(cubes);
  state.counters["bodies"] = g.Physics().BodyCount();
  state.counters["pieces"] = static_cast<double>(game::MiniProMgr::Instance().miniMonoCtrls.size());
  state.counters["pool_made_during"] =
      static_cast<double>(game::ObjectPool::Instance().TotalInstances() - madeBefore);
}
BENCHMARK(BM_BusiestSceneFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The frame in which a whole product lets go of its cubes at once (what the
// model asks when it is used up): every cube still on it becomes a piece.
// Over the products falling in a busy minute, the largest first.
void BM_ReleaseWholeFigureFrame(benchmark::State& state) {
  cw_bench::BusiestScene scene(fs::path(CW_SOURCE_DIR) / "assets");
  for (int i = 0; i < 10 * 60; ++i) scene.Frame();
  std::vector<double> frames;
  std::size_t cubes = 0;
  for (auto _ : state) {
    for (int tries = 0; tries < 20;) {
      scene.Frame();
      game::FactoryView* view = game::FactoryViewMgr::Instance().CurrentView();
      if (!view) break;
      game::ProductMonoCtrl* body = nullptr;
      for (const auto& [id, floor] : view->FloorViews()) {
        for (game::ProductView* p : floor->Products()) {
          game::ProductMonoCtrl* b = p->State == game::ItemState::Physics ? p->Body() : nullptr;
          if (b && b->GetActiveCube() == b->CubeCount() && (!body || b->CubeCount() > body->CubeCount())) body = b;
        }
      }
      if (!body) continue;
      ++tries;
      cubes = std::max(cubes, body->CubeCount());
      const Wall::time_point t0 = Wall::now();
      body->Release();
      scene.Frame();
      frames.push_back(Ms(Wall::now() - t0));
    }
  }
  state.counters["frame_median_ms"] = Percentile(frames, 0.5);
  state.counters["frame_max_ms"] = Percentile(frames, 1.0);
  state.counters["largest_cubes"] = static_cast<double>(cubes);
}
BENCHMARK(BM_ReleaseWholeFigureFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
