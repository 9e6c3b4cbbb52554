#include "app/sim/SimGame.h"

#include "game/boot/ImportRestart.h"
#include "game/boot/Launch.h"
#include "game/services/AdManager.h"
#include "game/services/AdNetwork.h"
#include "game/services/AdsHandler.h"

namespace sim {

SimGame::SimGame(SimOptions options) : options_(std::move(options)), wall_(options_.wallStart) { Start(); }

SimGame::~SimGame() = default;

void SimGame::Start() {
  game_ = Make();
  Begin();
}

std::unique_ptr<game::Game> SimGame::Make() {
  // Headless as Game::Headless makes it, with the scene switch and the screen
  // of the command line.
  auto clock = std::make_unique<engine::VirtualClock>(wall_);
  clock_ = clock.get();
  game::GameOptions go;
  go.saveDir = options_.saveDir;
  go.dataDir = options_.dataDir;
  go.clock = std::move(clock);
  go.seed = options_.seed;
  go.echoLog = false;
  go.screen = options_.screen;
  go.scene = options_.scene;
  return std::make_unique<game::Game>(std::move(go));
}

bool SimGame::Begin() {
  if (game_->Store().Status().start == engine::StoreStatus::Start::Refused) return false;  // the caller stops
  game::SaveTransfer::Instance().UseClipboard(clipboard_);
  const char* mode = options_.ads == AdsMode::Never  ? "never"
                     : options_.ads == AdsMode::Fail ? "fail"
                     : options_.ads == AdsMode::Card ? "card"
                                                     : "ready";
  game::AdsHandler::UseNetwork(std::make_unique<game::LocalAdNetwork>(*game::LocalAdOptions::ForMode(mode)));
  game::StartGame();
  // The start-up sequence runs over a few frames (the tables load as
  // routines); they take no time, so the first command sees time 0.
  game::Launch& launch = game::Launch::Instance();
  for (int i = 0; i < 1000 && !launch.Started() && !launch.StartFailure(); ++i) game_->Frame(0.0);
  // With ads "ready" or "card" a video is loaded from the first command on;
  // the local network answers its first requests within a few frames.
  if ((options_.ads == AdsMode::Ready || options_.ads == AdsMode::Card) && launch.Started()) {
    for (int i = 0; i < 10 && !game::AdManager::Instance().IsRewardADReady(); ++i) game_->Frame(0.0);
  }
  return true;
}

std::optional<std::string> SimGame::StartFailure() const { return game::Launch::Instance().StartFailure(); }

void SimGame::Tick(double dt, long frames) {
  for (long i = 0; i < frames; ++i) game_->Frame(dt);
}

void SimGame::Restart() {
  game_->Quit();
  wall_ = clock_->WallSeconds();
  game_.reset();
  Start();
}

std::optional<game::TransferResult> SimGame::LoadAcceptedImport() {
  wall_ = clock_->WallSeconds();
  return game::RestartOnImport(game_, [this] { return Make(); }, [this](game::Game&) { return Begin(); });
}

void SimGame::Crash() {
  wall_ = clock_->WallSeconds();
  // A killed process writes nothing more: not the teardown's saves, not the
  // closing checkpoint.
  game_->Store().Abandon();
  game_.reset();
  Start();
}

}  // namespace sim
