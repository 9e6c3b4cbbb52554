#pragma once
// The game's routine runner: table loading, delayed calls and waiting
// animations all run here, on the main thread, resumed once per frame.
#include <string>
#include <string_view>

#include "engine/base/Routine.h"
#include "game/core/Singleton.h"

namespace game {

class CoDelegator : public SingletonMonoBehavior<CoDelegator> {
 public:
  static constexpr const char* kTypeName = "CoDelegator";

  engine::RoutineHandle Coroutine(engine::Routine routine, std::string name = {});
  engine::RoutineHandle Coroutine(engine::Routine& routine, std::string name = {});
  void StopCoroutineEx(engine::RoutineHandle handle);
  void StopCoroutineEx(const engine::Routine& routine);
  void StopCoroutineEx(std::string_view name);
};

}  // namespace game
