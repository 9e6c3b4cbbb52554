// 2,000 balls dropped onto a floor: the cost of a physics frame through our
// world, and the same scene stepped by Bullet alone, so the wrapper's share
// (node syncing, contact tracking) shows.
//
// Two layouts: "spread" (heap:0), one layer of balls a little apart that land
// on the floor, the case with the 3 ms budget; "heap" (heap:1), two layers
// where the upper balls land on the lower ones and knock them about.
// rest:0 times the first 5 s (the drop, the impacts, the settling, the first
// balls falling asleep); rest:1 times 2 s once all has settled.
// Each run builds a fresh scene (not timed) and times every frame on the
// thread's CPU clock; the counters give the median, 95th percentile and worst
// frame in milliseconds, and how many balls sleep at the end.
//
// BM_MiniPile: the broken-off pieces of products, small cubes (0.2 to 0.3
// units) on a "Mini" layer, slide down a slope onto a pile against a wall,
// with the "Mini"-"Mini" pair of the collision matrix on (pieces pile up)
// and off (pieces only meet the floor layers and lie inside each other);
// the first 5 s from the drop are timed.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"

namespace {

constexpr int kBalls = 2000;
constexpr float kRadius = 0.5f;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kRollingFriction = 0.05f;
constexpr int kFallFrames = 300;
constexpr int kSettleFrames = 600;
constexpr int kRestFrames = 120;

enum Layout { kSpread = 0, kHeap = 1 };

glm::vec3 BallStart(Layout layout, int i) {
  if (layout == kSpread) {  // 50 x 40, 0.1 apart, from 1 to 3 m up
    const int x = i % 50;
    const int z = i / 50;
    return {1.1f * static_cast<float>(x - 25), 1.0f + 0.25f * static_cast<float>((x * 7 + z * 3) % 9),
            1.1f * static_cast<float>(z - 20)};
  }
  // 2 layers of 40 x 25; the upper one over the gaps of the lower one.
  const int layer = i / 1000;
  const int x = i % 40;
  const int z = (i / 40) % 25;
  const float shift = layer ? 0.55f : 0.0f;
  return {1.1f * static_cast<float>(x - 20) + shift,
          1.0f + 2.0f * static_cast<float>(layer) + 0.02f * static_cast<float>(x % 7),
          1.1f * static_cast<float>(z - 12) + shift};
}

// Frames are timed on the thread's own CPU clock: a frame the machine
// pauses us in (other programs, a busy host) would otherwise look slow.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

class FrameTimes {
 public:
  template <class F>
  void Time(F&& frame) {
    const double start = ThreadSeconds();
    frame();
    times_.push_back(ThreadSeconds() - start);
  }
  double Total(std::size_t from) const {
    double sum = 0.0;
    for (std::size_t i = from; i < times_.size(); ++i) sum += times_[i];
    return sum;
  }
  std::size_t Count() const { return times_.size(); }
  void Report(benchmark::State& state) {
    std::sort(times_.begin(), times_.end());
    auto at = [&](double q) {
      return 1e3 * times_[static_cast<std::size_t>(q * static_cast<double>(times_.size() - 1))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p95_ms"] = at(0.95);
    state.counters["max_ms"] = at(1.0);
  }

 private:
  std::vector<double> times_;
};

struct WrappedScene {
  engine::Scene scene;
  engine::PhysicsWorld world;
  explicit WrappedScene(Layout layout) {
    engine::Node* floor = scene.CreateNode("floor");
    floor->SetPosition({0, -0.5f, 0});
    world.CreateCollider({.node = floor, .shape = engine::ShapeType::Box, .halfExtents = {60, 0.5f, 60}});
    for (int i = 0; i < kBalls; ++i) {
      engine::Node* n = scene.CreateNode("ball");
      n->SetPosition(BallStart(layout, i));
      const engine::BodyId b = world.CreateBody({.node = n, .rollingFriction = kRollingFriction});
      world.CreateCollider({.node = n, .body = b, .radius = kRadius});
      bodies.push_back(b);
    }
  }
  void Frame() { world.Step(kStep); }
  int Asleep() const {
    return static_cast<int>(
        std::count_if(bodies.begin(), bodies.end(), [&](engine::BodyId b) { return world.IsSleeping(b); }));
  }
  std::vector<engine::BodyId> bodies;
};

// The same bodies with the same settings, straight on Bullet.
struct RawScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  explicit RawScene(Layout layout) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    auto& floorShape = shapes.emplace_back(std::make_unique<btBoxShape>(btVector3(60, 0.5f, 60)));
    auto floor = std::make_unique<btCollisionObject>();
    floor->setCollisionShape(floorShape.get());
    floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    floor->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    floor->setActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(floor.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
    objects.push_back(std::move(floor));
    for (int i = 0; i < kBalls; ++i) {
      auto& shape = shapes.emplace_back(std::make_unique<btSphereShape>(kRadius));
      btVector3 inertia;
      shape->calculateLocalInertia(1.0f, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape.get(), inertia);
      const glm::vec3 p = BallStart(layout, i);
      info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
      info.m_angularDamping = 0.05f;
      info.m_friction = 0.5f;
      info.m_rollingFriction = kRollingFriction;
      auto body = std::make_unique<btRigidBody>(info);
      world.addRigidBody(body.get());
      objects.push_back(std::move(body));
    }
  }
  ~RawScene() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
  RawScene(const RawScene&) = delete;
  RawScene& operator=(const RawScene&) = delete;
  void Frame() { world.stepSimulation(kStep, 0); }
  int Asleep() const {
    return static_cast<int>(std::count_if(objects.begin() + 1, objects.end(), [](const auto& o) {
      return o->getActivationState() == ISLAND_SLEEPING;
    }));
  }
};

// Builds a scene with `make` per run, lets it settle `untimed` frames, then
// times `timed` frames; `last` reads counters off the last run's scene.
template <class Make, class Last>
void TimeFrames(benchmark::State& state, int untimed, int timed, const Make& make, const Last& last) {
  FrameTimes times;
  for (auto _ : state) {
    auto scene = make();
    for (int i = 0; i < untimed; ++i) scene->Frame();
    const std::size_t first = times.Count();
    for (int i = 0; i < timed; ++i) times.Time([&] { scene->Frame(); });
    state.SetIterationTime(times.Total(first));
    last(*scene);
  }
  times.Report(state);
}

template <class Scene>
void Run(benchmark::State& state) {
  const auto layout = static_cast<Layout>(state.range(0));
  const bool rest = state.range(1) != 0;
  TimeFrames(
      state, rest ? kSettleFrames : 0, rest ? kRestFrames : kFallFrames, [&] { return std::make_unique<Scene>(layout); },
      [&](const Scene& scene) { state.counters["asleep_at_end"] = scene.Asleep(); });
}

// The slope falls towards +x at 30 degrees; its foot meets the floor a
// little before the wall at x = 4 that the pile builds against.
constexpr float kSlopeDeg = 30.0f;
constexpr glm::vec3 kSlopeCentre{-2.0f, 2.0f, 0.0f};
constexpr glm::vec3 kSlopeHalf{4.0f, 0.2f, 4.0f};
constexpr float kFoot = 1.5f;

float SlopeTop(float x) {
  const float rad = glm::radians(kSlopeDeg);
  return kSlopeCentre.y + kSlopeHalf.y / std::cos(rad) - (x - kSlopeCentre.x) * std::tan(rad);
}

struct MiniScene {
  engine::Scene scene;
  engine::PhysicsWorld world;
  std::vector<engine::BodyId> bodies;

