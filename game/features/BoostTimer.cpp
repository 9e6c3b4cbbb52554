#include "game/features/BoostTimer.h"

#include <algorithm>

#include "engine/base/SatMath.h"
#include "game/core/Game.h"
#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/Send.h"
#include "game/core/TimeMgr.h"
#include "game/data/RefRecords.h"
#include "game/features/BoostMgr.h"

namespace game {

namespace {
std::int64_t Now() { return TimeMgr::GetTimeStamp(true); }
}  // namespace

BoostTimer::BoostTimer(BoostType kind) : type(kind) {
  for (const auto& [index, row] : RefBoost::cacheMap()) {
    if (row.BoostType != type) continue;
    multiple = row.Multiple;
    iconStr = row.IconStr;
    break;
  }
  const std::string_view name = EnumName(type);
  m_totalTime = LocalSave::GetInt64(SaveKeys::BoostTotalTime(name), 0);
  m_lastTime = LocalSave::GetInt64(SaveKeys::BoostLastTime(name), 0);
  CountTime();
}

void BoostTimer::SetTotalTime(std::int64_t value) {
  m_totalTime = value;
  LocalSave::SetInt64(SaveKeys::BoostTotalTime(EnumName(type)), value);
}

void BoostTimer::SetLastTime(std::int64_t value) {
  m_lastTime = value;
  LocalSave::SetInt64(SaveKeys::BoostLastTime(EnumName(type)), value);
}

bool BoostTimer::RunsAt(std::int64_t now) const {
  // An end moment of 0 is a kind never bought, even on a clock that reads
  // before 1970.
  return m_totalTime != 0 && now < m_totalTime;
}

void BoostTimer::CountTime() {
  const std::int64_t now = Now();
  if (!RunsAt(now)) {
    if (inUse) {
      inUse = false;
      BoostMgr::Instance().SetTotalMul();
    }
  } else {
    inUse = true;
  }
  OffestTime = engine::SatSub(m_totalTime, now);
  Send::SendMsg(SendType::BoostTime, MakeArgs(type, OffestTime, multiple));
}

void BoostTimer::Update() {
  if (!inUse) return;
  curTime += static_cast<float>(Game::Current().Clock().DeltaTime());
  if (curTime < refreshTime) return;
  curTime = 0.0f;
  CountTime();
}

void BoostTimer::AddTime(std::int64_t addTime) {
  const std::int64_t now = Now();
  if (!RunsAt(now)) {
    SetTotalTime(now);
    SetLastTime(now);
  }
  SetTotalTime(engine::SatAdd(m_totalTime, addTime));
  inUse = true;
  BoostMgr::Instance().SetTotalMul();
}

void BoostTimer::QuitGame() { SetLastTime(Now()); }

std::int64_t BoostTimer::GetChange() const {
  if (m_lastTime == 0 || m_totalTime == 0) return 0;
  return std::max<std::int64_t>(engine::SatSub(m_totalTime, m_lastTime), 0);
}

std::int64_t BoostTimer::SecondsLeft() const {
  const std::int64_t now = Now();
  return RunsAt(now) ? engine::SatSub(m_totalTime, now) : 0;
}

}  // namespace game
