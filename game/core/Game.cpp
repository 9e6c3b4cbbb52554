#include "game/core/Game.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>

#include "engine/scene/Camera.h"
#include "engine/ui/UIRoot.h"
#include "game/core/PhysicsLayers.h"

namespace game {

namespace {

std::uint64_t SystemSeed() {
  std::random_device rd;
  return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
}
// A log file that cannot be made (an unusable save folder) leaves the log on
// the terminal; the store then says why the folder cannot be used.
void AttachLogFile(engine::Logger& log, const std::filesystem::path& file) {
  try {
    log.AddFile(file.string());
  } catch (const std::exception& e) {
    log.Warning("Cannot write the log file " + file.string() + ": " + e.what());
  }
}
}  // namespace

constinit thread_local Game* detail::currentGame = nullptr;

std::size_t detail::NewSingletonSlot() {
  // Type slots are handed out once per type for the whole program; they name
  // a position in each Game's table, not any state.
  static std::atomic<std::size_t> next{0};
  return next++;
}

Game::Game(GameOptions options)
    : previous_(detail::currentGame),
      saveDir_(std::move(options.saveDir)),
      log_(std::make_unique<engine::Logger>("cubeworks", options.echoLog)),
      clock_(options.clock ? std::move(options.clock) : std::make_unique<engine::SystemClock>()),
      rand_(options.seed ? options.seed : SystemSeed()),
      physics_(std::make_unique<engine::PhysicsWorld>()),
      scene_(std::make_unique<engine::Scene>()),
      sceneOn_(options.scene),
      screen_(options.screen) {
  detail::currentGame = this;
  // The terminal shows what needs the player's eye; the log file has it all.
  if (options.echoLog && !options.echoInfo) log_->SetEchoLevel(engine::LogLevel::Warning);
  // Attached before the store opens, so that what the store finds (a damaged
  // save, a backup restored) reaches the log file too.
  if (!options.logFile.empty()) AttachLogFile(*log_, options.logFile);
  store_ = std::make_unique<engine::PrefStore>(saveDir_, *log_, clock_->WallSeconds());
  res_ = std::make_unique<engine::Resources>(options.dataDir, *log_);
  MakeSceneServices();
}

void Game::MakeSceneServices() {
  // Defined before any template can name a layer, so the numbers are the
  // same on every run.
  PhysicsLayers::Define(*physics_);
  engine::Node* uiNode = scene_->CreateNode(kUiRootName);
  uiNode->SetPersistent(true);
  ui_ = uiNode->AddComponent<engine::ui::UIRoot>(log_.get());
  input_.SetInterface(uiNode);
  engine::Node* cameraNode = scene_->CreateNode(kMainCameraName);
  cameraNode->SetPersistent(true);
  cameraNode->SetLocalPosition(kMainCameraHome);
  cameraNode->SetLocalEulerAngles({kMainCameraPitch, 0.0f, 0.0f});
  camera_ = cameraNode->AddComponent<engine::Camera>();
  camera_->SetFieldOfView(kMainCameraFieldOfView);
  worldInput_ = std::make_unique<engine::ui::WorldInput>(scene_->Root());
  worldInput_->SetCamera(camera_);
  worldTarget_ = std::make_unique<engine::ui::PressTargetOf<engine::ui::WorldInput>>(*worldInput_);
  input_.AddOverlay(*worldTarget_);
  SetScreen(screen_);
}

void Game::SetScreen(ScreenSize s) {
  screen_ = s;
  ui_->SetScreenSize(glm::vec2(static_cast<float>(s.width), static_cast<float>(s.height)));
  camera_->SetPixelSize(s.width, s.height);
}

Game::~Game() {
  Game* outer = detail::currentGame;
  detail::currentGame = this;  // teardown may still log or look up instances
  routines_.StopAll();
  tweens_.Clear();
  scene_.reset();
  while (!owned_.empty()) owned_.pop_back();
  slots_.clear();
  if (outer == this) {
    detail::currentGame = previous_;
  } else {
    // Ended out of order: the Game made after this one must not fall back to it.
    detail::currentGame = outer;
    for (Game* g = outer; g; g = g->previous_) {
      if (g->previous_ == this) {
        g->previous_ = previous_;
        break;
      }
    }
  }
}

std::unique_ptr<Game> Game::Headless(const HeadlessOptions& options, engine::VirtualClock** clock) {
  auto vc = std::make_unique<engine::VirtualClock>(options.wallStart);
  if (clock) *clock = vc.get();
  GameOptions go;
  go.saveDir = options.saveDir;
  go.dataDir = options.dataDir;
  go.clock = std::move(vc);
  go.seed = options.seed;
  go.echoLog = false;
  go.scene = options.scene;
  return std::make_unique<Game>(std::move(go));
}

void detail::NoCurrentGame() {
  std::fputs("no current Game on this thread\n", stderr);
  std::abort();
}

void Game::Register(std::size_t slot, ISingleton* instance) {
  if (slot >= slots_.size()) slots_.resize(slot + 1, nullptr);
  slots_[slot] = instance;
}

void Game::Unregister(std::size_t slot, ISingleton* instance) {
  if (slot < slots_.size() && slots_[slot] == instance) slots_[slot] = nullptr;
}

void Game::Frame(double dt) {
  using Wall = std::chrono::steady_clock;
  const auto seconds = [](Wall::time_point a, Wall::time_point b) {
    return std::chrono::duration<double>(b - a).count();
  };
  clock_->BeginFrame(dt);
  routines_.BeginFrame(clock_->Time());
  const Wall::time_point t0 = Wall::now();
  // Physics first, so the components step on this frame's contacts.
  if (sceneOn_) physics_->Step(clock_->DeltaTime());
  const Wall::time_point t1 = Wall::now();
  scene_->Update();
  const Wall::time_point t2 = Wall::now();
  // Windows animate on real time: they still open while the game stands still.
  tweens_.Update(*clock_);
  frameCost_ = {seconds(t0, t1), seconds(t1, t2), seconds(t2, Wall::now())};
  routines_.ResumeReady();
  pointer_.EndFrame();
  store_->Commit();
}

void Game::Focus(bool focus) {
  scene_->BroadcastFocus(focus);
  focus ? store_->Commit() : store_->SaveAll();
}

void Game::Pause(bool pause) {
  scene_->BroadcastPause(pause);
  pause ? store_->SaveAll() : store_->Commit();
}

void Game::Quit() {
  scene_->BroadcastQuit();
  store_->SaveAll();
}

}  // namespace game
