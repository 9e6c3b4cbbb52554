#pragma once
// Income boosts. Every coin a factory earns is multiplied by GetTotalMul; the
// offline earnings credit boosted time from GetUseTimeDic. A new game has no
// boost running, so the multiplier is 1 and no timer is left over.
#include <cstdint>
#include <utility>
#include <vector>

#include "game/core/Singleton.h"

namespace game {

class BoostMgr : public Singleton<BoostMgr> {
 public:
  // Multiplier of each timer that ran at the last save, with the seconds it
  // had left, shortest first. Keyed by multiplier: each kind has its own.
  using UseTimeDic = std::vector<std::pair<float, std::int64_t>>;

  void Init() {}
  // Each frame while the factory is being played.
  void Update() {}
  // The summed multiplier of the running boosts; 1 when none runs.
  float GetTotalMul() const;
  UseTimeDic GetUseTimeDic() const;
};

}  // namespace game
