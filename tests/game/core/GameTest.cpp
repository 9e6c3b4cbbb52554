#include "game/core/Game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/physics/ContactListener.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/WorldCanvas.h"
#include "engine/store/PrefStore.h"
#include "game/core/Singleton.h"
#include "tests/support/TestGame.h"

namespace {

using Trace = std::vector<std::string>;

struct Counter : game::Singleton<Counter> {
  int value = 0;
};

// A single instance on a scene node. The one the game makes records nothing;
// a test adds duplicates that write into a trace.
class Mgr : public game::SingletonMonoBehavior<Mgr> {
 public:
  static constexpr const char* kTypeName = "TestMgr";
  Mgr() = default;
  explicit Mgr(Trace* out) : out_(out) {}
  int awakes = 0;

  void OnAwake() override { ++awakes; }
  void Start() override { Record("start"); }
  void Update() override { Record("update"); }

 private:
  void Record(const char* what) {
    if (out_) out_->push_back(what);
  }
  Trace* out_ = nullptr;
};

// Runs one action from inside the frame walk.
class Hook : public engine::Component {
 public:
  std::function<void()> onNextUpdate;
  void Update() override {
    if (onNextUpdate) std::exchange(onNextUpdate, nullptr)();
  }
};

TEST(Game, TheInnerOfTwoGamesIsCurrentWhileItLivesThenTheOuterAgain) {
  test::TempDir outerDir;
  test::TempDir innerDir;
  auto outer = test::MakeGame(outerDir.Path());
  EXPECT_EQ(&game::Game::Current(), outer.get());
  Counter& outerCounter = Counter::Instance();
  outerCounter.value = 5;
  {
    auto inner = test::MakeGame(innerDir.Path());
    EXPECT_EQ(&game::Game::Current(), inner.get());
    EXPECT_EQ(inner->Find<Counter>(), nullptr) << "made on first access only";
    Counter& innerCounter = Counter::Instance();
    EXPECT_NE(&innerCounter, &outerCounter);
    EXPECT_EQ(innerCounter.value, 0);
    EXPECT_EQ(&Counter::Instance(), &innerCounter);
    innerCounter.value = 9;
  }
  EXPECT_EQ(&game::Game::Current(), outer.get());
  EXPECT_EQ(&Counter::Instance(), &outerCounter);
  EXPECT_EQ(outerCounter.value, 5);
}

TEST(Game, EndingTheOuterGameFirstLeavesNoDanglingCurrent) {
  test::TempDir dirA;
  test::TempDir dirB;
  auto a = test::MakeGame(dirA.Path());
  auto b = test::MakeGame(dirB.Path());
  a.reset();
  EXPECT_EQ(game::Game::TryCurrent(), b.get());
  b.reset();
  EXPECT_EQ(game::Game::TryCurrent(), nullptr);
}

TEST(Game, ASingletonMonoBehaviorLivesOnANodeNamedAfterItsType) {
  test::TempDir dir;
  auto g = test::MakeGame(dir.Path());
  Mgr& m = Mgr::Instance();
  EXPECT_EQ(&Mgr::Instance(), &m);
  EXPECT_EQ(m.awakes, 1);
  engine::Node* node = g->Scene().Root().Find("TestMgr");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetComponent<Mgr>(), &m);
}

TEST(Game, ASecondSingletonMonoBehaviorDestroysItselfAndItsNode) {
  for (bool duringFrame : {false, true}) {
    SCOPED_TRACE(duringFrame ? "added during a frame" : "added outside a frame");
    Trace dup;
    test::TempDir dir;
    auto g = test::MakeGame(dir.Path());
    Mgr& first = Mgr::Instance();
    auto addDuplicate = [&] { g->Scene().CreateNode("Dup")->AddComponent<Mgr>(&dup); };
    if (duringFrame) {
      // The new node comes after the hook in tree order, so the same walk
      // reaches it: the duplicate must still get neither Start nor Update.
      g->Scene().CreateNode("hook")->AddComponent<Hook>()->onNextUpdate = addDuplicate;
    } else {
      addDuplicate();
    }
    g->Frame(0.1);
    g->Frame(0.1);
    EXPECT_EQ(g->Log().Count("has instance destory TestMgr"), 1u);
    EXPECT_EQ(g->Scene().Root().Find("Dup"), nullptr);
    EXPECT_TRUE(dup.empty()) << dup.front();
    EXPECT_EQ(&Mgr::Instance(), &first);
    EXPECT_EQ(first.awakes, 1);
  }
}

