#pragma once
// The states the economy's models share with the scene and the screens.
#include <cstdint>

#include "game/data/Enums.h"

namespace game {

// Life of a product record and of the views that show it.
enum class ItemState : std::int32_t { None = 0, InUse = 1, Start = 2, Physics = 3 };

// A floor's lock state. Never saved: it is derived from the saved level and
// the saved start of the building timer.
enum class FloorState : std::int32_t { Lock = 0, Unlock = 1, WaitCutDown = 2, CompleteCutDown = 3 };

// Names a currency where a message has to say which one (the flying icons).
enum class CurrencyType : std::int32_t { Cash = 0, Diamond = 1 };

CW_ENUM_NAMES(ItemState, {None, "None"}, {InUse, "InUse"}, {Start, "Start"}, {Physics, "Physics"})
CW_ENUM_NAMES(FloorState, {Lock, "Lock"}, {Unlock, "Unlock"}, {WaitCutDown, "WaitCutDown"},
              {CompleteCutDown, "CompleteCutDown"})
CW_ENUM_NAMES(CurrencyType, {Cash, "Cash"}, {Diamond, "Diamond"})

}  // namespace game
