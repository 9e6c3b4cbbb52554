#pragma once
// The game state switch and the battle state that gates the simulation tick.
#include <string_view>

#include "game/core/Singleton.h"

namespace game {

enum class GameState { None = 0, Loading = 1, Main = 2, Battle = 3, GameOver = 4 };
std::string_view GameStateName(GameState state);

enum class BattleState { Wait = 0, Game = 1, Pause = 2, WaitRevive = 3, GameOver = 4 };
std::string_view BattleStateName(BattleState state);

class GameStateMgr : public Singleton<GameStateMgr> {
 public:
  GameState curState = GameState::None;
  GameState preState = GameState::None;

  void Init() {}
  void Clear() {}
  // The only way the game state changes: closes window groups 0-4 and opens
  // the new state's windows (Main also starts the battle).
  void SwitchState(GameState state);
};

class BattleMgr : public Singleton<BattleMgr> {
 public:
  BattleState state = BattleState::Wait;

  void Init() {}
  void Clear() {}
  void InitMsg() {}
  void ClearMsg() {}
  void StartBattle();
};

// Reads the saved player grade at start-up; nothing else uses it.
class GradeMgr : public Singleton<GradeMgr> {
 public:
  void Init();
  int Grade() const { return grade_; }

 private:
  int grade_ = 1;
};

}  // namespace game