engine::Routine RecordAfterWait(game::Game* g, double seconds, std::vector<double>* at) {
  co_await engine::WaitSeconds{seconds};
  at->push_back(g->Clock().Time());
}

engine::Routine RecordAfterNextFrame(game::Game* g, std::vector<double>* at) {
  co_await engine::NextFrame{};
  at->push_back(static_cast<double>(g->Clock().FrameCount()));
}

TEST(Game, WaitsStartedFromAComponentCountFromThatFrame) {
  std::vector<double> waited;
  std::vector<double> nextFrame;
  test::TempDir dir;
  auto g = test::MakeGame(dir.Path());
  auto* hook = g->Scene().CreateNode("hook")->AddComponent<Hook>();
  hook->onNextUpdate = [&] {
    g->Routines().Start(RecordAfterWait(g.get(), 1.0, &waited));
    g->Routines().Start(RecordAfterNextFrame(g.get(), &nextFrame));
  };
  for (int i = 0; i < 4; ++i) g->Frame(0.5);
  // Started in frame 1 at time 0.5: a 1 s wait ends at 1.5, a frame wait in frame 2.
  EXPECT_EQ(waited, std::vector<double>({1.5}));
  EXPECT_EQ(nextFrame, std::vector<double>({2.0}));
}

// The writes of one frame land in one commit at its end; a handler's writes
// at the handler's end.
TEST(Game, SavesCommitOncePerFrameAndPerHandler) {
  test::TempDir dir;
  auto g = test::MakeGame(dir.Path());
  engine::PrefStore& store = g->Store();
  auto* hook = g->Scene().CreateNode("Hook")->AddComponent<Hook>();
  hook->onNextUpdate = [&] {
    store.SetString("Gold", "90");  // a price paid...
    store.SetInt("Level", 2);       // ...and the level it bought
    EXPECT_EQ(store.Commits(), 0u);
  };
  g->Frame(1.0 / 60);
  EXPECT_EQ(store.Commits(), 1u);
  g->Frame(1.0 / 60);
  EXPECT_EQ(store.Commits(), 1u) << "a frame with no change commits nothing";
  store.SetInt("Level", 3);
  g->Focus(false);
  EXPECT_EQ(store.Commits(), 2u);
  // Leaving folds the journal in: the save file alone holds the level.
  test::TempDir copy;
  std::filesystem::copy_file(dir.Path() / "save.db", copy.Path() / "save.db");
  engine::Logger quiet("copy", false);
  EXPECT_EQ(engine::PrefStore(copy.Path(), quiet, 0.0).GetInt("Level", 0), 3);
}

// What the store finds at start reaches the log file, which is attached first.
TEST(Game, ADamagedSaveIsReportedInTheLogFile) {
  test::TempDir dir;
  {
    std::ofstream(dir.Path() / "save.db") << "not a database";
  }
  game::GameOptions options;
  options.saveDir = dir.Path();
  options.dataDir = std::filesystem::path(CW_SOURCE_DIR) / "assets";
  options.clock = std::make_unique<engine::VirtualClock>(1767225600.0);
  options.echoLog = false;
  options.logFile = dir.Path() / "cubeworks.log";
  {
    game::Game g(std::move(options));
    EXPECT_EQ(g.Store().Status().start, engine::StoreStatus::Start::StartedOver);
  }
  std::ifstream in(dir.Path() / "cubeworks.log");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("is damaged"), std::string::npos) << text;
  EXPECT_NE(text.find("no backup of it was good"), std::string::npos) << text;
}

}  // namespace

// --- The scene services and the frame order.

namespace frame_order {

using Trace = std::vector<std::string>;

// Records its per-frame call, and the contacts of the collider on its node.
class Probe : public engine::Component, public engine::ContactListener {
 public:
  explicit Probe(Trace* out) : out_(out) {}
  void Update() override { out_->push_back("update"); }
  void OnCollisionEnter(const engine::Contact&) override { out_->push_back("contact"); }

