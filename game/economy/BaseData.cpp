#include "game/economy/BaseData.h"

#include <utility>

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/Util.h"

namespace game {

BaseData::BaseData(std::string str_, std::string InitNum_, std::int32_t bh_, bool Memory_)
    : bh(bh_), str(std::move(str_)), InitNum(std::move(InitNum_)), Memory(Memory_) {}

void BaseData::LoadData() {
  if (!Memory) return;
  BASEDATANUM = SaveKeys::BaseDataNum(str, bh);
  m_BaseDataNum = ReadNumber(BASEDATANUM, InitNum);
}

void BaseData::AddNum(double num) { SetBaseDataNum(m_BaseDataNum + num); }

void BaseData::AddNum(double num, const std::function<void()>& action) {
  AddNum(num);
  if (action) action();
}

void BaseData::Reset() {
  virtualNum = 0.0;
  SetBaseDataNum(0.0);
}

void BaseData::SetBaseDataNum(double value) {
  m_BaseDataNum = value;
  // A value kept only in memory, or not loaded yet, has no key to go to.
  if (!Memory || BASEDATANUM.empty()) return;
  LocalSave::SetDoubleGeneral(BASEDATANUM, value);
}

double BaseData::ReadNumber(std::string_view key, std::string_view defText) {
  const std::string text = LocalSave::GetString(key, defText);
  // A level that was never saved reads its empty default: that is 0, not an error.
  if (text.empty()) return 0.0;
  double value = 0.0;
  Util::TryDoubleParse(text, value);
  return value;
}

}  // namespace game
