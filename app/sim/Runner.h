#pragma once
// The script reader that cubeworks-sim and the screenshot maker share: each
// line of a script through the driver, each answer on `out` as it comes.
#include <iosfwd>
#include <optional>
#include <string_view>

#include "app/sim/SimGame.h"

namespace sim {

// One line on standard error ("PROGRAM: why") when the save cannot be used;
// the caller then ends with status 1 rather than play on a game that saves
// nothing. True when that happened.
bool StartRefused(SimGame& game, std::string_view program);

// Runs every line of `in`; 0 at its end, 1 when the save became unusable.
int RunScript(SimGame& game, std::istream& in, std::ostream& out, std::string_view program);

// "WIDTHxHEIGHT" in pixels, each 1 to 8192; none for anything else.
std::optional<game::ScreenSize> ParseScreenSize(std::string_view text);

}  // namespace sim
