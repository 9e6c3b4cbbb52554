#pragma once
// Income boosts and the flying bonus's cadence.
//
// Every coin a factory earns is multiplied by GetTotalMul: the multiples of
// the boost kinds now running, added together (x2 and x4 make x6). Each kind
// has one wall-clock timer; a boost bought while its kind runs extends it.
// The timers stamp the moment of every save (SaveGame), of every few seconds
// of play and of every resume once its credit is paid, and the offline
// earnings read from GetUseTimeDic how much boost was left at that moment:
// each second of boost is credited to one absence at most.
//
// Once the FlyReward feature is open a flying bonus falls due every 60 s of
// play while none is out (ShowFlyReward); HideFlyReward starts the count
// again.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Send.h"
#include "game/core/Singleton.h"
#include "game/data/Enums.h"
#include "game/economy/Bonuses.h"
#include "game/features/BoostInfo.h"
#include "game/features/BoostTimer.h"

namespace game {

class BoostMgr : public Singleton<BoostMgr>, public Bonuses::Boosts {
 public:
  using UseTimeDic = Bonuses::BoostTimes;

  // Answers the economy's boost questions for as long as it lives.
  BoostMgr();
  ~BoostMgr() override;

  static constexpr float MAX_SHOW_FLY_TIME = 60.0f;

  // After the wallet and before the factories: builds the stocks and the
  // timers (each counts once, so a boost bought before the game was closed
  // is running again or over), sets the multiplier and starts listening.
  void Init();
  void InitList();
  void InitMsg();
  void ClearMsg();
  void Clear() {}

  // Each frame while the factory is being played: the timers, the flying
  // element, then the flying bonus's cadence.
  void Update();

  // Counts every timer against the wall clock now, as a start does, and
  // recomputes the multiplier: the frames count a running timer only once a
  // second, and not at all while the game is away, so a boost that ran out
  // in the background still counts until this runs.
  void CountTimers() override;
  // Recomputes the summed multiplier and broadcasts TotalBoostMulChange when
  // it changed.
  void SetTotalMul();
  // The summed multiplier of the running boosts; 1 when none runs.
  float GetTotalMul() const override { return TotalMul > 0.0f ? TotalMul : 1.0f; }
  // "x6" while boosts run, no text otherwise.
  std::string GetBoostMulDes() const;

  // One more boost of offer `index` in stock, run at once when `use`.
  // Answers whether there is such an offer (none: nothing happens).
  bool AddBoost(std::int32_t index, bool use, bool showTip);
  void AddTime(BoostType type, std::int64_t time);
  BoostInfo* GetInfo(std::int32_t index) const;
  BoostTimer* GetTimer(BoostType type) const;

  // Stamps the save moment on every timer.
  void QuitGame() override;
  // The same during play, on the timers that still have boost left at
  // their stamp (on the others a new stamp changes nothing).
  void StampProgress();
  UseTimeDic GetUseTimeDic() const override;

  std::vector<std::unique_ptr<BoostInfo>> infoList;  // table order
  std::vector<std::unique_ptr<BoostTimer>> timerList;  // enumeration order
  bool IsShowFly = false;  // a flying bonus is out
  float TotalMul = 0.0f;
  float curShowFlyTime = 0.0f;

 private:
  void UpdateFly();
  void OnSaveGame(const MsgArgs& args);
  void OnHideFlyReward(const MsgArgs& args);

  Subscriptions subscriptions_;
};

}  // namespace game
