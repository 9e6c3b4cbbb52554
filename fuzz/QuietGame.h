#pragma once
// The one Game a fuzz target lives with: the parsers log through it, so it is
// made once for the whole run, on a scratch folder whose save is never
// touched, with its log muted — nothing reads the log here, and writing it was
// half of each input's cost.
#include "engine/base/ScratchDir.h"
#include "game/core/Game.h"

namespace fuzz {

inline game::Game& QuietGame() {
  static engine::ScratchDir dir;
  static game::Game* game = [] {
    game::Game* made = game::Game::Headless({dir.Path(), dir.Path()}).release();
    made->Log().SetMuted(true);
    return made;
  }();
  return *game;
}

}  // namespace fuzz
