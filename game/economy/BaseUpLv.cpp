#include "game/economy/BaseUpLv.h"

#include <utility>

#include "game/core/SaveKeys.h"

namespace game {

BaseUpLv::BaseUpLv(double BaseNumMax_, std::string str_, std::string InitNum_, std::int32_t bh_, bool Memory_)
    : BaseLimitUpperData(BaseNumMax_, std::move(str_), std::move(InitNum_), bh_, Memory_) {}

void BaseUpLv::LoadData() {
  if (!Memory) return;
  BASEDATANUM = SaveKeys::BaseUpLv(str, bh);
  m_BaseDataNum = ReadNumber(BASEDATANUM, "");
}

void BaseUpLv::UpLv() { SetBaseDataNum(m_BaseDataNum + 1.0); }

}  // namespace game
