#pragma once
// An unsaved bounded counter, for limits that start over with every run.
namespace game {

class BaseLimitSimpleData {
 public:
  explicit BaseLimitSimpleData(double BaseNumMax_) : BaseNumMax(BaseNumMax_) {}

  void Reset() { BaseDataNum = 0.0; }
  double GetEmptyNum() const { return BaseNumMax - BaseDataNum; }
  bool JudgeMax(double num) const { return BaseNumMax <= BaseDataNum + num; }
  // Adds `num`, stopping at the bound.
  void AddNum(double num) { BaseDataNum = JudgeMax(num) ? BaseNumMax : BaseDataNum + num; }

  double BaseDataNum = 0.0;
  double BaseNumMax;
};

}  // namespace game
