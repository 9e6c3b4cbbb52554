#pragma once
// The program loop's part in a save import (see game/features/SaveTransfer.h):
// the window, the driver and tests all restart the game this one way.
#include <functional>
#include <memory>
#include <optional>

#include "game/core/Game.h"
#include "game/features/SaveTransfer.h"

namespace game {

// When `game` holds an accepted import: it quits as a player's game would
// and ends whole, so that every quit and teardown write of it lands on the
// old save; `make` opens the next Game on the same save folder; the imported
// rows replace that save (after a backup of it) before anything reads them;
// `start` starts it (false: it cannot start, and the caller ends). The toast
// says how the load went once the start-up sequence has run.
// None when no import waits: nothing happens then.
std::optional<TransferResult> RestartOnImport(std::unique_ptr<Game>& game,
                                              const std::function<std::unique_ptr<Game>()>& make,
                                              const std::function<bool(Game&)>& start);

}  // namespace game
