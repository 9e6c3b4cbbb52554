#include "game/economy/BaseChangeUpperData.h"

#include <utility>

namespace game {

BaseChangeUpperData::BaseChangeUpperData(std::string str_, std::string InitMax, std::string InitNum_, std::int32_t bh_,
                                         bool Memory_)
    : BaseData(str_, std::move(InitNum_), bh_, Memory_), BaseNumMax(str_ + "_Max", std::move(InitMax), bh_, Memory_) {}

void BaseChangeUpperData::LoadData() {
  BaseData::LoadData();
  BaseNumMax.LoadData();
}

void BaseChangeUpperData::AddNum(double num) {
  SetBaseDataNum(m_BaseDataNum + num);
  if (num > 0.0 && m_BaseDataNum > BaseNumMax.BaseDataNum()) BaseNumMax.SetBaseDataNum(m_BaseDataNum);
}

}  // namespace game
