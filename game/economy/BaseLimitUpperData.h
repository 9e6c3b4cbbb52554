#pragma once
// A saved number with a fixed upper bound (the bound itself is not saved: the
// owner sets it from its tables). An addition that would reach the bound
// stops at it. The bound test counts the unsaved addition, but the value is
// then set to the bound itself, not to the bound less that addition.
#include <cstdint>
#include <functional>
#include <string>

#include "game/economy/BaseData.h"

namespace game {

class BaseLimitUpperData : public BaseData {
 public:
  BaseLimitUpperData(double BaseNumMax, std::string str, std::string InitNum, std::int32_t bh = 0, bool Memory = true);

  // Room left: bound − value − virtual addition.
  double GetEmptyNum() const { return BaseNumMax - m_BaseDataNum - virtualNum; }
  // Whether adding `num` reaches the bound.
  bool JudgeMax(double num) const { return BaseNumMax <= m_BaseDataNum + num + virtualNum; }

  // Adds within the bound, saved; then AddNumFinish() when the bound was
  // reached, else AddNumDuration().
  void AddNum(double num) override;
  using BaseData::AddNum;
  // The same, running `actFinish` or `actDuration` (when given) instead of
  // the hooks.
  virtual void AddNum(double num, const std::function<void()>& actDuration, const std::function<void()>& actFinish);

  // Hooks for the owners that derive from this class.
  virtual void AddNumDuration() {}
  virtual void AddNumFinish() {}

  double BaseNumMax;

 private:
  // Adds `num` within the bound and saves; true when the bound was reached.
  bool AddWithinBound(double num);
};

}  // namespace game
