#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Haptics.h"
#include "engine/base/Log.h"

namespace engine {

void NullAudioDevice::Announce() {
  if (announced_) return;
  announced_ = true;
  log_.Info("Audio: no sound device, the game is silent");
}

void NullAudioDevice::PlayOnce(std::shared_ptr<const AudioClip> /*clip*/, float /*volume*/) { Announce(); }
void NullAudioDevice::PlayMusic(std::shared_ptr<const AudioClip> /*clip*/) { Announce(); }
void NullAudioDevice::SetMusicVolume(float volume) { music_ = std::clamp(volume, 0.0f, 1.0f); }
void NullAudioDevice::SetEffectsVolume(float volume) { effects_ = std::clamp(volume, 0.0f, 1.0f); }

void NullHaptics::Pulse(HapticKind /*kind*/) {
  if (announced_) return;
  announced_ = true;
  log_.Info("Haptics: no vibration device, pulses are skipped");
}

}  // namespace engine
