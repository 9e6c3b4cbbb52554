#pragma once
// A marker opened by paying its price in instalments. The money paid so far
// is a bounded saved number under the marker's own str and bh
// ("BASEDATANUM{str}_{bh}"), bounded by the price; one instalment is a tenth
// of the price. Whoever owns the marker decides when the paid money opens it.
#include <cstdint>
#include <functional>
#include <string>

#include "game/economy/BaseLimitUpperData.h"
#include "game/economy/BaseUnLockData.h"

namespace game {

class AreaPayData : public BaseUnLockData {
 public:
  AreaPayData(std::string str, double maxMoney, std::int32_t bh);

  using BaseUnLockData::LoadData;
  // The paid money, then the state (`unLockCdt` when none is saved).
  void LoadData(UnLockCdt unLockCdt) override;
  // A new price; the money paid so far stays.
  void SetMaxNum(double nowMax);

  BaseLimitUpperData LockMoney;
  double OnceLockMoneyMax;
  // The next area, for the owner's own use.
  AreaPayData* areaFoldDataNext = nullptr;
};

// An area marker that tells its owner when it opens.
class AreaPayDataAc : public AreaPayData {
 public:
  using AreaPayData::AreaPayData;

  // Opens as any marker does, then runs `action` when one is set.
  void UnLockThis() override;

  std::function<void()> action;
};

}  // namespace game
