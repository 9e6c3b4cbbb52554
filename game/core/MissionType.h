#pragma once
// What a MissionValueAdd message counts. The play-time clock in core sends
// these, so the kinds live here; their table names are in game/data/Enums.h
// with the other enumerations.
#include <cstdint>

namespace game {

enum class MissionType : std::int32_t {
  Null = 0, UnlockFactory = 1, ReachFloor = 2, ReachFloorAny = 3, PlayTime = 100, Earn = 200, Spend = 300
};

}  // namespace game
