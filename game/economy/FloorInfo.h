#pragma once
// One floor of a factory tower: its saved progress (level, prestige level,
// the start of its building timer), the coin gain and the production period
// derived from the tables and the bonuses, the production cycle that runs
// while its factory is on screen, and the products on its conveyor. How a
// floor is bought, opened, levelled and prestiged lives in the same class
// (FloorUpgrade.cpp).
//
// Every floor of every factory exists for the whole run; only the floors of
// the factory on screen run their cycle.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Send.h"
#include "game/data/Enums.h"
#include "game/data/RefRecords.h"
#include "game/economy/EconomyEnums.h"

namespace game {

class FactoryInfo;
class ProductInfo;

class FloorInfo {
 public:
  static constexpr std::string_view FLOOR_LEVEL = "FLOOR_LEVEL";
  static constexpr std::string_view FLOOR_UNLOCK_TIME = "FLOOR_UNLOCK_TIME";
  static constexpr std::string_view FLOOR_PRESTIGE_LEVEL = "FLOOR_PRESTIGE_LEVEL";
  static constexpr float BASE_SPEED = 0.55f;
  static constexpr float DISTANCE = 2.0f;
  static constexpr double BASE_GAIN = 10.0;
  static constexpr double BASE_LEVEL_GAIN = 7.0;
  static constexpr double BASE_DATA_MUL = 2.0;
  static constexpr double INCOME_BOOST_MUL = 3.0;
  static constexpr double INCOME_NORMAL_MUL = 1.0;
  static constexpr float REFRESH_TIME = 1.0f;
  static constexpr std::int32_t STEP_MUL = 5;
  static constexpr std::int32_t LAST_STEP_Level = 15;
  static constexpr std::int32_t MAX_FLOOR_COUNT = 10;

  FloorInfo(::game::FactoryInfo* factoryInfo, const ::game::RefFloor* refFloor);
  FloorInfo(const FloorInfo&) = delete;
  FloorInfo& operator=(const FloorInfo&) = delete;

  // Saved values; each write is stored at once.
  std::int32_t Level() const { return m_level; }
  void SetLevel(std::int32_t value);
  std::int64_t UnlockTime() const { return m_unlockTime; }
  void SetUnlockTime(std::int64_t value);
  std::int32_t PrestigeLv() const { return m_prestigeLv; }
  void SetPrestigeLv(std::int32_t value);

  const ::game::RefFloor* RefFloor;
  ::game::FactoryInfo* FactoryInfo;
  std::int32_t CurStepLevel = 1;
  FloorState State = FloorState::Lock;
  ::game::FactoryType FactoryType{};
  float TotalUnlockTime = 0.0f;  // minutes
  bool IsAdUnlock = false;
  std::vector<ProductInfo*> productInfoList;  // records of the factory's pool now on this floor
  float achieveProfit = 1.0f;
  double gain = 0.0;
  float productTime = 0.0f;
  float minuteToSecond = 60.0f;
  std::int32_t baseCost = 10;
  std::int32_t baseCostMul = 2;
  // Starting at infinity makes the first cycle fire at once.
  float curTime = std::numeric_limits<float>::infinity();
  double CurPrestigeProfit = 1.0;
  float ConveyorSpeedMul = 1.0f;
  float productPriceMul = 1.0f;
  float efficiencyMul = 1.0f;
  float revenueMul = 1.0f;
  std::int32_t maxNum = 2;
  bool canMove = true;
  float gainRate = 1.0f;

  // "{stem}_{FloorID}_{Factory}".
  std::string GetSaveKey(std::string_view stem) const;
  // Place in the factory, 1 … 10.
  std::int32_t GetFloorID() const;
  // 0 … 9, compared with the camera's floor index.
  std::int32_t GetFloorIndex() const;
  bool IsFreeFloor() const;

