#include "game/economy/OfflineMgr.h"

#include <algorithm>
#include <string>

#include "engine/base/SatMath.h"
#include "game/core/Game.h"
#include "game/core/LocalSave.h"
#include "game/core/Log.h"
#include "game/core/NetFormat.h"
#include "game/core/Send.h"
#include "game/core/TimeMgr.h"
#include "game/data/Enums.h"
#include "game/economy/OfflineWindow.h"

namespace game {

void OfflineMgr::Init() {
  // Text that is not a number reads as 0: the next resume then counts no
  // time rather than some garbage span.
  m_offlineDate = LocalSave::GetInt64(OFFLINE_DATE_KEY, 0);
  hasInit = true;
}

void OfflineMgr::SetOfflineDate(std::int64_t value) {
  m_offlineDate = value;
  LocalSave::SetInt64(OFFLINE_DATE_KEY, value);
}

void OfflineMgr::OnPause(bool pause) {
  if (!hasInit) return;
  if (pause) {
    SetOfflineDate(TimeMgr::GetTimeStamp(true));
    return;
  }
  // The credit is multiplied by the boosts in force now, not by those that
  // ran when the player left.
  Bonuses::Instance().CountBoostTimers();
  std::int64_t t = CountOffTime();
  Log::Info("OffTime :" + std::to_string(t));
  SetOfflineDate(TimeMgr::GetTimeStamp(true));
  if (t < 0) {
    // The device clock went back while we were away. There is no absence to
    // pay for, and handing the factories a negative span would take coins.
    Log::Warning("OffTime is negative, the clock was set back: nothing is credited");
    t = 0;
  }
  Send::SendMsg(SendType::OfflineTimeGain, MakeArgs(t));
  // The boost left at the last stamp is paid now; stamped again, it cannot
  // be paid a second time by the next absence (a kill saves no stamp).
  Bonuses::Instance().StampBoostTimers();
  if (t >= showWindowTime) OfflineWindow::OpenWindow(t);
}

void OfflineMgr::StampPlayTime() {
  if (hasInit) SetOfflineDate(TimeMgr::GetTimeStamp(true));
}

std::int64_t OfflineMgr::CountOffTime() const {
  return CountOffTime(TimeMgr::GetTimeStamp(true), m_offlineDate, maxOffTime,
                      Bonuses::Instance().CEOAddition(CEOSkillType::AwayTime));
}

std::int64_t OfflineMgr::CountOffTime(std::int64_t now, std::int64_t offlineDate, std::int32_t maxOffTime,
                                      float awayTimeAddition) {
  // A stamp of 0 is a first start: there was no earlier session to be away from.
  const std::int64_t away = offlineDate == 0 ? 0 : engine::SatSub(now, offlineDate);
  // The AwayTime skill counts minutes; the cap is worked out in single
  // precision and cut to whole seconds.
  const float cap = static_cast<float>(maxOffTime) + awayTimeAddition * 60.0f;
  return std::min(away, static_cast<std::int64_t>(cap));
}

float OfflineMgr::GetOffTimeRewardMul() const {
  return rewardMul * (1.0f + Bonuses::Instance().CEOAddition(CEOSkillType::AwayProfit));
}

double OfflineMgr::CountBoostReward(double income, std::int64_t time) const {
  return CountBoostReward(income, time, Bonuses::Instance().BoostTimesAtStamp());
}

double OfflineMgr::CountBoostReward(double income, std::int64_t time, Bonuses::BoostTimes timers) {
  // No span, no coins: a negative one must never turn into a debit.
  if (time <= 0) return 0.0;
  if (timers.empty()) return static_cast<double>(time) * income;

  // The timers arrive shortest first. Each one is counted from the end of the
  // previous, shorter one, and while several still run their multipliers add.
  double acc = 0.0;
  while (!timers.empty()) {
    const std::int64_t left = timers.front().second;
    const float restF = std::max(0.0f, static_cast<float>(time - left));
    const auto rest = static_cast<std::int64_t>(restF);
    float sum = 0.0f;
    for (const auto& timer : timers) sum += timer.first;
    if (rest < 1) {
      acc += sum * income * static_cast<double>(time);
      return acc;
    }
    acc += sum * income * static_cast<double>(left);
    timers.erase(timers.begin());
    time = rest;
  }
  // What outlasted every timer earns at the plain rate.
  if (time >= 1) acc += static_cast<double>(time) * income;
  return acc;
}

}  // namespace game
