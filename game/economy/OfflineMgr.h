#pragma once
// Offline earnings. Nothing produces while the game is in the background or
// closed, so when the player comes back we measure how long they were gone,
// cap it, and hand that time to every factory (OfflineTimeGain), which
// credits a reduced, boost-aware share of its income to its uncollected
// coins. After five minutes away the offline window also offers a
// welcome-back sum.
//
// Only the stamp of the last pause or resume is saved. A clock set back makes
// the absence negative: such a resume credits nothing, takes nothing and
// opens no window; the stamp simply moves to the new "now".
#include <cstdint>
#include <string_view>

#include "game/core/SaveKeys.h"
#include "game/core/Singleton.h"
#include "game/economy/Bonuses.h"

namespace game {

class OfflineMgr : public Singleton<OfflineMgr> {
 public:
  static constexpr std::string_view OFFLINE_DATE_KEY = SaveKeys::OfflineDate;

  // Reads the saved stamp; pauses before this are ignored.
  void Init();
  void Clear() {}

  // UTC seconds of the last pause, quit or resume; saved on every write.
  std::int64_t OfflineDate() const { return m_offlineDate; }
  void SetOfflineDate(std::int64_t value);

  // true when the app loses focus or quits (stamps the clock); false when the
  // game starts playing or regains focus (credits the time away).
  void OnPause(bool pause);
  // Stamps now as the moment the player left, during play: a game that is
  // killed is away only from its last stamp, not since it last came back, so
  // the time it was played is not paid a second time as time away.
  void StampPlayTime();

  // Seconds away, capped; 0 on the very first start. Negative when the clock
  // was set back (the caller decides what that means).
  std::int64_t CountOffTime() const;
  // The share of the income the factories get for their time away.
  float GetOffTimeRewardMul() const;
  // Coins `income` per second yields over `time` seconds with the boost
  // timers that were running when the game was last saved.
  double CountBoostReward(double income, std::int64_t time) const;

  // The rules above on plain inputs, so the arithmetic can be checked with
  // any CEO addition and any set of timers.
  static std::int64_t CountOffTime(std::int64_t now, std::int64_t offlineDate, std::int32_t maxOffTime,
                                   float awayTimeAddition);
  static double CountBoostReward(double income, std::int64_t time, Bonuses::BoostTimes timers);

  bool hasInit = false;
  std::int32_t maxOffTime = 300;      // base cap of counted time, seconds
  std::int32_t showWindowTime = 300;  // from this many seconds away the window opens
  float rewardMul = 0.1f;             // share of the income credited to the factories

 private:
  std::int64_t m_offlineDate = 0;
};

}  // namespace game