  // The factors from upgrades, CEOs and achievements, then RefreshData.
  void RefreshProfit();
  // Everything from outside the floor that RefreshProfit and RefreshData
  // read: the summed upgrade bonuses, the CEO skills and the achievement
  // factor of the floor's world.
  struct ProfitInputs {
    float conveyorSpeed = 0.0f;
    float productPrice = 0.0f;
    float efficiency = 0.0f;
    float revenue = 0.0f;
    float ceoProfits = 0.0f;
    float ceoFactorTime = 0.0f;
    float ceoFloorTime = 0.0f;
    float achieved = 0.0f;
    friend bool operator==(const ProfitInputs&, const ProfitInputs&) = default;
  };
  // The inputs as they stand for a floor of `world`.
  static ProfitInputs CurrentProfitInputs(std::int32_t world);
  // RefreshProfit with `inputs` (read for this floor's world), skipped when
  // they, the level and the prestige level are those of the floor's last
  // refresh: its factors, gain, period and timer length are then already
  // what a refresh would give. The bots ask this of every floor per act.
  void RefreshProfitIfChanged(const ProfitInputs& inputs);
  // Prestige factor, period, gain and timer length.
  void RefreshData();
  float GetSpeed();
  double GetGain() const;
  // The same rules at another level, with the floor's current factors and
  // nothing changed: the table speed, the gain, and the income per second
  // at normal speed (what buying a level or opening the floor would give).
  static float SpeedAt(std::int32_t level);
  double GainAt(std::int32_t level) const;
  double IncomeAt(std::int32_t level) const;
  // The income per second at normal speed at the current level, were the
  // summed ProductPrice and Revenue upgrade bonuses these and every other
  // factor as it stands: what a level of an upgrade would give, by the rules
  // RefreshProfit applies, with nothing changed. The other upgrade kinds
  // never reach the income.
  double IncomeWithUpgrades(float productPriceProfit, float revenueProfit) const;
  // The floor's income per second at the current factory speed (tripled
  // while the speed boost runs); boosts of the wallet are not in it.
  double GetPerSecondIncome() const;
  // The same at a given speed factor of the figure (1.0 or 3.0).
  double GetPerSecondIncome(double speedFigure) const;
  // 2^lv; lv 0 stands for the current prestige level.
  double GetPrestigeProfit(std::int32_t lv) const;

  // One frame of this floor; the factory calls it only while it is shown.
  void Update(float speedMul);
  // Counts this frame's time, scaled by `mul`; answers whether `targetTime`
  // is reached, and then starts counting again.
  bool CutDown(float mul, float targetTime);
  void Produce();
  void AddCoin();
  std::int32_t GetUseProductNum() const;
  void AddProductInfo(ProductInfo* p);
  void RemoveProductInfo(ProductInfo* p);
  std::int32_t GetProductID() const { return RefFloor->ProductID; }
  float ProductMoveTime() const { return 3.0f; }
  void StopFloor(bool active);

  // Buying, opening, levelling and prestige.
  bool TryUnlock(bool skipTime, bool isAdUnlock);
  bool TryUpgrade();
  void UpgradeSuccess();
  void CheckUnlockTimeProgress();
  bool TrySkipUnlockTime(UnLockType unLockType);
  void PrestigeUpgrade();

  double GetUnlockCost() const;
  bool IsFreeCost() const;
  double GetUpgradeCost() const;
  float GetUnlockTime() const;
  float GetUnlockTimeProgress() const;
  double GetSkipUnlockTimeCost() const;

  bool IsMax() const;
  bool CanUnlock() const;
  bool CanUpgrade() const;
  bool CanSkipUnlockTime() const;
  bool IsPrestigeMax() const;
  std::int32_t GetShowStep() const;
  float GetStepProgress() const;

  // The bus subscriptions made at construction. Floors live as long as their
  // factory manager; it drops them only when it is built again, and a floor
  // that goes takes its subscriptions with it.
  void InitMsg();
  void ClearMsg();

 private:
  bool IsCurrentFactory() const;
  // Efficiency and revenue research only reach the three lowest floors.
  bool TakesLowFloorResearch() const;
  double GainWith(std::int32_t level, float priceMul, float revMul) const;
  void ApplyProfit(const ProfitInputs& inputs);
  void OnStopFloor(const MsgArgs& args);
  void OnCameraStopFloor(const MsgArgs& args);

  std::int32_t m_level = 0;
  std::int64_t m_unlockTime = 0;
  std::int32_t m_prestigeLv = 0;
  // pow() is dear and these are read on every refresh and every what-if:
  // 10^(FloorID-1) never changes, and 2^lv is kept for the last level asked.
  double floorScale_ = 1.0;
  mutable std::int32_t prestigePowLv_ = 0;
  mutable double prestigePow_ = 1.0;
  // What the last RefreshProfit read (RefreshProfitIfChanged compares).
  bool refreshed_ = false;
  ProfitInputs refreshedInputs_;
  std::int32_t refreshedLevel_ = 0;
  std::int32_t refreshedPrestigeLv_ = 0;
  Subscriptions subscriptions_;
};

}  // namespace game
