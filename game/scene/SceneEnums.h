#pragma once
// The names the tower's views give to their parts: the anchors of a factory's
// coin path, the colour of a floor model and the ten anchors of a floor.
// ItemState (a view's life: None, InUse, Start, Physics) is the economy's,
// shared with the product records it mirrors.
#include <cstdint>

#include "game/data/Enums.h"
#include "game/economy/EconomyEnums.h"

namespace game {

// The children of a factory's "World/ListPos", in order.
enum class FactoryPosCdt : std::int32_t { Start = 0, Mid = 1, Pyhsics = 2, Rec = 3 };
inline constexpr int kFactoryPosCount = 4;

// The four floor models; the name picks the template "Floor/Floor_{name}".
enum class FloorModelCdt : std::int32_t { Blue = 0, Purple = 1, Brown = 2, Red = 3 };

// The children of a floor's "PosList", in order.
enum class FloorPosCdt : std::int32_t {
  Start = 0,         // where a product appears
  GameStart = 1,     // where it drops
  EndHigh = 2,       // the floor's lower limit
  FinalPre = 3,      // first waypoints of a piece leaving the floor
  Final = 4,
  UpHigh = 5,        // the upper limit
  LeftHigh = 6,      // the x limits
  RightHigh = 7,
  ForwardHigh = 8,   // the z limits
  BackwardHigh = 9,
};
inline constexpr int kFloorPosCount = 10;

CW_ENUM_NAMES(FactoryPosCdt, {Start, "Start"}, {Mid, "Mid"}, {Pyhsics, "Pyhsics"}, {Rec, "Rec"})
CW_ENUM_NAMES(FloorModelCdt, {Blue, "Blue"}, {Purple, "Purple"}, {Brown, "Brown"}, {Red, "Red"})
CW_ENUM_NAMES(FloorPosCdt, {Start, "Start"}, {GameStart, "GameStart"}, {EndHigh, "EndHigh"},
              {FinalPre, "FinalPre"}, {Final, "Final"}, {UpHigh, "UpHigh"}, {LeftHigh, "LeftHigh"},
              {RightHigh, "RightHigh"}, {ForwardHigh, "ForwardHigh"}, {BackwardHigh, "BackwardHigh"})

}  // namespace game
