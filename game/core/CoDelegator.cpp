#include "game/core/CoDelegator.h"

namespace game {

engine::RoutineHandle CoDelegator::Coroutine(engine::Routine routine, std::string name) {
  return Game::Current().Routines().Start(std::move(routine), std::move(name));
}

engine::RoutineHandle CoDelegator::Coroutine(engine::Routine& routine, std::string name) {
  return Game::Current().Routines().Start(routine, std::move(name));
}

void CoDelegator::StopCoroutineEx(engine::RoutineHandle handle) { Game::Current().Routines().Stop(handle); }
void CoDelegator::StopCoroutineEx(const engine::Routine& routine) { Game::Current().Routines().Stop(routine); }
void CoDelegator::StopCoroutineEx(std::string_view name) { Game::Current().Routines().Stop(name); }

}  // namespace game
