#pragma once
// What every coin purchase open to the player would bring, for the
// simulator's bots and for tuning: the next floor of the current factory,
// a level of each of its open floors, and a level of each Common upgrade of
// the current world. For each: the price, the income per second it adds and
// how many seconds of the current income the price is.
//
// The added income is worked out by the model's own rules: a floor answers
// what it would earn at another level (FloorInfo::IncomeAt), and what it
// would earn with the bonus sums of an upgrade's next level
// (FloorInfo::IncomeWithUpgrades; only the kinds that reach the income are
// asked). Nothing is saved, announced or bought; the open floors' factors
// are read afresh first (Payback.cpp says why).
#include <cstdint>
#include <optional>
#include <vector>

#include "game/data/Enums.h"

namespace game {

enum class PurchaseKind : std::int32_t { FloorUnlock = 0, FloorLevel = 1, Upgrade = 2 };

CW_ENUM_NAMES(PurchaseKind, {FloorUnlock, "FloorUnlock"}, {FloorLevel, "FloorLevel"}, {Upgrade, "Upgrade"})

struct Purchase {
  PurchaseKind kind = PurchaseKind::FloorLevel;
  std::int32_t id = 0;        // the floor's FloorID, or the upgrade's Index
  double price = 0.0;         // coins
  double addedIncome = 0.0;   // coins per second more, at normal factory speed
  double payback = 0.0;       // price ÷ current total income per second; infinity without income
  double returnSeconds = 0.0; // price ÷ added income; infinity when it adds nothing
  bool affordable = false;    // the wallet holds the price now
  // A floor with a building timer: this payment starts the timer, and the
  // floor opens (and earns) only when the price is paid again after it.
  bool startsPermit = false;
};

class Payback {
 public:
  enum class Order { Payback, Return };

  // The current factory's next floor to buy; none while its timer runs,
  // when every floor is open, or while the portal is shown.
  static std::optional<Purchase> FloorUnlock();
  // A level of each open floor of the current factory below the top level.
  static std::vector<Purchase> FloorLevels();
  // A level of each Common upgrade of the current world below its top.
  static std::vector<Purchase> Upgrades();
  // All of them, cheapest in seconds of income first (or, with Order::Return,
  // quickest to earn their price back first).
  static std::vector<Purchase> Candidates(Order order = Order::Payback);
  // Presses the control the player would press for it; answers whether it
  // bought.
  static bool Buy(const Purchase& purchase);

  // The factories' total income per second, as the model keeps it.
  static double TotalIncome();
};

}  // namespace game
