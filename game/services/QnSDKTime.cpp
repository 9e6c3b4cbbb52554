#include "game/services/QnSDKTime.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/core/Game.h"
#include "game/core/LocalSave.h"
#include "game/services/SDKBundle.h"

namespace game {

namespace {

constexpr double kDaySeconds = 86400.0;

double UtcDate(double utcSeconds) { return std::floor(utcSeconds / kDaySeconds) * kDaySeconds; }

double Today() { return UtcDate(Game::Current().Clock().WallSeconds()); }

}  // namespace

// Number texts here are plain decimal integers, the same in every culture,
// so nothing depends on the process locale.
void QnSDKTime::Awake() {
  dayCount_ = LocalSave::GetInt(COUNT_DAY_KEY, 0);
  minuteCount_ = LocalSave::GetInt(COUNT_MINUTE_KEY, -1);
  if (minuteCount_ < 0) {
    firstDate_ = Today();
    LocalSave::SetDateTime(FIRST_TIME_KEY, firstDate_);
    minuteCount_ = 0;
    LocalSave::SetInt(COUNT_MINUTE_KEY, minuteCount_);
    SendMinuteEvents();
  } else {
    const auto saved = LocalSave::GetDateTime(FIRST_TIME_KEY);
    firstDate_ = saved ? UtcDate(*saved) : Today();
  }
  if (dayCount_ < 1) RecountDays();
}

void QnSDKTime::RecountDays() {
  const double days = std::floor((Today() - firstDate_) / kDaySeconds);
  // A clock far off either way must not overflow the saved integer.
  dayCount_ = static_cast<int>(std::fmax(-1e9, std::fmin(1e9, days)));
  LocalSave::SetInt(COUNT_DAY_KEY, dayCount_);
}

void QnSDKTime::Update() {
  if (minuteCount_ >= TIME_LIMIT) return;
  partMinute_ += static_cast<float>(Game::Current().Clock().DeltaTime());
  if (partMinute_ < static_cast<float>(MINUTES)) return;
  partMinute_ = 0.0f;
  minuteCount_ += 1;
  LocalSave::SetInt(COUNT_MINUTE_KEY, minuteCount_);
  SendMinuteEvents();
  if (dayCount_ < 1) RecountDays();
}

void QnSDKTime::SendMinuteEvents() {
  const std::vector<std::string> value{std::to_string(minuteCount_)};
  SDKBundle::TrackCustomEvent(THOUSAND_MINUTES_EVENT, value);
  if (dayCount_ <= 0 && minuteCount_ <= kDailyMinuteLimit) SDKBundle::TrackCustomEvent(MINUTES_EVENT, value);
}

}  // namespace game
