#include "game/economy/AreaPayData.h"

#include <utility>

namespace game {

AreaPayData::AreaPayData(std::string str_, double maxMoney, std::int32_t bh_)
    : BaseUnLockData(str_, bh_),
      LockMoney(maxMoney, std::move(str_), "0", bh_, true),
      OnceLockMoneyMax(maxMoney / 10.0) {}

void AreaPayData::LoadData(UnLockCdt unLockCdt) {
  LockMoney.LoadData();
  BaseUnLockData::LoadData(unLockCdt);
}

void AreaPayData::SetMaxNum(double nowMax) {
  LockMoney.BaseNumMax = nowMax;
  OnceLockMoneyMax = nowMax / 10.0;
}

void AreaPayDataAc::UnLockThis() {
  AreaPayData::UnLockThis();
  if (action) action();
}

}  // namespace game
