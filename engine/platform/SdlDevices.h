#pragma once
// The SDL2 backends of the audio and haptics interfaces. Each opener tries
// the real thing and, when SDL finds no device (a headless machine, a
// container, SDL_AUDIODRIVER=dummy without a sound card behind it), logs why
// and hands back the null backend instead, so the caller never checks.
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Haptics.h"
#include "engine/base/Clipboard.h"

namespace engine {

class Logger;

// Plays WAV clips through an SDL audio device: each clip is decoded with
// SDL_LoadWAV_RW and converted once to the device's format, then summed by
// Mixer on SDL's audio thread.
std::unique_ptr<AudioDevice> OpenSdlAudio(Logger& log);

// Rumbles the first haptic device SDL finds (a gamepad on a desktop).
std::unique_ptr<Haptics> OpenSdlHaptics(Logger& log);

// The desktop's clipboard through SDL; a clipboard of the game alone when
// SDL has no video driver.
std::unique_ptr<Clipboard> OpenSdlClipboard(Logger& log);

}  // namespace engine
