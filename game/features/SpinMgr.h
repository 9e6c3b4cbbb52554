#pragma once
// The prize wheel's slots. Each spin (paid for by a rewarded advertisement,
// see SpinWindow) draws one slot by weight; a slot pays diamonds, or coins
// worth a number of seconds of the current total income. Nothing is saved.
#include <cstdint>
#include <vector>

#include "game/core/Singleton.h"
#include "game/data/RefRecords.h"

namespace game {

class SpinInfo {
 public:
  explicit SpinInfo(const RefSpin& row) : refSpin(&row) {}

  const RefSpin* refSpin;

  // Coin: Value seconds of the total income; Item: 1; Diamond: Value.
  double GetRewardValue() const;
  // Pays the slot into the wallet; an Item slot pays nothing.
  void GetReward() const;
};

class SpinMgr : public SingletonMonoBehavior<SpinMgr> {
 public:
  static constexpr const char* kTypeName = "SpinMgr";

  void Init() { InitDic(); }
  void InitMsg() {}
  void Clear() {}
  void ClearMsg() {}
  void InitDic();

  // The Index of a slot drawn by weight: a whole number r from 1 to the total
  // weight, and the first slot in table order at which the running sum of
  // weights reaches r. 0 when the wheel has no weight at all.
  std::int32_t GetSpinIndex() const;
  // The slot of that Index, or none.
  const SpinInfo* GetSpinInfo(std::int32_t index) const;
  // The same walk for a given r, so the draw can be checked slot by slot.
  std::int32_t IndexAt(std::int32_t r) const;

  std::vector<SpinInfo> infoList;
  std::int32_t totalProbability = 0;
};

}  // namespace game
