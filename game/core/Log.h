#pragma once
// The game's three log levels, written to the current Game's logger. The texts
// the game's rules quote are passed exactly as they stand.
#include <string_view>

namespace game::Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
}  // namespace game::Log
