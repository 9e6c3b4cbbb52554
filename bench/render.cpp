// The CPU side of a frame: the scene and interface lists the renderer uploads.
// A busy tower: 5,000 cubes (figures on floors and loose broken cubes, each
// casting a shadow) and 200 interface elements (100 images, half of them
// sliced panels; 100 texts through the glyph atlas, 75 numbers and 25 tip
// paragraphs of 120 characters that wrap in their box). The goal is well
// under 1.5 ms. The same tower as the player sees it: three of its ten floors
// on screen, each floor with its overlay canvas. And the writing of a
// screenshot.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ScratchDir.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/RenderComponents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/WorldCanvas.h"

namespace {

// A floor's worth of cubes: the slab, three figures of 120 cubes and 139
// loose cubes, 500 in all (the count is returned).
int FillFloor(engine::Node* floor) {
  auto* slab = floor->AddComponent<engine::CubeRenderer>(glm::vec3(8.0f, 0.5f, 4.0f), glm::vec4(0.4f));
  slab->SetCastShadow(false);
  slab->SetReceiveShadow(true);
  for (int k = 0; k < 3; ++k) {
    engine::Node* n = floor->AddChild("Figure");
    n->SetLocalPosition({-3.0f + 2.5f * static_cast<float>(k), 0.5f, 0.0f});
    n->SetLocalEulerAngles({0.0f, 20.0f * static_cast<float>(k), 0.0f});
    auto* fig = n->AddComponent<engine::VoxelFigure>();
    fig->Palette() = {glm::vec4(1, 0.5f, 0.2f, 1), glm::vec4(1, 0.8f, 0.2f, 1)};
    for (int i = 0; i < 120; ++i)
      fig->Cubes().push_back({glm::ivec3(i % 5, i / 25, (i / 5) % 5), static_cast<std::uint8_t>(i % 2)});
  }
  for (int i = 0; i < 139; ++i) {
    engine::Node* n = floor->AddChild("Loose");
    n->SetLocalPosition({-3.5f + 0.05f * static_cast<float>(i), 0.5f, 1.5f});
    n->SetLocalEulerAngles({static_cast<float>(i), static_cast<float>(2 * i), 0.0f});
    n->AddComponent<engine::CubeRenderer>(glm::vec3(0.25f), glm::vec4(1, 0.6f, 0.2f, 1));
  }
  return 1 + 3 * 120 + 139;
}

struct BusyFrame {
  engine::Scene scene;
  engine::Camera* camera = nullptr;
  engine::ui::UIRoot* ui = nullptr;
  engine::DrawList list;
  engine::GlyphAtlas atlas;
  // A coin and a framed panel, as the windows use them.
  engine::SpriteAtlas sprites{[](std::string_view, std::string_view name) -> std::optional<std::string> {
    if (name == "coin")
      return R"({"size": [4, 4], "palette": {"a": "#FFD040"}, "rows": ["aaaa", "aaaa", "aaaa", "aaaa"]})";
    return R"({"size": [6, 6], "palette": {"a": "#FFFFFF", "b": "#404040"}, "border": [2, 2, 2, 2],
               "rows": ["bbbbbb", "baaaab", "baaaab", "baaaab", "baaaab", "bbbbbb"]})";
  }};

  BusyFrame() {
    camera = scene.CreateNode("Camera")->AddComponent<engine::Camera>();
    camera->GetNode()->SetLocalPosition({0.0f, 10.0f, -30.0f});
    engine::Node* tower = scene.CreateNode("Tower");
    int cubes = 0;
    // Ten floors, each with three figures of 120 cubes and 139 loose cubes (with the slab, 500 a floor).
    for (int f = 0; f < 10; ++f) {
      engine::Node* floor = tower->AddChild("Floor");
      floor->SetLocalPosition({0.0f, static_cast<float>(f) * 3.0f, 0.0f});
      cubes += FillFloor(floor);
    }
    if (cubes != 5000) std::abort();
    ui = scene.CreateNode("UIRoot")->AddComponent<engine::ui::UIRoot>();
    for (int i = 0; i < 200; ++i) {
      engine::Node* n = engine::ui::AddUIChild(ui->Layer(engine::ui::UILayer::Normal), "Item");
      engine::ui::RectTransform::Of(n)->SetSizeDelta({60.0f, 60.0f});
      engine::ui::RectTransform::Of(n)->SetAnchoredPosition(
          {static_cast<float>(i % 10) * 70.0f - 315.0f, static_cast<float>(i / 10) * 60.0f - 600.0f});
      if (i % 2 == 0) {
        auto* image = n->AddComponent<engine::ui::Image>();
        const bool panel = i % 4 == 0;
        image->SetSprite("UI", panel ? "panel" : "coin");
        if (panel) image->SetType(engine::ui::ImageType::Sliced);
      } else if (i % 8 == 1) {
        engine::ui::RectTransform::Of(n)->SetSizeDelta({300.0f, 160.0f});
        auto* t = n->AddComponent<engine::ui::Text>();
        t->SetText("Tap the collect button to gather the coins of every floor at once, then spend them on upgrades "
                   "that speed up the drills.");
        t->SetFontSize(22);
      } else {
        auto* t = n->AddComponent<engine::ui::Text>();
        t->SetText(std::to_string(i * 37) + ".5K");
        t->SetFontSize(24);
        t->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
      }
    }
    ui->Layout();
  }
};

