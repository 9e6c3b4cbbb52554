#include "game/economy/WorldInfo.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"

namespace game {

WorldInfo::WorldInfo(const RefWorld* world) : refWorld(world) {
  m_worldUnlock = LocalSave::GetBool(SaveKeys::WorldUnlock(refWorld->Index), false);
  if (!m_worldUnlock && refWorld->Index == 100) SetWorldUnlock(true);
}

void WorldInfo::SetWorldUnlock(bool value) {
  m_worldUnlock = value;
  LocalSave::SetBool(SaveKeys::WorldUnlock(refWorld->Index), value);
}

void WorldInfo::Unlock() {
  if (!m_worldUnlock) SetWorldUnlock(true);
}

}  // namespace game
