// The `get KEY` values of the running game.
#include <string>

#include "app/sim/Script.h"
#include "game/boot/GameStateMgr.h"
#include "game/core/TimeMgr.h"

namespace sim {

Json GetKey(SimGame&, std::string_view key) {
  if (key == "state") return std::string(game::GameStateName(game::GameStateMgr::Instance().curState));
  if (key == "battle") return std::string(game::BattleStateName(game::BattleMgr::Instance().state));
  if (key == "minutes") return game::TimeMgr::Instance().CountMinute();
  throw CommandError("unknown key: " + std::string(key));
}

}  // namespace sim