void BM_BuildFrameLists(benchmark::State& state) {
  BusyFrame frame;
  engine::Node* floor = frame.scene.Root().Find("Tower")->Children().front().get();
  float t = 0.0f;
  for (auto _ : state) {
    // Something moves every frame, as the figures do while they fall.
    t += 0.01f;
    floor->SetLocalPosition({0.0f, t, 0.0f});
    engine::BuildSceneList(frame.scene.Root(), *frame.camera, frame.list);
    engine::BuildUiList(*frame.ui, frame.list, &frame.atlas, &frame.sprites);
    benchmark::DoNotOptimize(frame.list.cubes.data());
  }
  state.counters["cubes"] = static_cast<double>(frame.list.cubes.size());
  state.counters["shadows"] = static_cast<double>(frame.list.shadows.size());
  state.counters["ui_quads"] = static_cast<double>(frame.list.ui.size());
  if (!frame.atlas.Ok()) state.SkipWithError("no system font: the texts were not laid out");
}
BENCHMARK(BM_BuildFrameLists)->Unit(benchmark::kMillisecond);

// Ten floors 4.25 apart, 500 cubes each (three figures of 120, 139 loose
// cubes, the slab), and on each floor its overlay: a world canvas at scale
// 0.01 with a panel, a button and a level text. The portrait camera stands
// so that three floors fill the screen, as the tower's camera does.
struct TowerView {
  static constexpr float kFloorPitch = 4.25f;
  engine::Scene scene;
  engine::Camera* camera = nullptr;
  engine::DrawList list;
  engine::GlyphAtlas atlas;
  engine::Node* moving = nullptr;

  TowerView() {
    camera = scene.CreateNode("Camera")->AddComponent<engine::Camera>();
    camera->GetNode()->SetLocalPosition({0.0f, 1.5f * kFloorPitch, -11.0f});
    engine::Node* tower = scene.CreateNode("Tower");
    for (int f = 0; f < 10; ++f) {
      engine::Node* floor = tower->AddChild("Floor");
      floor->SetLocalPosition({0.0f, static_cast<float>(f) * kFloorPitch, 0.0f});
      FillFloor(floor);
      Overlay(floor, f);
    }
    moving = tower->Children().front().get();
  }

  static void Overlay(engine::Node* floor, int level) {
    engine::Node* canvas = floor->AddChild("productLineUI");
    canvas->SetLocalPosition({0.0f, 2.5f, -2.2f});
    canvas->SetLocalScale(glm::vec3(0.01f));
    canvas->AddComponent<engine::ui::WorldCanvas>()->SetSize({750.0f, 200.0f});
    auto box = [](engine::Node* parent, const char* name, glm::vec2 at, glm::vec2 size) {
      engine::Node* n = engine::ui::AddUIChild(parent, name);
      engine::ui::RectTransform::Of(n)->SetSizeDelta(size);
      engine::ui::RectTransform::Of(n)->SetAnchoredPosition(at);
      return n;
    };
    box(canvas, "BG", {0.0f, 0.0f}, {700.0f, 160.0f})->AddComponent<engine::ui::Image>();
    box(canvas, "btnUp", {280.0f, 0.0f}, {120.0f, 120.0f})->AddComponent<engine::ui::Image>();
    auto* text = box(canvas, "txtLevel", {-150.0f, 0.0f}, {300.0f, 100.0f})->AddComponent<engine::ui::Text>();
    text->SetText("Lv." + std::to_string(level * 7 + 1));
    text->SetFontSize(48);
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  }
};

void BM_BuildSceneListTowerThreeOfTenFloors(benchmark::State& state) {
  TowerView view;
  float t = 0.0f;
  for (auto _ : state) {
    t += 0.001f;
    view.moving->SetLocalPosition({0.0f, t, 0.0f});
    engine::BuildSceneList(view.scene.Root(), *view.camera, view.list, &view.atlas);
    benchmark::DoNotOptimize(view.list.cubes.data());
  }
  state.counters["cubes"] = static_cast<double>(view.list.cubes.size());
  state.counters["shadows"] = static_cast<double>(view.list.shadows.size());
  state.counters["canvas_quads"] = static_cast<double>(view.list.billboards.size());
  if (!view.atlas.Ok()) state.SkipWithError("no system font: the texts were not laid out");
}
BENCHMARK(BM_BuildSceneListTowerThreeOfTenFloors)->Unit(benchmark::kMicrosecond);

// Writing a 450 × 800 screenshot: a sky that darkens downwards, a flat floor
// and a few blocks, as the tower looks; the file's size is reported too.
void BM_WritePng450x800(benchmark::State& state) {
  constexpr int kW = 450;
  constexpr int kH = 800;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kW) * kH * 4);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)) * 4];
      const bool block = (x / 40 + y / 60) % 5 == 0 && y > 200;
      p[0] = block ? 230 : y > 600 ? 60 : static_cast<std::uint8_t>(90 + y / 8);
      p[1] = block ? 140 : y > 600 ? 170 : static_cast<std::uint8_t>(150 + y / 10);
      p[2] = block ? 40 : y > 600 ? 60 : 235;
      p[3] = 255;
    }
  }
  engine::ScratchDir dir("cubeworks-bench");
  const std::string path = (dir.Path() / "shot.png").string();
  for (auto _ : state) {
    if (!engine::WritePng(path, kW, kH, rgba)) state.SkipWithError("cannot write the picture");
  }
  state.counters["file KB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
}
BENCHMARK(BM_WritePng450x800)->Unit(benchmark::kMillisecond);

}  // namespace
