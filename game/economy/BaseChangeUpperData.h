#pragma once
// A saved number that remembers the highest value it ever reached. The
// maximum is a saved number of its own, named str + "_Max" with the same
// sub-index, so it survives a fall of the value.
#include <cstdint>
#include <string>

#include "game/economy/BaseData.h"

namespace game {

class BaseChangeUpperData : public BaseData {
 public:
  BaseChangeUpperData(std::string str, std::string InitMax, std::string InitNum, std::int32_t bh = 0,
                      bool Memory = true);

  // The value, then the maximum (default `InitMax`).
  void LoadData() override;
  // value += num, saved; a rise above the maximum raises and saves the
  // maximum too. A fall never lowers it.
  void AddNum(double num) override;
  using BaseData::AddNum;

  // The value with the unsaved addition.
  double GetNowNum() const { return m_BaseDataNum + virtualNum; }
  // Value over maximum; a maximum of 0 gives what the division gives.
  double GetRate() const { return m_BaseDataNum / BaseNumMax.BaseDataNum(); }

  BaseData BaseNumMax;
};

}  // namespace game
