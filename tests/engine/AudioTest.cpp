// Sound without a sound card: what a WAV header says (lengths, refusals) and
// how the mixer sums music and effects.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

struct Wav {
  std::uint16_t format = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 8000;
  std::uint16_t bits = 16;
  std::uint32_t dataBytes = 1600;
  std::uint32_t statedDataBytes = 0;  // 0: the real size
  bool listChunkFirst = false;        // an odd-sized chunk before the format

  Bytes Build() const {
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, 0);  // readers do not rely on the RIFF size
    PutTag(b, "WAVE");
    if (listChunkFirst) {
      PutTag(b, "LIST");
      Put32(b, 3);
      b.insert(b.end(), {'a', 'b', 'c', 0});  // padded to even
    }
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, format);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * channels * bits / 8);
    Put16(b, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(b, bits);
    PutTag(b, "data");
    Put32(b, statedDataBytes ? statedDataBytes : dataBytes);
    b.resize(b.size() + dataBytes, 0);  // silence
    return b;
  }
};

TEST(AudioClip, TheLengthComesFromTheHeader) {
  struct Case {
    Wav wav;
    double seconds;
  };
  const Case cases[] = {
      {{}, 0.1},                                                     // 800 frames of 16-bit mono at 8 kHz
      {{.channels = 2, .rate = 22050, .dataBytes = 88200}, 1.0},     // stereo
      {{.bits = 8, .dataBytes = 4000}, 0.5},                         // 8-bit
      {{.bits = 24, .dataBytes = 2400}, 0.1},                        // 24-bit
      {{.format = 3, .bits = 32, .dataBytes = 3200}, 0.1},           // float
      {{.listChunkFirst = true}, 0.1},                               // other chunks passed over
      {{.dataBytes = 1600, .statedDataBytes = 0xFFFFFFFF}, 0.1},     // a size never filled in
  };
  for (const Case& c : cases) {
    std::string why;
    const auto clip = engine::AudioClip::FromWav("clip", c.wav.Build(), &why);
    ASSERT_NE(clip, nullptr) << why;
    EXPECT_NEAR(clip->Length(), c.seconds, 1e-9) << c.wav.channels << "ch " << c.wav.bits << " bits";
  }
}

TEST(AudioClip, WhatIsNotAPlayableWavIsRefusedWithAReason) {
  Bytes truncated = Wav{}.Build();
  truncated.resize(30);  // inside the format chunk
  struct Case {
    Bytes bytes;
    const char* why;
  };
  const Case cases[] = {
      {Bytes{'n', 'o', 'p', 'e'}, "not a RIFF/WAVE file"},
      {Wav{.format = 2}.Build(), "not PCM (format 2)"},
      {Wav{.bits = 12}.Build(), "unsupported sample size 12"},
      {Wav{.format = 3, .bits = 64}.Build(), "unsupported float sample size 64"},
      {Wav{.channels = 0}.Build(), "unsupported channel count 0"},
      {Wav{.rate = 0}.Build(), "no sample rate"},
      {truncated, "format chunk runs past the end"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(engine::AudioClip::FromWav("bad", c.bytes, &why), nullptr) << c.why;
    EXPECT_EQ(why, c.why);
  }
}

engine::Mixer::Samples Samples(std::vector<float> v) { return std::make_shared<const std::vector<float>>(std::move(v)); }

std::vector<float> Mix(engine::Mixer& m, std::size_t frames) {
  std::vector<float> out(frames * static_cast<std::size_t>(m.Channels()), -9.0f);
  m.Mix(out.data(), frames);
  return out;
}

TEST(Mixer, EffectsOverlapAndEndWhileTheMusicLoops) {
  engine::Mixer m(1);
  EXPECT_EQ(Mix(m, 2), (std::vector<float>{0, 0})) << "silence overwrites what was there";
  m.PlayMusic(Samples({0.1f, 0.2f, 0.3f}));
  m.PlayOnce(Samples({0.5f, 0.5f}), 1.0f);
  m.PlayOnce(Samples({0.25f}), 0.5f);
  const std::vector<float> first = Mix(m, 4);
  const std::vector<float> want = {0.1f + 0.5f + 0.125f, 0.2f + 0.5f, 0.3f, 0.1f};
  ASSERT_EQ(first.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(first[i], want[i]) << i;
  EXPECT_EQ(m.EffectCount(), 0u) << "both effects ran out";
  const std::vector<float> next = Mix(m, 2);
  EXPECT_FLOAT_EQ(next[0], 0.2f) << "the music goes on where it was";
  EXPECT_FLOAT_EQ(next[1], 0.3f);

  m.PlayMusic(Samples({0.4f}));
  EXPECT_FLOAT_EQ(Mix(m, 1)[0], 0.4f) << "new music replaces the old from its start";
  m.StopMusic();
  EXPECT_FALSE(m.HasMusic());
  EXPECT_FLOAT_EQ(Mix(m, 1)[0], 0.0f);
}

TEST(Mixer, ChannelVolumesScaleTheirSoundsAndTheSumIsClipped) {
  engine::Mixer m(2);
  m.SetMusicVolume(0.5f);
  m.SetEffectsVolume(2.0f);  // clamped to 1
  EXPECT_EQ(m.EffectsVolume(), 1.0f);
  m.PlayMusic(Samples({0.8f, -0.8f}));
  m.PlayOnce(Samples({0.9f, -0.9f, 0.9f, -0.9f}), 1.0f);
  const std::vector<float> out = Mix(m, 2);
  EXPECT_EQ(out, (std::vector<float>{1.0f, -1.0f, 1.0f, -1.0f})) << "0.4 + 0.9 clips";
  m.SetEffectsVolume(0.0f);
  m.PlayOnce(Samples({0.9f, 0.9f}), 1.0f);
  EXPECT_EQ(Mix(m, 1), (std::vector<float>{0.4f, -0.4f})) << "a closed effects channel adds nothing";
}

TEST(Mixer, TooManyEffectsCutTheOldestShort) {
  engine::Mixer m(1);
  m.PlayOnce(Samples(std::vector<float>(10, 0.01f)), 1.0f);
  for (std::size_t i = 1; i < engine::Mixer::kMaxEffects; ++i) m.PlayOnce(Samples(std::vector<float>(10, 0.0f)), 1.0f);
  EXPECT_EQ(m.EffectCount(), engine::Mixer::kMaxEffects);
  m.PlayOnce(Samples(std::vector<float>(10, 0.0f)), 1.0f);
  EXPECT_EQ(m.EffectCount(), engine::Mixer::kMaxEffects);
  EXPECT_EQ(Mix(m, 1)[0], 0.0f) << "the first one went";
}

}  // namespace
