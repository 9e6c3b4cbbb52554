#include "game/core/TimeMgr.h"

#include <cmath>

#include "engine/base/SatMath.h"
#include "game/core/Game.h"
#include "game/core/LocalSave.h"
#include "game/core/MissionType.h"
#include "game/core/NetFormat.h"
#include "game/core/Send.h"

namespace game {

void TimeMgr::Init() { m_countMinute = LocalSave::GetInt(COUNT_MINUTE_KEY, 0); }

void TimeMgr::SetCountMinute(int minutes) {
  m_countMinute = minutes;
  LocalSave::SetInt(COUNT_MINUTE_KEY, minutes);
}

void TimeMgr::Update(double totalIncomePerSecond) {
  Count(Game::Current().Clock().DeltaTime(), totalIncomePerSecond);
}

void TimeMgr::Count(double dt, double incomePerSecond) {
  if (incomePerSecond == 0.0) return;
  countTime += static_cast<float>(dt);
  if (countTime < 60.0f) return;
  countTime = 0.0f;  // a long frame counts one minute; the rest is dropped
  SetCountMinute(m_countMinute + 1);
  Send::SendMsg(SendType::MissionValueAdd, MakeArgs(MissionType::PlayTime, 1.0, std::int32_t{0}));
}

std::int64_t TimeMgr::GetTimeStamp(bool bflag) {
  const double seconds = Game::Current().Clock().WallSeconds();
  // A wall clock beyond the 64-bit range reads as its end, never as garbage.
  return engine::TruncateTo<std::int64_t>(netfmt::RoundHalfEven(bflag ? seconds : seconds * 1000.0));
}

std::string TimeMgr::GetTimeDesc() { return netfmt::LocalDateTime(Game::Current().Clock().WallSeconds()); }

}  // namespace game
