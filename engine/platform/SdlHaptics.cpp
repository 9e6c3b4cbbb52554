#include <SDL.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/SdlDevices.h"

namespace engine {

namespace {

class SdlHaptics final : public Haptics {
 public:
  explicit SdlHaptics(SDL_Haptic* haptic) : haptic_(haptic) {}
  ~SdlHaptics() override {
    SDL_HapticClose(haptic_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  void Pulse(HapticKind kind) override {
    const HapticPulse pulse = PulseOf(kind);
    if (pulse.milliseconds == 0) return;
    SDL_HapticRumblePlay(haptic_, pulse.strength, pulse.milliseconds);
  }
  bool HasDevice() const override { return true; }

 private:
  SDL_Haptic* haptic_;
};

}  // namespace

std::unique_ptr<Haptics> OpenSdlHaptics(Logger& log) {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    log.Warning(std::string("SDL haptics: ") + SDL_GetError());
    return std::make_unique<NullHaptics>(log);
  }
  // The first device that can rumble; most desktops have none.
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (!haptic) continue;
    if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
      const char* name = SDL_HapticName(i);
      log.Info(std::string("SDL haptics: ") + (name ? name : "device " + std::to_string(i)));
      return std::make_unique<SdlHaptics>(haptic);
    }
    SDL_HapticClose(haptic);
  }
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  return std::make_unique<NullHaptics>(log);
}

}  // namespace engine
