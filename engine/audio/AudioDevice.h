#pragma once
// Where the game's sounds go: one-shot effects that overlap one another, and
// one looping music track that a new track replaces. Each of the two has its
// own volume. Backends: NullAudioDevice (no sound at all; the default, so the
// game runs with no audio device) and the SDL one in engine/platform.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class Logger;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Starts `clip` once on the effects channel at `volume` (times the
  // channel's volume), over whatever plays already.
  virtual void PlayOnce(std::shared_ptr<const AudioClip> clip, float volume) = 0;
  // Starts `clip` from its beginning, looping, in place of the current music.
  virtual void PlayMusic(std::shared_ptr<const AudioClip> clip) = 0;
  virtual void StopMusic() = 0;
  // Volumes in 0..1 (values outside are clamped).
  virtual void SetMusicVolume(float volume) = 0;
  virtual void SetEffectsVolume(float volume) = 0;
  virtual float MusicVolume() const = 0;
  virtual float EffectsVolume() const = 0;
  // Whether an audio device takes the sound (false for the null backend).
  virtual bool IsAudible() const = 0;
};

// Takes every request and plays nothing. The first request logs once that
// there is no device, so a silent game is not a mystery.
class NullAudioDevice final : public AudioDevice {
 public:
  explicit NullAudioDevice(Logger& log) : log_(log) {}

  void PlayOnce(std::shared_ptr<const AudioClip> clip, float volume) override;
  void PlayMusic(std::shared_ptr<const AudioClip> clip) override;
  void StopMusic() override {}
  void SetMusicVolume(float volume) override;
  void SetEffectsVolume(float volume) override;
  float MusicVolume() const override { return music_; }
  float EffectsVolume() const override { return effects_; }
  bool IsAudible() const override { return false; }

 private:
  void Announce();
  Logger& log_;
  float music_ = 1.0f;
  float effects_ = 1.0f;
  bool announced_ = false;
};

}  // namespace engine
