#include "game/economy/BaseRateCost.h"

#include <cmath>
#include <utility>

#include "game/core/NetFormat.h"
#include "game/core/SaveKeys.h"

namespace game {

namespace {
// At least one coin per slice. An undefined slice (0 owed in 0 slices) stays
// undefined rather than becoming 1, as the division gave it.
double SliceOf(double remaining, std::int32_t rate) {
  const double slice = remaining / static_cast<double>(rate);
  if (std::isnan(slice)) return slice;
  return slice > 1.0 ? slice : 1.0;
}
}  // namespace

BaseRateCost::BaseRateCost(double MoneyMax_, std::string str_, std::string InitNum_, std::int32_t rate_,
                           std::int32_t bh_, bool Memory_)
    : BaseData(std::move(str_), std::move(InitNum_), bh_, Memory_),
      MoneyMax(MoneyMax_),
      rate(rate_),
      OnceMoney(SliceOf(m_BaseDataNum, rate_)) {}

void BaseRateCost::LoadData() {
  if (Memory) {
    BASEDATANUM = SaveKeys::BaseDataNum(str, bh);
    m_BaseDataNum = ReadNumber(BASEDATANUM, netfmt::General(MoneyMax));
  }
  RefreshOnceMoney();
}

void BaseRateCost::RefreshOnceMoney() { OnceMoney = SliceOf(m_BaseDataNum, rate); }

void BaseRateCost::ResetCost(double MoneyMax_) {
  MoneyMax = MoneyMax_;
  SetBaseDataNum(MoneyMax_);
  RefreshOnceMoney();
}

double BaseRateCost::CostMoney(double haveMoney) {
  const double remaining = m_BaseDataNum;
  if (OnceMoney <= remaining && OnceMoney <= haveMoney) {
    SetBaseDataNum(remaining - OnceMoney);
    return OnceMoney;
  }
  if (remaining < OnceMoney && remaining <= haveMoney) {
    SetBaseDataNum(0.0);
    return remaining;
  }
  // The payer has less than a slice: everything they have goes.
  SetBaseDataNum(remaining - haveMoney);
  return haveMoney;
}

}  // namespace game
