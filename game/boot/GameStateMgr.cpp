#include "game/boot/GameStateMgr.h"

#include <string>

#include "game/core/LocalSave.h"
#include "game/core/Log.h"
#include "game/core/SaveKeys.h"
#include "game/core/SoundMgr.h"
#include "game/economy/OfflineMgr.h"
#include "game/ui/WindowMgr.h"

namespace game {

std::string_view GameStateName(GameState state) {
  switch (state) {
    case GameState::None: return "None";
    case GameState::Loading: return "Loading";
    case GameState::Main: return "Main";
    case GameState::Battle: return "Battle";
    case GameState::GameOver: return "GameOver";
  }
  return {};
}

std::string_view BattleStateName(BattleState state) {
  switch (state) {
    case BattleState::Wait: return "Wait";
    case BattleState::Game: return "Game";
    case BattleState::Pause: return "Pause";
    case BattleState::WaitRevive: return "WaitRevive";
    case BattleState::GameOver: return "GameOver";
  }
  return {};
}

void GameStateMgr::SwitchState(GameState state) {
  if (state == curState) Log::Error("The Same State, Please Check Code");
  preState = curState;
  curState = state;

  WindowMgr& windows = WindowMgr::Instance();
  for (int group = static_cast<int>(GameState::None); group <= static_cast<int>(GameState::GameOver); ++group) {
    windows.CloseGroupWindow(group);
  }

  // By name: the class behind each name must be registered with WindowMgr
  // (RegisterWindow<T>) before the first switch, so that asking for the
  // window by class later reaches this same object.
  switch (state) {
    case GameState::None: break;
    case GameState::Loading: windows.OpenWindow("LoadingWindow"); break;
    case GameState::Main:
      windows.OpenWindow("MainWindow");
      windows.OpenWindow("TopDataWindow");
      BattleMgr::Instance().StartBattle();
      SoundMgr::Instance().PlayMusic(sounds::kMusic);
      break;
    case GameState::Battle: windows.OpenWindow("BattleWindow"); break;
    case GameState::GameOver: windows.OpenWindow("GameOverWindow"); break;
    default: Log::Error("Undefined:" + std::to_string(static_cast<int>(state))); break;
  }
}

void BattleMgr::StartBattle() {
  // The first start and every return to play settle the time spent away.
  OfflineMgr::Instance().OnPause(false);
  state = BattleState::Game;
}

void GradeMgr::Init() { grade_ = LocalSave::GetInt(SaveKeys::Grade, 1); }

}  // namespace game