 private:
  Trace* out_;
};

engine::Routine RecordEachFrame(game::Game* g, Trace* out) {
  for (;;) {
    co_await engine::NextFrame{};
    out->push_back(g->Pointer().GetMouseButtonDown(0) ? "routine (press seen)" : "routine");
  }
}

TEST(GameFrame, PhysicsThenComponentsThenTweensThenRoutinesThenThePointerForgets) {
  test::TempDir dir;
  auto g = test::MakeGame(dir.Path(), {.scene = true});
  Trace trace;
  // A ball resting on a static box: they touch on the first step.
  engine::Node* ball = g->Scene().CreateNode("ball");
  ball->SetPosition({0.0f, 0.5f, 0.0f});
  ball->AddComponent<Probe>(&trace);
  const engine::BodyId body = g->Physics().CreateBody({.node = ball});
  g->Physics().CreateCollider({.node = ball, .body = body, .shape = engine::ShapeType::Sphere, .radius = 0.5f});
  engine::Node* ground = g->Scene().CreateNode("ground");
  g->Physics().CreateCollider({.node = ground, .shape = engine::ShapeType::Box, .halfExtents = {5.0f, 0.1f, 5.0f}});
  g->Tweens().After(0.0, [&] { trace.push_back("tween (game)"); });
  g->Tweens().After(0.0, [&] { trace.push_back("tween (real)"); }, engine::TimeBase::Real);
  g->Routines().Start(RecordEachFrame(g.get(), &trace));
  EXPECT_EQ(g->Input().Down({10.0f, 10.0f}), engine::ui::PressTaker::Scene);

  g->Frame(1.0 / 60.0);
  EXPECT_EQ(trace, (Trace{"contact", "update", "tween (game)", "tween (real)", "routine (press seen)"}));
  // The Pointer forgot the press at the end of that frame; the routine of
  // the next one sees it held, not pressed.
  trace.clear();
  g->Frame(1.0 / 60.0);
  EXPECT_EQ(trace, (Trace{"update", "routine"}));
  EXPECT_TRUE(g->Pointer().GetMouseButton(0));
}

TEST(GameFrame, WithoutTheSceneThePhysicsWorldStandsStill) {
  for (bool scene : {false, true}) {
    SCOPED_TRACE(scene ? "scene on" : "scene off");
    test::TempDir dir;
    auto g = test::MakeGame(dir.Path(), {.scene = scene});
    EXPECT_EQ(g->SceneOn(), scene);
    engine::Node* ball = g->Scene().CreateNode("ball");
    g->Physics().CreateBody({.node = ball});
    for (int i = 0; i < 30; ++i) g->Frame(1.0 / 60.0);
    EXPECT_EQ(g->Physics().StepCount() > 0, scene);
    EXPECT_EQ(ball->Position().y < 0.0f, scene);
  }
}

TEST(GameServices, TheInterfaceRootAndTheMainCameraArePersistentNodesOfTheScene) {
  test::TempDir dir;
  auto g = test::MakeGame(dir.Path());
  EXPECT_EQ(g->Scene().FindComponent<engine::ui::UIRoot>(), &g->Ui());
  EXPECT_EQ(g->Ui().GetNode()->Name(), game::Game::kUiRootName);
  EXPECT_TRUE(g->Ui().GetNode()->Persistent());
  for (auto layer : {engine::ui::UILayer::Normal, engine::ui::UILayer::Modal, engine::ui::UILayer::Tips,
                     engine::ui::UILayer::System}) {
    EXPECT_NE(g->Ui().Layer(layer), nullptr);
  }
  EXPECT_EQ(g->Scene().FindComponent<engine::Camera>(), &g->MainCamera());
  EXPECT_EQ(g->MainCamera().GetNode()->Name(), game::Game::kMainCameraName);
  EXPECT_TRUE(g->MainCamera().GetNode()->Persistent());
  // The screen sizes both.
  g->SetScreen({1080, 1920});
  EXPECT_EQ(g->Ui().ScreenSize(), glm::vec2(1080.0f, 1920.0f));
  EXPECT_EQ(g->MainCamera().PixelWidth(), 1080);
  EXPECT_EQ(g->MainCamera().PixelHeight(), 1920);
  // The game's layers are there before any template names one.
  for (std::string_view name : {"ProMini", "Mini", "Floor"}) EXPECT_GT(g->Physics().FindLayer(name), 0) << name;
  EXPECT_FALSE(g->Physics().LayersCollide(g->Physics().FindLayer("Floor"), g->Physics().FindLayer("Floor")));
  EXPECT_TRUE(g->Physics().LayersCollide(g->Physics().FindLayer("Mini"), g->Physics().FindLayer("Floor")));
  EXPECT_FALSE(g->Physics().LayersCollide(g->Physics().FindLayer("Mini"), g->Physics().FindLayer("Mini")));
}

// The router the window and the driver feed: a canvas standing in front of
// the main camera takes a press the screen interface leaves, and a screen
// button over it takes the press first.
TEST(GameServices, APressReachesAWorldCanvasThroughTheMainCameraUnlessTheScreenTakesIt) {
  test::TempDir dir;
  auto g = test::MakeGame(dir.Path());
  engine::Node* camera = g->MainCamera().GetNode();
  engine::Node* canvas = g->Scene().CreateNode("FactoryUI");
  canvas->SetPosition(camera->Position() + camera->TransformDirection({0.0f, 0.0f, 8.0f}));
  canvas->SetRotation(camera->Rotation());
  canvas->SetLocalScale(glm::vec3(0.01f));
  canvas->AddComponent<engine::ui::WorldCanvas>()->SetSize({300.0f, 300.0f});
  int worldClicks = 0, screenClicks = 0;
  auto button = [](engine::Node* parent, const char* name, int& clicks) {
    engine::Node* n = engine::ui::AddUIChild(parent, name);
    engine::ui::RectTransform::Of(n)->SetSizeDelta({100.0f, 100.0f});
    n->AddComponent<engine::ui::Image>();
    n->AddComponent<engine::ui::Button>()->AddListener([&clicks] { ++clicks; });
    return n;
  };
  engine::Node* lock = button(canvas, "btnUnlock", worldClicks);
  const glm::vec2 at(g->MainCamera().WorldToScreenPoint(lock->Position()));
  auto tap = [&] {
    const engine::ui::PressTaker down = g->Input().Down(at);
    g->Input().Up(at);
    g->Frame(1.0 / 60.0);
    return down;
  };
  EXPECT_EQ(tap(), engine::ui::PressTaker::Overlay);
  EXPECT_EQ(worldClicks, 1);
  EXPECT_FALSE(g->Pointer().GetMouseButtonDown(0)) << "the scene never saw it";

  engine::Node* cover = button(g->Ui().Layer(engine::ui::UILayer::Normal), "btnCollect", screenClicks);
  engine::ui::RectTransform::Of(cover)->SetSizeDelta({2000.0f, 2000.0f});
  EXPECT_EQ(tap(), engine::ui::PressTaker::Interface);
  EXPECT_EQ(screenClicks, 1);
  EXPECT_EQ(worldClicks, 1);
}

}  // namespace frame_order

// The terminal shows warnings and errors; the info lines go to the log file
// (and the capture) only, unless the program asks for every line.
TEST(GameLogEcho, TheTerminalGetsWarningsAndErrorsUnlessEveryLineIsAskedFor) {
  for (const bool everyLine : {false, true}) {
    test::TempDir dir;
    game::GameOptions options;
    options.saveDir = dir.Path();
    options.dataDir = std::filesystem::path(CW_SOURCE_DIR) / "assets";
    options.clock = std::make_unique<engine::VirtualClock>(1767225600.0);
    options.echoInfo = everyLine;
    options.logFile = dir.Path() / "cubeworks.log";
    testing::internal::CaptureStderr();
    {
      game::Game g(std::move(options));
      g.Log().Info("an everyday line");
      g.Log().Warning("a line to look at");
      EXPECT_EQ(g.Log().Count("an everyday line"), 1u) << "the capture keeps everything";
    }
    const std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_NE(terminal.find("a line to look at"), std::string::npos) << terminal;
    EXPECT_EQ(terminal.find("an everyday line") != std::string::npos, everyLine) << terminal;
    std::ifstream in(dir.Path() / "cubeworks.log");
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(file.find("an everyday line"), std::string::npos) << "the log file keeps everything";
  }
}
