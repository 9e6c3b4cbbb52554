#pragma once
// The busiest scene the game shows, built headless: the first factory of the
// first world with all ten floors at the top level (every turret and blade
// out), a speed boost and the automatic collection running, the camera
// resting at floor number 1 (so floors 0 to 2 run and the pile's bills are
// physical), a pile filled to the top and, every few seconds, a burst of a
// hundred flying coins on the interface. Shared by the benchmark and the
// steady-state test, which run it for minutes of game time.
#include <memory>

#include "engine/base/ScratchDir.h"
#include "game/boot/Launch.h"
#include "game/core/Game.h"
#include "game/core/Send.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/features/BoostMgr.h"
#include "game/scene/CameraViewMgr.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FactoryViewMgr.h"

namespace cw_bench {

class BusiestScene {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr int kTopLevel = 25;
  static constexpr int kFlyCoins = 100;  // the largest burst of the tables (a mission's reward)
  static constexpr double kFlyEvery = 3.0;
  // Floor number 1: between 7.825 + 4.25 and 7.825 + 2 x 4.25.
  static constexpr float kCameraTarget = 14.0f;

  explicit BusiestScene(const std::filesystem::path& assets) : dir_("cubeworks-busiest") {
    game::HeadlessOptions options{dir_.Path(), assets};
    options.scene = true;
    game_ = game::Game::Headless(options);
    game::StartGame();
    while (!game::Launch::Instance().Started()) game_->Frame(0.0);
    // An old player's save: the first-drop hint was seen long ago.
    game::CurrencyMgr::Instance().SetClick(true);
    game::FactoryInfo* factory = game::FactoryMgr::Instance().GetCurrentFactory();
    factory->UnlockAll();
    for (const auto& [id, floor] : factory->floorDic) {
      floor->SetLevel(kTopLevel);
      floor->RefreshData();
    }
    for (int i = 0; i < 30; ++i) game_->Frame(kFrame);  // the drop-ins end
    game::FactoryViewMgr::Instance().RefreshModel();
    game::CameraViewMgr& camera = game::CameraViewMgr::Instance();
    camera.targetPos.y = kCameraTarget;
    camera.GetNowFloorNum();
    if (game::FactoryView* view = game::FactoryViewMgr::Instance().CurrentView()) {
      if (game::MoneyBundle* pile = view->MoneyBundle()) {
        for (int i = 0; i < game::MoneyBundle::moneyOnceMax + 3; ++i) pile->AddMoney();
      }
    }
    KeepBusy();
  }

  game::Game& Game() { return *game_; }

  // One frame, keeping the boosts on and the coins flying.
  void Frame() {
    game_->Frame(kFrame);
    time_ += kFrame;
    if (time_ >= nextFly_) {
      nextFly_ += kFlyEvery;
      game::Send::SendMsg(game::SendType::ShowFlyCoin,
                          game::MakeArgs(game::CurrencyType::Cash, game::Vec3{0.0f, 0.0f, 0.0f}, kFlyCoins));
    }
    if (time_ >= nextRenew_) KeepBusy();
  }

 private:
  void KeepBusy() {
    nextRenew_ = time_ + 30.0;
    game::FactoryMgr& factories = game::FactoryMgr::Instance();
    if (!factories.AutoCollect) game::Send::SendMsg(game::SendType::OpenAutoCollect);
    if (game::BoostMgr::Instance().GetTotalMul() <= 1.0f) game::BoostMgr::Instance().AddBoost(0, true, false);
  }

  engine::ScratchDir dir_;
  std::unique_ptr<game::Game> game_;
  double time_ = 0.0;
  double nextFly_ = 0.0;
  double nextRenew_ = 0.0;
};

}  // namespace cw_bench
