#include "game/economy/BaseUnLockData.h"

#include <utility>

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"

namespace game {

BaseUnLockData::BaseUnLockData(std::string str_, std::int32_t bh_) : bh(bh_), str(std::move(str_)) {}

void BaseUnLockData::LoadData() { LoadData(UnLockCdt::None); }

void BaseUnLockData::LoadData(UnLockCdt unLockCdt) {
  UNLOCKDATA = SaveKeys::UnlockData(str, bh);
  // A number outside the three states is kept as it is, as the save holds it.
  m_UnLockData = static_cast<UnLockCdt>(LocalSave::GetInt(UNLOCKDATA, static_cast<std::int32_t>(unLockCdt)));
}

void BaseUnLockData::SetNext(BaseUnLockData* next) {
  if (next) baseUnLockDataNexts.push_back(next);
}

void BaseUnLockData::Reset() { SetUnLockData(UnLockCdt::None); }

void BaseUnLockData::LockThis() { SetUnLockData(UnLockCdt::Lock); }

void BaseUnLockData::UnLockThis() {
  SetUnLockData(UnLockCdt::UnLock);
  for (BaseUnLockData* next : baseUnLockDataNexts) next->LockThis();
}

void BaseUnLockData::SetUnLockData(UnLockCdt value) {
  m_UnLockData = value;
  if (!UNLOCKDATA.empty()) LocalSave::SetInt(UNLOCKDATA, static_cast<std::int32_t>(value));
}

}  // namespace game
