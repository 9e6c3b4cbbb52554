#include "game/core/SettingsMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/Log.h"
#include "game/core/SaveKeys.h"

namespace game {

static_assert(SettingsMgr::MUSIC_KEY == SaveKeys::OpenMusic && SettingsMgr::VIRATE_KEY == SaveKeys::OpenVirate);

void SettingsMgr::Init() {
  m_OpenVirate = LocalSave::GetBool(VIRATE_KEY, true);
  m_openMusic = LocalSave::GetBool(MUSIC_KEY, true);
}

void SettingsMgr::SetOpenMusic(bool open) {
  m_openMusic = open;
  LocalSave::SetBool(MUSIC_KEY, open);
}

void SettingsMgr::SetOpenVirate(bool open) {
  m_OpenVirate = open;
  LocalSave::SetBool(VIRATE_KEY, open);
}

engine::Haptics& SettingsMgr::Haptics() {
  if (!haptics_) haptics_ = std::make_unique<engine::NullHaptics>(Game::Current().Log());
  return *haptics_;
}

void SettingsMgr::PlayVibrate(HapticTypes hapticTypes) {
  if (!m_OpenVirate) return;
  Haptics().Pulse(hapticTypes);
  Log::Info("PlayVibrate");
}

}  // namespace game
