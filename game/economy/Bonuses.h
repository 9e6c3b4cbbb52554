#pragma once
// The bonuses the economy reads from the features above it: the research
// upgrades, the CEO skills, the achievements' profit factor and the running
// boosts. These are the only questions the economy asks of the features, so
// the features build on the economy and never the other way round.
//
// Each feature manager answers its questions by providing itself here when it
// is made and withdrawing when it goes. A question nobody answers gets the
// neutral answer (+0, x1, no boost timers), which is what a Game made without
// the features (an economy test) plays with.
#include <cstdint>
#include <utility>
#include <vector>

#include "game/core/Game.h"
#include "game/core/Singleton.h"
#include "game/data/Enums.h"

namespace game {

class Bonuses : public Singleton<Bonuses> {
 public:
  // Multiplier of each boost timer that ran at the last save stamp, with the
  // seconds it had left then, shortest first.
  using BoostTimes = std::vector<std::pair<float, std::int64_t>>;

  // What each feature answers.
  class Upgrades {
   public:
    // The summed research bonus of one kind.
    virtual float GetProfit(ProfitType type) const = 0;

   protected:
    virtual ~Upgrades() = default;
  };
  class CEOs {
   public:
    // The summed addition of one CEO skill kind.
    virtual float GetTypeAddition(CEOSkillType type) const = 0;

   protected:
    virtual ~CEOs() = default;
  };
  class Achievements {
   public:
    // The profit factor the completed achievements of a world give.
    virtual float GetProfit(std::int32_t worldID) const = 0;

   protected:
    virtual ~Achievements() = default;
  };
  class Boosts {
   public:
    // The summed multiplier of the boosts running now.
    virtual float GetTotalMul() const = 0;
    // The timers as they stood at the last save stamp.
    virtual BoostTimes GetUseTimeDic() const = 0;
    // Counts every timer against the wall clock now.
    virtual void CountTimers() = 0;
    // Stamps the save moment on every timer.
    virtual void QuitGame() = 0;

   protected:
    virtual ~Boosts() = default;
  };

  float UpgradeProfit(ProfitType type) const { return upgrades_ ? upgrades_->GetProfit(type) : 0.0f; }
  float CEOAddition(CEOSkillType type) const { return ceos_ ? ceos_->GetTypeAddition(type) : 0.0f; }
  float AchievementProfit(std::int32_t worldID) const {
    return achievements_ ? achievements_->GetProfit(worldID) : 1.0f;
  }
  float BoostMul() const { return boosts_ ? boosts_->GetTotalMul() : 1.0f; }
  BoostTimes BoostTimesAtStamp() const { return boosts_ ? boosts_->GetUseTimeDic() : BoostTimes{}; }
  void CountBoostTimers() {
    if (boosts_) boosts_->CountTimers();
  }
  void StampBoostTimers() {
    if (boosts_) boosts_->QuitGame();
  }

  // A source answers from now on, in place of any before it.
  void Provide(const Upgrades* source) { upgrades_ = source; }
  void Provide(const CEOs* source) { ceos_ = source; }
  void Provide(const Achievements* source) { achievements_ = source; }
  void Provide(Boosts* source) { boosts_ = source; }

  // A source that goes stops answering, if it still does. Safe while the Game
  // ends: the holder outlives every source, which makes it when it is made.
  template <class S>
  static void Withdraw(const S* source) {
    if (Game* game = Game::TryCurrent()) {
      if (Bonuses* bonuses = game->Find<Bonuses>()) bonuses->Drop(source);
    }
  }

 private:
  void Drop(const Upgrades* source) {
    if (upgrades_ == source) upgrades_ = nullptr;
  }
  void Drop(const CEOs* source) {
    if (ceos_ == source) ceos_ = nullptr;
  }
  void Drop(const Achievements* source) {
    if (achievements_ == source) achievements_ = nullptr;
  }
  void Drop(const Boosts* source) {
    if (boosts_ == source) boosts_ = nullptr;
  }

  const Upgrades* upgrades_ = nullptr;
  const CEOs* ceos_ = nullptr;
  const Achievements* achievements_ = nullptr;
  Boosts* boosts_ = nullptr;
};

}  // namespace game
