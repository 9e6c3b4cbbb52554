#include <SDL.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "engine/audio/Mixer.h"
#include "engine/base/Log.h"
#include "engine/platform/SdlDevices.h"

namespace engine {

namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr Uint16 kBufferFrames = 1024;  // about 21 ms: short enough for taps

// Holds SDL's audio device lock for a scope: the mixer is shared with the
// audio thread.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID id) : id_(id) { SDL_LockAudioDevice(id_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(id_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID id_;
};

class SdlAudioDevice final : public AudioDevice {
 public:
  // Takes one reference on SDL's audio subsystem (the window may hold
  // another); Open says whether a device came with it.
  explicit SdlAudioDevice(Logger& log) : log_(log), subsystem_(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (!subsystem_) log_.Warning(std::string("SDL audio: ") + SDL_GetError());
  }

  ~SdlAudioDevice() override {
    if (id_ != 0) SDL_CloseAudioDevice(id_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool Open() {
    if (!subsystem_) return false;
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have;
    // No changes allowed: SDL converts to the hardware's format behind us,
    // so the mixer always works in one format.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id_ == 0) {
      log_.Warning(std::string("SDL audio: no device (") + SDL_GetError() + ")");
      return false;
    }
    SDL_PauseAudioDevice(id_, 0);
    log_.Info(std::string("SDL audio: playing through the \"") + SDL_GetCurrentAudioDriver() + "\" driver");
    return true;
  }

  // The audio thread's entry: fills SDL's buffer from the mixer.
  static void Callback(void* user, Uint8* stream, int len) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    const auto frames = static_cast<std::size_t>(len) / (sizeof(float) * kChannels);
    self->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
  }

  void PlayOnce(std::shared_ptr<const AudioClip> clip, float volume) override {
    Mixer::Samples samples = Converted(clip);
    if (!samples) return;
    DeviceLock lock(id_);
    mixer_.PlayOnce(std::move(samples), volume);
  }

  void PlayMusic(std::shared_ptr<const AudioClip> clip) override {
    Mixer::Samples samples = Converted(clip);
    DeviceLock lock(id_);
    mixer_.PlayMusic(std::move(samples));
  }

  void StopMusic() override {
    DeviceLock lock(id_);
    mixer_.StopMusic();
  }

  void SetMusicVolume(float volume) override {
    DeviceLock lock(id_);
    mixer_.SetMusicVolume(volume);
  }

  void SetEffectsVolume(float volume) override {
    DeviceLock lock(id_);
    mixer_.SetEffectsVolume(volume);
  }

  // Written only on this thread, so reading needs no lock.
  float MusicVolume() const override { return mixer_.MusicVolume(); }
  float EffectsVolume() const override { return mixer_.EffectsVolume(); }
  bool IsAudible() const override { return true; }

 private:
  // The clip in the device's format, converted on first use and kept while
  // the clip lives.
  Mixer::Samples Converted(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip) return nullptr;
    std::erase_if(cache_, [](const auto& entry) { return entry.second.clip.expired(); });
    if (const auto it = cache_.find(clip.get()); it != cache_.end()) return it->second.samples;
    Mixer::Samples samples = Convert(*clip);
    if (samples) cache_[clip.get()] = {clip, samples};
    return samples;
  }

  Mixer::Samples Convert(const AudioClip& clip) {
    const std::vector<std::uint8_t>& bytes = clip.Bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length)) {
      log_.Warning("SDL audio: cannot decode " + clip.Name() + ": " + SDL_GetError());
      return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, kChannels, kRate) < 0) {
      log_.Warning("SDL audio: cannot convert " + clip.Name() + ": " + SDL_GetError());
      SDL_FreeWAV(buffer);
      return nullptr;
    }
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    std::size_t outBytes = length;
    if (cvt.needed) {
      if (SDL_ConvertAudio(&cvt) < 0) {
        log_.Warning("SDL audio: cannot convert " + clip.Name() + ": " + SDL_GetError());
        return nullptr;
      }
      outBytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    // Whole frames only, so a looping track stays in step across channels.
    const std::size_t floats = outBytes / sizeof(float) / kChannels * kChannels;
    auto samples = std::make_shared<std::vector<float>>(floats);
    std::memcpy(samples->data(), work.data(), floats * sizeof(float));
    return samples;
  }

  struct Cached {
    std::weak_ptr<const AudioClip> clip;
    Mixer::Samples samples;
  };

  Logger& log_;
  bool subsystem_;
  SDL_AudioDeviceID id_ = 0;
  Mixer mixer_{kChannels};
  std::map<const AudioClip*, Cached> cache_;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudio(Logger& log) {
  auto device = std::make_unique<SdlAudioDevice>(log);
  if (device->Open()) return device;
  device.reset();  // gives the subsystem back before going silent
  log.Info("SDL audio: the game is silent");
  return std::make_unique<NullAudioDevice>(log);
}

}  // namespace engine
