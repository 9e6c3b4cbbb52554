#pragma once
// One factory: its floors in table order, the coins they produced and the
// player has not collected yet, and the pool of product records its floors
// draw from. The uncollected coins change every frame and are saved when a
// collection empties them, every few seconds of play and when the game is
// saved; a killed game loses at most the few seconds since.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/data/D2TableMgr.h"
#include "game/data/RefRecords.h"
#include "game/economy/EconomyEnums.h"

namespace game {

class FloorInfo;
class ProductInfo;

class FactoryInfo {
 public:
  static constexpr std::string_view FACTORY_COIN_KEY = "FACTORY_COIN_KEY";
  static constexpr std::int32_t MAX_FLOOR_LEVEL = 25;

  FactoryInfo(std::int32_t factoryID, const std::vector<const RefFloor*>& floors);
  ~FactoryInfo();
  FactoryInfo(const FactoryInfo&) = delete;
  FactoryInfo& operator=(const FactoryInfo&) = delete;

  // Always a whole number (halves to even); announced while this factory is
  // on screen.
  double Coin() const { return m_coin; }
  void SetCoin(double value);
  std::int32_t SID() const { return m_sid; }
  void SetSID(std::int32_t value) { m_sid = value; }

  std::int32_t FactoryID = 0;
  std::int32_t MAX_FLOOR_COUNT = 10;
  ItemState State = ItemState::None;
  double FloorsPerSecondIncome = 0.0;
  OrderedMap<std::int32_t, std::unique_ptr<FloorInfo>> floorDic;
  std::vector<std::unique_ptr<ProductInfo>> totalProductList;

  std::int32_t MaxFloorLevel() const { return MAX_FLOOR_LEVEL; }

  // Every coin a floor or the offline time earns, times the boost multiplier.
  void AddCoin(double gain);
  // Into the wallet; the emptied factory is saved at once.
  void CollectCoin();
  void SaveData() const;
  void RefreshSecondIncome();
  void RefreshProfit();
  void RefreshFloorData();
  // Only the factory on screen produces.
  void Update(float speedMul);
  FloorInfo* GetFloorInfoFromID(std::int32_t floorID) const;
  // The first free record of the pool, or a new one.
  ProductInfo* GetProductInfo();
  // true: the last open floor; false: the next floor to buy.
  FloorInfo* GetLastFloor(bool isUnlock) const;
  bool IsUnlock() const;
  bool IsCompleted() const;
  // Floors the player can buy or level up with the coins in the wallet.
  std::int32_t GetCanUpgradeCount() const;
  void UnlockAll();
  // Coins for `offTime` seconds away; whether any were credited.
  bool OffTimeGain(std::int64_t offTime);
  bool IsCurrntChooseFactory() const;

 private:
  void InitFloorInfoDic(const std::vector<const RefFloor*>& floors);

  double m_coin = 0.0;
  std::int32_t m_sid = 0;
};

}  // namespace game
