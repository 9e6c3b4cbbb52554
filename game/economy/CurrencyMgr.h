#pragma once
// The wallet: the player's coins and diamonds, and the first-drop hint flag.
// Every change is saved at once and announced on the bus. The wallet never
// checks that the player can afford something: spenders compare first, and a
// write that goes below zero is carried out as asked.
#include <string>
#include <string_view>

#include "game/core/Singleton.h"
#include "game/economy/EconomyEnums.h"

namespace game {

class CurrencyMgr : public Singleton<CurrencyMgr> {
 public:
  static constexpr std::string_view CLICK = "CLICK";

  void Init();
  void Clear() {}
  // The wallet listens to nothing.
  void InitMsg() {}
  void ClearMsg() {}

  // Coins, a whole number in memory (halves round to even). The save holds
  // the written value in the "0" format; GoldChange carries the written
  // change and the new amount.
  double Gold() const { return m_gold; }
  void SetGold(double value);
  // Diamonds, rounded the same way; DiamondChange carries nothing.
  double Diamond() const { return m_diamond; }
  void SetDiamond(double value);
  bool Click() const { return m_click; }
  void SetClick(bool value);

  // Coins in and out, reported to the missions as Earn and Spend.
  void AddCoin(double value);
  void MinusCoin(double value);
  void AddDiamond(double value);
  void MinusDiamond(double value);

 private:
  // The "0" text of a written coin amount, formatted again only when the
  // amount changes: a collection of an empty factory writes the same amount.
  const std::string& GoldText(double value);

  double m_gold = 0.0;
  double m_goldTextOf = 0.0;
  std::string m_goldText;
  double m_diamond = 0.0;
  bool m_click = false;
};

}  // namespace game
