#pragma once
// A debt paid off in slices: the value is what is still owed of MoneyMax,
// and each payment takes one slice of remaining / rate (at least 1), or what
// the payer has when that is less. A debt never touched is the whole debt.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/economy/BaseData.h"

namespace game {

class BaseRateCost : public BaseData {
 public:
  static constexpr std::string_view BASEDATECOST_ = "BASEDATECOST";

  BaseRateCost(double MoneyMax, std::string str, std::string InitNum, std::int32_t rate, std::int32_t bh = 0,
               bool Memory = true);

  // The remaining debt (default: the text of MoneyMax), then the slice.
  void LoadData() override;
  // OnceMoney = max(remaining / rate, 1); a rate of 0 gives what the
  // division gives.
  void RefreshOnceMoney();
  // A new debt, owed in full.
  void ResetCost(double MoneyMax);
  // Takes the next payment from a payer holding `haveMoney` and returns it.
  // The slice keeps its size until the next load, reset or refresh.
  double CostMoney(double haveMoney);

  bool JudgeFree() const { return MoneyMax == 0.0; }
  bool JudgeEmpty() const { return m_BaseDataNum == 0.0; }

  double MoneyMax;
  std::int32_t rate;
  double OnceMoney;
};

}  // namespace game
