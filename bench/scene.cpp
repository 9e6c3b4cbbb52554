// World transforms of a scene the size of a busy factory: 10 floors of 10
// groups of 99 pieces, 10,010 nodes. One group moves per frame; the cache
// should rebuild that group alone (the "rebuilds" counter, per iteration).
// The same factory as a Scene with a small component on every piece times
// the per-frame walk, and the cost of hiding and showing a part of it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace {

using engine::Node;

// A per-frame step as light as a component can be, so the walk dominates.
class Ticker final : public engine::Component {
 public:
  void Update() override { ++ticks; }
  std::uint64_t ticks = 0;
};

// The factory shape above inside a Scene, every piece carrying a Ticker;
// every tenth group is hidden, as pooled instances wait hidden.
struct SceneFactory {
  engine::Scene scene;
  std::vector<Node*> floors;
  std::vector<Node*> groups;
  SceneFactory() {
    for (int f = 0; f < 10; ++f) {
      Node* floor = scene.CreateNode("floor" + std::to_string(f));
      floors.push_back(floor);
      for (int g = 0; g < 10; ++g) {
        Node* group = floor->AddChild("group" + std::to_string(g));
        groups.push_back(group);
        for (int p = 0; p < 99; ++p) group->AddChild("piece")->AddComponent<Ticker>();
        if (g == 9) group->SetActive(false);
      }
    }
    scene.Update();  // every Start done: the frames below are steady ones
  }
};

struct Factory {
  Node root{"root"};
  std::vector<Node*> all;
  std::vector<Node*> groups;
  Factory() {
    for (int f = 0; f < 10; ++f) {
      Node* floor = root.AddChild("floor" + std::to_string(f));
      floor->SetLocalPosition({0, 4.25f * static_cast<float>(f), 0});
      all.push_back(floor);
      for (int g = 0; g < 10; ++g) {
        Node* group = floor->AddChild("group" + std::to_string(g));
        group->SetLocalPosition({static_cast<float>(g), 0, 0});
        group->SetLocalEulerAngles({0, 9.0f * static_cast<float>(g), 0});
        all.push_back(group);
        groups.push_back(group);
        for (int p = 0; p < 99; ++p) {
          Node* piece = group->AddChild("piece");
          piece->SetLocalPosition({0.1f * static_cast<float>(p % 10), 0.1f * static_cast<float>(p / 10), 0});
          piece->SetLocalScale(glm::vec3(0.1f));
          all.push_back(piece);
        }
      }
    }
    ReadAll();
  }
  float ReadAll() const {
    float sum = 0.0f;
    for (const Node* n : all) sum += n->Position().y;
    return sum;
  }
  std::uint64_t Rebuilds() const {
    std::uint64_t n = root.WorldRebuildCount();
    for (const Node* node : all) n += node->WorldRebuildCount();
    return n;
  }
};

void Report(benchmark::State& state, const Factory& f, std::uint64_t before) {
  state.counters["nodes"] = static_cast<double>(f.all.size());
  state.counters["rebuilds"] =
      benchmark::Counter(static_cast<double>(f.Rebuilds() - before), benchmark::Counter::kAvgIterations);
}

// Nothing moves: every read is a cache hit.
void BM_ReadAllCached(benchmark::State& state) {
  Factory f;
  const std::uint64_t before = f.Rebuilds();
  for (auto _ : state) benchmark::DoNotOptimize(f.ReadAll());
  Report(state, f, before);
}
BENCHMARK(BM_ReadAllCached);

// The frame of the game: one group (100 nodes) moves, every node is read.
void BM_MoveGroupReadAll(benchmark::State& state) {
  Factory f;
  const std::uint64_t before = f.Rebuilds();
  std::size_t i = 0;
  for (auto _ : state) {
    Node* group = f.groups[i++ % f.groups.size()];
    group->SetLocalPosition(group->LocalPosition() + glm::vec3(0, 0.01f, 0));
    benchmark::DoNotOptimize(f.ReadAll());
  }
  Report(state, f, before);
}
BENCHMARK(BM_MoveGroupReadAll);

// One group moves and only it is read: the cost of the rebuild itself.
void BM_MoveGroupReadGroup(benchmark::State& state) {
  Factory f;
  const std::uint64_t before = f.Rebuilds();
  Node* group = f.groups[37];
  for (auto _ : state) {
    group->SetLocalPosition(group->LocalPosition() + glm::vec3(0, 0.01f, 0));
    float sum = group->Position().y;
    for (const auto& piece : group->Children()) sum += piece->Position().y;
    benchmark::DoNotOptimize(sum);
  }
  Report(state, f, before);
}
BENCHMARK(BM_MoveGroupReadGroup);

// A floor (1,000 nodes under it) moves: the worst a single move does here.
void BM_MoveFloorReadAll(benchmark::State& state) {
  Factory f;
  const std::uint64_t before = f.Rebuilds();
  Node* floor = f.root.Children()[3].get();
  for (auto _ : state) {
    floor->SetLocalPosition(floor->LocalPosition() + glm::vec3(0, 0.01f, 0));
    benchmark::DoNotOptimize(f.ReadAll());
  }
  Report(state, f, before);
}
BENCHMARK(BM_MoveFloorReadAll);

// The scene's frame: Update over every shown component (9,000 of them).
void BM_SceneUpdate(benchmark::State& state) {
  SceneFactory f;
  for (auto _ : state) f.scene.Update();
  state.counters["components"] = 9000;
}
BENCHMARK(BM_SceneUpdate);

// A floor (900 shown components) hidden and shown again, then a frame.
void BM_HideShowFloorUpdate(benchmark::State& state) {
  SceneFactory f;
  Node* floor = f.floors[4];
  for (auto _ : state) {
    floor->SetActive(false);
    floor->SetActive(true);
    f.scene.Update();
  }
}
BENCHMARK(BM_HideShowFloorUpdate);

}  // namespace
