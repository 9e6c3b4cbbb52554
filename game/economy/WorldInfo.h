#pragma once
// One world of factories and whether the player has opened it. The first
// world is always open.
#include "game/data/RefRecords.h"

namespace game {

class WorldInfo {
 public:
  explicit WorldInfo(const RefWorld* refWorld);

  const RefWorld* refWorld;

  // Saved under "{Index}_WorldUnlock".
  bool WorldUnlock() const { return m_worldUnlock; }
  void SetWorldUnlock(bool value);
  void Unlock();

 private:
  bool m_worldUnlock = false;
};

}  // namespace game
