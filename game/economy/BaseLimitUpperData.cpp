#include "game/economy/BaseLimitUpperData.h"

#include <utility>

namespace game {

BaseLimitUpperData::BaseLimitUpperData(double BaseNumMax_, std::string str_, std::string InitNum_, std::int32_t bh_,
                                       bool Memory_)
    : BaseData(std::move(str_), std::move(InitNum_), bh_, Memory_), BaseNumMax(BaseNumMax_) {}

bool BaseLimitUpperData::AddWithinBound(double num) {
  if (JudgeMax(num)) {
    SetBaseDataNum(BaseNumMax);
    return true;
  }
  SetBaseDataNum(m_BaseDataNum + num);
  return false;
}

void BaseLimitUpperData::AddNum(double num) {
  if (AddWithinBound(num))
    AddNumFinish();
  else
    AddNumDuration();
}

void BaseLimitUpperData::AddNum(double num, const std::function<void()>& actDuration,
                                const std::function<void()>& actFinish) {
  const std::function<void()>& after = AddWithinBound(num) ? actFinish : actDuration;
  if (after) after();
}

}  // namespace game
