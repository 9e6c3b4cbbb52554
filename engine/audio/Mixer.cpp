#include "engine/audio/Mixer.h"

#include <algorithm>

namespace engine {

Mixer::Mixer(int channels) : channels_(std::max(1, channels)) {}

void Mixer::PlayOnce(Samples samples, float volume) {
  if (!samples || samples->empty()) return;
  if (effects_.size() >= kMaxEffects) effects_.erase(effects_.begin());
  effects_.push_back({std::move(samples), 0, std::clamp(volume, 0.0f, 1.0f)});
}

void Mixer::PlayMusic(Samples samples) {
  music_ = {};
  if (samples && !samples->empty()) music_.samples = std::move(samples);
}

void Mixer::StopMusic() { music_ = {}; }
void Mixer::SetMusicVolume(float volume) { musicVolume_ = std::clamp(volume, 0.0f, 1.0f); }
void Mixer::SetEffectsVolume(float volume) { effectsVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void Mixer::Mix(float* out, std::size_t frames) {
  const std::size_t n = frames * static_cast<std::size_t>(channels_);
  std::fill(out, out + n, 0.0f);
  if (music_.samples) {
    const std::vector<float>& s = *music_.samples;
    for (std::size_t i = 0; i < n; ++i) {
      out[i] += s[music_.at] * musicVolume_;
      if (++music_.at == s.size()) music_.at = 0;
    }
  }
  for (Voice& v : effects_) {
    const std::vector<float>& s = *v.samples;
    const float gain = v.volume * effectsVolume_;
    const std::size_t count = std::min(n, s.size() - v.at);
    for (std::size_t i = 0; i < count; ++i) out[i] += s[v.at + i] * gain;
    v.at += count;
  }
  std::erase_if(effects_, [](const Voice& v) { return v.at >= v.samples->size(); });
  for (std::size_t i = 0; i < n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
