#pragma once
// Play-time events of the analytics bundle: a "minutes_thousand" event for
// every whole minute of play up to 300 minutes, and a "minutes" event as well
// for the first 50 minutes while the player is still on the day of the first
// run. The minute count, the day count and the first date are saved.
#include <string_view>

#include "engine/scene/Node.h"
#include "game/core/SaveKeys.h"

namespace game {

class QnSDKTime : public engine::Component {
 public:
  static constexpr int MINUTES = 60;
  static constexpr int TIME_LIMIT = 300;
  static constexpr int kDailyMinuteLimit = 50;
  static constexpr const char* MINUTES_EVENT = "minutes";
  static constexpr const char* THOUSAND_MINUTES_EVENT = "minutes_thousand";
  static constexpr std::string_view COUNT_MINUTE_KEY = SaveKeys::QnSdkCountMinute;
  static constexpr std::string_view COUNT_DAY_KEY = SaveKeys::QnSdkCountDay;
  static constexpr std::string_view FIRST_TIME_KEY = SaveKeys::QnSdkFirstTime;

  void Awake() override;
  void Update() override;

  int MinuteCount() const { return minuteCount_; }
  int DayCount() const { return dayCount_; }
  // UTC seconds of the first run's date, at midnight.
  double FirstDate() const { return firstDate_; }

 private:
  void RecountDays();
  void SendMinuteEvents();

  int minuteCount_ = 0;
  int dayCount_ = 0;
  double firstDate_ = 0.0;
  float partMinute_ = 0.0f;
};

}  // namespace game
