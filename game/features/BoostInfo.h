#pragma once
// The stock of one boost offer (a row of the boost table): how many boosts
// of it the player holds and has not used yet. Using boosts starts or
// extends the timer of the offer's kind.
#include <cstdint>
#include <string_view>

#include "game/data/RefRecords.h"

namespace game {

class BoostInfo {
 public:
  static constexpr std::string_view BOOST_BACKPACK_KEY = "BoostBackpack_";

  // Reads the saved stock without announcing it.
  explicit BoostInfo(const RefBoost* refBoost);
  BoostInfo(const BoostInfo&) = delete;
  BoostInfo& operator=(const BoostInfo&) = delete;

  const RefBoost* refBoost;
  std::int32_t index;

  // Boosts held; every write is saved and broadcasts BoostBackpackChange.
  std::int32_t BoostBackpack() const { return m_boostBackpack; }
  void SetBoostBackpack(std::int32_t value);

  // One more boost in stock (`showTip` has no effect).
  void Add(bool showTip);
  // Takes `count` boosts from the stock and runs them: the kind's timer grows
  // by the row's duration times `count`. Holding fewer logs
  // "Not much boost_<index>" and changes nothing.
  void Use(std::int32_t count);

 private:
  std::int32_t m_boostBackpack = 0;
};

}  // namespace game
