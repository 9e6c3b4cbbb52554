#pragma once
// The sum a sound card plays: the looping music and every effect still
// sounding, each scaled by its volume and its channel's, clipped to -1..1.
// Samples arrive already in the output's format (float, interleaved, the
// output's channel count and rate); converting is the backend's part. No
// locking here: the backend calls it under its device lock.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Mixer {
 public:
  using Samples = std::shared_ptr<const std::vector<float>>;
  // More effects at once than this and the oldest is cut short.
  static constexpr std::size_t kMaxEffects = 32;

  explicit Mixer(int channels);

  int Channels() const { return channels_; }
  void PlayOnce(Samples samples, float volume);
  // From the start, looping, replacing the current music.
  void PlayMusic(Samples samples);
  void StopMusic();
  void SetMusicVolume(float volume);
  void SetEffectsVolume(float volume);
  float MusicVolume() const { return musicVolume_; }
  float EffectsVolume() const { return effectsVolume_; }

  // Writes `frames` frames to `out` (frames × channels floats).
  void Mix(float* out, std::size_t frames);
  std::size_t EffectCount() const { return effects_.size(); }
  bool HasMusic() const { return music_.samples != nullptr; }

 private:
  struct Voice {
    Samples samples;
    std::size_t at = 0;  // next sample index
    float volume = 1.0f;
  };
  int channels_;
  Voice music_;
  std::vector<Voice> effects_;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

}  // namespace engine
