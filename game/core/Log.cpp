/*
 * Passes each text on to the logger of the current Game, looked up afresh on every call.
 */
#include "game/core/Log.h"

#include "game/core/Game.h"

namespace game::Log {
void Info(std::string_view text) { Game::Current().Log().Info(text); }
void Warning(std::string_view text) { Game::Current().Log().Warning(text); }
void Error(std::string_view text) { Game::Current().Log().Error(text); }
bool Muted() { return Game::Current().Log().Muted(); }
}  // namespace game::Log
