#include "game/features/BoostInfo.h"

#include <limits>
#include <string>

#include "game/core/LocalSave.h"
#include "game/core/Log.h"
#include "game/core/SaveKeys.h"
#include "game/core/SavedRange.h"
#include "game/core/Send.h"
#include "game/features/BoostMgr.h"

namespace game {

BoostInfo::BoostInfo(const RefBoost* row) : refBoost(row), index(row->Index) {
  // A stock is never below nothing, and one more must still fit.
  const std::string key = SaveKeys::BoostBackpack(index);
  m_boostBackpack = SavedRange::Clamp(key, LocalSave::GetInt(key, 0), 0, std::numeric_limits<std::int32_t>::max() - 1);
}

void BoostInfo::SetBoostBackpack(std::int32_t value) {
  m_boostBackpack = value;
  LocalSave::SetInt(SaveKeys::BoostBackpack(index), value);
  Send::SendMsg(SendType::BoostBackpackChange);
}

void BoostInfo::Add(bool /*showTip*/) { SetBoostBackpack(m_boostBackpack + 1); }

void BoostInfo::Use(std::int32_t count) {
  // Nothing to run; a negative count would hand out stock and take time.
  if (count < 1) return;
  if (m_boostBackpack < count) {
    Log::Error("Not much boost_" + std::to_string(index));
    return;
  }
  SetBoostBackpack(m_boostBackpack - count);
  BoostMgr::Instance().AddTime(refBoost->BoostType, static_cast<std::int64_t>(refBoost->Time) * count);
}

}  // namespace game
