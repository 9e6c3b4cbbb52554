// The SDL backends on a machine without sound hardware: SDL's dummy driver
// takes sound like a real card would, and a driver that cannot open falls
// back to the silent backend instead of failing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/SdlDevices.h"

namespace {

std::shared_ptr<const engine::AudioClip> ReadClip(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return engine::AudioClip::FromWav(file.stem().string(),
                                    std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

std::shared_ptr<const engine::AudioClip> Coin() {
  return ReadClip(std::filesystem::path(CW_SOURCE_DIR) / "assets" / "Sound" / "coin.wav");
}

TEST(SdlAudio, TheDummyDriverTakesClipsMusicAndVolumes) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Logger log("test", false);
  auto device = engine::OpenSdlAudio(log);
  ASSERT_TRUE(device->IsAudible()) << (log.Lines().empty() ? "" : log.Lines().back().text);
  const auto coin = Coin();
  ASSERT_NE(coin, nullptr);
  device->PlayOnce(coin, 1.0f);
  device->PlayOnce(coin, 0.5f);
  device->PlayMusic(coin);
  device->SetMusicVolume(0.25f);
  device->SetEffectsVolume(3.0f);
  EXPECT_EQ(device->MusicVolume(), 0.25f);
  EXPECT_EQ(device->EffectsVolume(), 1.0f);
  device->StopMusic();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "the clip decoded and converted";
}

// SDL decodes and converts every shipped sound (the music loop is at another
// rate than the effects) without a word of complaint.
TEST(SdlAudio, EveryShippedSoundDecodesAndConverts) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Logger log("test", false);
  auto device = engine::OpenSdlAudio(log);
  ASSERT_TRUE(device->IsAudible());
  const std::filesystem::path folder = std::filesystem::path(CW_SOURCE_DIR) / "assets" / "Sound";
  std::size_t clips = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".wav") continue;
    const auto clip = ReadClip(entry.path());
    ASSERT_NE(clip, nullptr) << entry.path();
    device->PlayOnce(clip, 1.0f);
    device->PlayMusic(clip);
    ++clips;
  }
  EXPECT_GT(clips, 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << (log.Lines().empty() ? "" : log.Lines().back().text);
}

TEST(SdlAudio, ADriverThatCannotOpenGivesTheSilentBackend) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::Logger log("test", false);
  auto device = engine::OpenSdlAudio(log);
  EXPECT_FALSE(device->IsAudible());
  device->PlayOnce(Coin(), 1.0f);
  EXPECT_EQ(log.Count("the game is silent"), 2u) << "the fallback says so, and so does the first sound";
}

TEST(SdlHaptics, WithoutAMotorPulsesAreSkipped) {
  engine::Logger log("test", false);
  auto haptics = engine::OpenSdlHaptics(log);
  if (haptics->HasDevice()) GTEST_SKIP() << "this machine has a haptic device";
  haptics->Pulse(engine::HapticKind::LightImpact);
  haptics->Pulse(engine::HapticKind::HeavyImpact);
  EXPECT_EQ(log.Count("no vibration device"), 1u);
}

}  // namespace