  MiniScene(int count, bool miniPair) {
    const int floorLayer = world.DefineLayer("Floor");
    const int mini = world.DefineLayer("Mini");
    world.SetLayerCollision(mini, mini, miniPair);
    auto wall = [&](const char* name, const glm::vec3& at, const glm::vec3& half, float rollDeg) {
      engine::Node* n = scene.CreateNode(name);
      n->SetPosition(at);
      n->SetEulerAngles({0, 0, rollDeg});
      world.CreateCollider(
          {.node = n, .shape = engine::ShapeType::Box, .halfExtents = half, .layer = floorLayer});
    };
    wall("floor", {0, -0.5f, 0}, {10, 0.5f, 5}, 0);
    wall("slope", kSlopeCentre, kSlopeHalf, -kSlopeDeg);
    wall("stop", {4.5f, 1, 0}, {0.5f, 1, 5}, 0);
    wall("side", {0, 1, 4.5f}, {10, 1, 0.5f}, 0);
    wall("side", {0, 1, -4.5f}, {10, 1, 0.5f}, 0);
    // Layers of 13 x 18 pieces over the upper part of the slope.
    for (int i = 0; i < count; ++i) {
      const int layer = i / 234;
      const float x = -5.0f + 0.38f * static_cast<float>(i % 13);
      const float z = -3.3f + 0.38f * static_cast<float>((i / 13) % 18);
      const float size = 0.2f + 0.1f * static_cast<float>((i * 7) % 11) / 10.0f;
      engine::Node* n = scene.CreateNode("mini");
      n->SetPosition({x, SlopeTop(x) + 0.3f + 0.4f * static_cast<float>(layer), z});
      n->SetEulerAngles({static_cast<float>((i * 37) % 90), static_cast<float>((i * 53) % 90), 0});
      const engine::BodyId b = world.CreateBody({.node = n, .mass = 0.1f, .friction = 0.3f, .layer = mini});
      world.CreateCollider({.node = n, .body = b, .shape = engine::ShapeType::Box, .halfExtents = glm::vec3(size / 2)});
      bodies.push_back(b);
    }
  }
  void Frame() { world.Step(kStep); }
  int Asleep() const {
    return static_cast<int>(
        std::count_if(bodies.begin(), bodies.end(), [&](engine::BodyId b) { return world.IsSleeping(b); }));
  }
  // Pieces past the slope's foot, and the highest of them: with the pair
  // on they stack against the wall, with it off they lie in one layer.
  int AtFoot() const {
    return static_cast<int>(std::count_if(bodies.begin(), bodies.end(), [&](engine::BodyId b) {
      return world.GetNode(b)->Position().x > kFoot;
    }));
  }
  float PileTop() const {
    float top = 0.0f;
    for (engine::BodyId b : bodies) {
      const glm::vec3 p = world.GetNode(b)->Position();
      if (p.x > kFoot) top = std::max(top, p.y);
    }
    return top;
  }
};

void BM_MiniPile(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  const bool miniPair = state.range(1) != 0;
  TimeFrames(
      state, 0, kFallFrames, [&] { return std::make_unique<MiniScene>(count, miniPair); },
      [&](const MiniScene& scene) {
        state.counters["asleep_at_end"] = scene.Asleep();
        state.counters["at_foot"] = scene.AtFoot();
        state.counters["pile_top"] = scene.PileTop();
      });
}

void BM_World(benchmark::State& state) { Run<WrappedScene>(state); }
void BM_Bullet(benchmark::State& state) { Run<RawScene>(state); }

void Cases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"heap", "rest"})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
  for (int layout : {kSpread, kHeap}) {
    for (int rest : {0, 1}) b->Args({layout, rest});
  }
}

BENCHMARK(BM_World)->Apply(Cases);
BENCHMARK(BM_Bullet)->Apply(Cases);
BENCHMARK(BM_MiniPile)
    ->ArgNames({"pieces", "mini_pair"})
    ->ArgsProduct({{300, 1000, 2000}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
