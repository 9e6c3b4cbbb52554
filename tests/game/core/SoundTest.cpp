// The sound player: its two players, the per-name repeat guard on game time,
// music that replaces music, volumes, the player's options (effects volume,
// mute, music switch), the silent default device and the shipped sounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "game/boot/Launch.h"
#include "game/core/CoDelegator.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/SettingsMgr.h"
#include "game/core/SoundMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

// Writes a silent 16-bit mono WAV of `frames` frames at 8000 Hz.
void WriteWav(const std::filesystem::path& file, std::uint32_t frames) {
  // An ofstream does not create folders, so without this the file would silently fail to open.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // WAV numbers are little-endian. Shifting writes the lowest byte first on any host: 1636 is
  // 0x664 and goes out as 64 06 00 00.
  auto u32 = [&out](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i))); };
  auto u16 = [&out](std::uint16_t v) { out.put(static_cast<char>(v)); out.put(static_cast<char>(v >> 8)); };
  // One channel of 16 bits is two bytes per frame, so 800 frames make 1600 bytes and last 0.1 s.
  const std::uint32_t bytes = frames * 2;
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes. It counts 4 for WAVE, 24 for the format chunk
  // and 8 for the data header, which is 36, plus the samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  // The format chunk's body is 16 bytes: PCM, one channel, 8000 frames a second, 16000 bytes a
  // second, 2 bytes per frame, 16 bits per sample. The byte rate and frame size follow from the
  // others, so change them together.
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  u32(16000);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (std::uint32_t i = 0; i < bytes; ++i) out.put('\0');
}

// What the game asked of the audio device.
struct Played {
  std::string clip;
  float volume;
};

// Stands in for real audio output. Starts go to the fixture's vectors, while the volumes and the
// stop count are public, so a test can read them and also overwrite them to detect a later write.
class RecordingDevice final : public engine::AudioDevice {
 public:
  explicit RecordingDevice(std::vector<Played>& once, std::vector<std::string>& music) : once_(once), music_(music) {}
  void PlayOnce(std::shared_ptr<const engine::AudioClip> clip, float volume) override {
    // Keeps only the clip's name, so recording does not prolong the clip's life.
    once_.push_back({clip->Name(), volume});
  }
  void PlayMusic(std::shared_ptr<const engine::AudioClip> clip) override { music_.push_back(clip->Name()); }
  void StopMusic() override { ++stops; }
  void SetMusicVolume(float v) override { musicVolume = v; }
  void SetEffectsVolume(float v) override { effectsVolume = v; }
  float MusicVolume() const override { return musicVolume; }
  float EffectsVolume() const override { return effectsVolume; }
  // Must be true here: with a device that is not audible, SoundMgr loads no files and the
  // missing-file tests would see no errors.
  bool IsAudible() const override { return true; }
  float musicVolume = 1.0f;
  float effectsVolume = 1.0f;
  int stops = 0;

 private:
  std::vector<Played>& once_;
  std::vector<std::string>& music_;
};

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    WriteWav(assets.Path() / "Sound" / "tap.wav", 800);      // 0.1 s
    WriteWav(assets.Path() / "Sound" / "click.wav", 400);    // 0.05 s
    WriteWav(assets.Path() / "Sound" / "theme.wav", 12000);  // 1.5 s
    WriteWav(assets.Path() / "Sound" / "night.wav", 20000);  // 2.5 s
    // The raw pointer is taken before the move, because SoundMgr owns the device afterwards. It is
    // good only while SoundMgr keeps this device.
    auto owned = std::make_unique<RecordingDevice>(once, music);
    device = owned.get();
    SoundMgr::UseDevice(std::move(owned));
  }

  // Moves game time to `t` seconds.
  void At(double t) { g->Frame(t - clock->Time()); }

  test::TempDir dir;
  test::TempDir assets;
  // Must stand before g. MakeGame fills it in through its address, and a later declaration would
  // reset it to null afterwards.
  engine::VirtualClock* clock = nullptr;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path(), {.dataDir = assets.Path()}, &clock);
  std::vector<Played> once;
  std::vector<std::string> music;
  RecordingDevice* device = nullptr;
  SoundMgr& sound = SoundMgr::Instance();
  SettingsMgr& settings = SettingsMgr::Instance();
};

TEST(SoundOnTheBootstrap, TheBootstrapCarriesTheSoundPlayer) {
  test::TempDir d;
  auto game = test::MakeGame(d.Path(), {.dataDir = test::Fixture("pool")});
  engine::Node* boot = Launch::Instance().GetNode();
  ASSERT_NE(boot->GetComponent<SoundMgr>(), nullptr);
  EXPECT_NE(boot->GetComponent<CoDelegator>(), nullptr);
  // Compares addresses, so an Instance() that made a second player of its own would fail.
  EXPECT_EQ(&SoundMgr::Instance(), boot->GetComponent<SoundMgr>()) << "the instance is the bootstrap's";
}

TEST_F(SoundTest, StartingMakesTheLoopingMusicPlayerAndTheEffectsPlayer) {
  // The two players do not exist until the first frame has run.
  EXPECT_EQ(sound.BgSource(), nullptr);
  At(1.0 / 60);
  ASSERT_NE(sound.BgSource(), nullptr);
  ASSERT_NE(sound.EffectSource(), nullptr);
  EXPECT_EQ(sound.BgSource()->GetNode()->Name(), "musicBg");
  EXPECT_EQ(sound.EffectSource()->GetNode()->Name(), "soundGo");
  EXPECT_EQ(sound.BgSource()->GetNode()->Parent(), sound.GetNode());
  EXPECT_EQ(sound.EffectSource()->GetNode()->Parent(), sound.GetNode());
  EXPECT_TRUE(sound.BgSource()->Loop());
  EXPECT_FALSE(sound.EffectSource()->Loop());
  At(2.0 / 60);
  // A second frame must not make the players again, so the node still has just these two children.
  EXPECT_EQ(sound.GetNode()->Children().size(), 2u);
}

// The gap runs from the last start that played, not from the last request. The request at 0.05 is
// held back, and the one at 0.12 plays although it comes only 0.07 s after it. The one at 0.20 is
// 0.08 s after a real start and is held back.
TEST_F(SoundTest, OneSoundRestartsOnlyAfterTheRepeatGap) {
  sound.PlaySound("tap");
  At(0.05);
  sound.PlaySound("tap");
  At(0.12);
  sound.PlaySound("tap");
  At(0.20);
  sound.PlaySound("tap");  // 0.08 s after the last start that played
  ASSERT_EQ(once.size(), 2u);
  for (const Played& p : once) {
    EXPECT_EQ(p.clip, "Sound/tap");
    EXPECT_EQ(p.volume, 1.0f);
  }
}

TEST_F(SoundTest, TheGuardIsKeptPerNameAndCountsStartsOfMissingSoundsToo) {
  sound.PlaySound("tap");
  sound.PlaySound("click");
  sound.PlaySound("gone");
  ASSERT_EQ(once.size(), 2u) << "two names never block each other";
  EXPECT_EQ(once[0].clip, "Sound/tap");
  EXPECT_EQ(once[1].clip, "Sound/click");
  EXPECT_EQ(g->Log().Count("Failed Load_Music from Sound/gone"), 1u);
  At(0.05);
  // Still inside the gap of the failed first try. A second error line would mean that the guard
  // was checked after loading, or that failed starts were not marked.
  sound.PlaySound("gone");
  EXPECT_EQ(g->Log().Count("Failed Load_Music from Sound/gone"), 1u) << "held back before loading";
}

TEST_F(SoundTest, MusicReplacesMusicAndAMissingTrackChangesNothing) {
  EXPECT_EQ(sound.GetMusicLength(), 0.0f);
  sound.PlayMusic("theme");
  // The length comes from the clip: 12000 frames at 8000 a second are 1.5 s, and 20000 are 2.5 s.
  EXPECT_FLOAT_EQ(sound.GetMusicLength(), 1.5f);
  sound.PlayMusic("night");
  EXPECT_FLOAT_EQ(sound.GetMusicLength(), 2.5f);
  sound.PlayMusic("silence");
  // A failed load leaves the earlier choice in place, so the length is still that of night and the
  // device hears nothing new.
  EXPECT_FLOAT_EQ(sound.GetMusicLength(), 2.5f);
  EXPECT_EQ(music, (std::vector<std::string>{"Sound/theme", "Sound/night"}));
  EXPECT_EQ(g->Log().Count("Failed Load_Music from Sound/silence"), 1u);
  EXPECT_TRUE(once.empty());
}

TEST_F(SoundTest, ClosingAPlayerSilencesItWhateverTheVolume) {
  struct Case {
    float vol;
    bool close;
    float expected;
  };
  const Case cases[] = {{0.6f, false, 0.6f}, {0.6f, true, 0.0f}, {1.0f, false, 1.0f}, {0.0f, false, 0.0f}};
  for (const Case& c : cases) {
    sound.SetMusicVol(c.vol, c.close);
    // Effects get half the music's volume, so swapped channels would show: 0.6 must reach the
    // music and 0.3 the effects.
    sound.SetSoundVo(c.vol * 0.5f, c.close);
    EXPECT_EQ(device->musicVolume, c.expected) << c.vol << (c.close ? " closed" : "");
    EXPECT_EQ(device->effectsVolume, c.expected * 0.5f) << c.vol << (c.close ? " closed" : "");
    // No frame has run in this test, so the setters themselves must have made the players, and the
    // volumes apply at once.
    EXPECT_EQ(sound.BgSource()->Volume(), c.expected);
  }
}

TEST(SoundDefaultDevice, WithoutAChoiceTheGameIsSilentAndSaysSoOnce) {
  test::TempDir d;
  test::TempDir assets;
  WriteWav(assets.Path() / "Sound" / "tap.wav", 800);
  engine::VirtualClock* clock = nullptr;
  auto g = test::MakeGame(d.Path(), {.dataDir = assets.Path()}, &clock);
  SoundMgr::Instance().PlaySound("tap");
  // Moves past the repeat gap so that the second tap is not held back. The notice must still
  // appear once for all three requests.
  g->Frame(0.5);
  SoundMgr::Instance().PlaySound("tap");
  SoundMgr::Instance().PlayMusic("tap");
  EXPECT_FALSE(SoundMgr::Device().IsAudible());
  EXPECT_EQ(g->Log().Count("no sound device"), 1u);
  EXPECT_EQ(g->Log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(SoundTest, TheOptionsSetTheChannelVolumesOnTheNextFrame) {
  struct Case {
    float volume;
    bool muted;
    float effects;
    float music;
  };
  // The volume option scales effects only, so at 0.0 the music keeps kMusicVolume. Mute overrides
  // both channels whatever the volume.
  const Case cases[] = {{0.4f, false, 0.4f, SoundMgr::kMusicVolume},
                        {0.4f, true, 0.0f, 0.0f},
                        {1.0f, false, 1.0f, SoundMgr::kMusicVolume},
                        {0.0f, false, 0.0f, SoundMgr::kMusicVolume},
                        {0.7f, true, 0.0f, 0.0f}};
  // Gets the first frame out of the way, so that the frames below show only changes of the
  // options.
  At(1.0 / 60);
  double t = 1.0 / 60;
  for (const Case& c : cases) {
    settings.SetSoundVolume(c.volume);
    settings.SetMuted(c.muted);
    device->effectsVolume = device->musicVolume = -1.0f;  // so that only a new write shows
    At(t += 1.0 / 60);
    EXPECT_EQ(device->effectsVolume, c.effects) << c.volume << (c.muted ? " muted" : "");
    EXPECT_EQ(device->musicVolume, c.music) << c.volume << (c.muted ? " muted" : "");
  }
  // Nothing has changed since the last case, so the marker must survive the frame. This lets
  // volumes set in other ways stand until an option changes.
  device->effectsVolume = -1.0f;
  At(t += 1.0 / 60);
  EXPECT_EQ(device->effectsVolume, -1.0f) << "an unchanged option is not applied again";
}

TEST_F(SoundTest, NoEffectStartsWhileMutedOrAtNoVolume) {
  struct Case {
    float volume;
    bool muted;
    bool starts;
  };
  const Case cases[] = {{1.0f, false, true}, {1.0f, true, false}, {0.0f, false, false},
                        {0.3f, false, true}, {0.3f, true, false}};
  double t = 0.0;
  std::int64_t started = 0;
  for (const Case& c : cases) {
    settings.SetSoundVolume(c.volume);
    settings.SetMuted(c.muted);
    At(t += 0.5);  // well past the repeat guard
    const std::size_t before = once.size();
    sound.PlaySound("tap");
    // StartCount adds up over the whole test, so the expected value is a running total: 1, 1, 1,
    // 2, 2 over the five cases.
    started += c.starts ? 1 : 0;
    EXPECT_EQ(once.size() - before, c.starts ? 1u : 0u) << c.volume << (c.muted ? " muted" : "");
    EXPECT_EQ(sound.StartCount("tap"), started) << c.volume << (c.muted ? " muted" : "");
  }
  EXPECT_EQ(sound.LastSound(), "tap");
  // A name that was never played counts as 0 rather than failing.
  EXPECT_EQ(sound.StartCount("click"), 0);
}

// No time passes between the two requests. If the muted one had marked the repeat guard, the
// second would be held back. A missing file does mark it, a muted request does not.
TEST_F(SoundTest, AnEffectHeldBackWhileMutedIsNotARepeatAfterwards) {
  settings.SetMuted(true);
  sound.PlaySound("tap");
  settings.SetMuted(false);
  sound.PlaySound("tap");
  ASSERT_EQ(once.size(), 1u);
  EXPECT_EQ(sound.StartCount("tap"), 1);
}

TEST_F(SoundTest, TheMusicFollowsItsSwitchAndTheMute) {
  // Each step: the options, then a frame; what the device has heard by then.
  struct Step {
    bool music;
    bool muted;
    bool playing;
    std::size_t starts;
    int stops;
  };
  // Music sounds only while the switch is on and mute is off. Starts and stops are counted only
  // when that result flips, so going from switched off to muted adds no second stop, and a frame
  // without a change adds no start.
  const Step steps[] = {
      {false, false, false, 1, 1},  // switched off
      {true, true, false, 1, 1},    // on, but muted
      {true, false, true, 2, 1},    // from its start again
      {true, false, true, 2, 1},    // nothing changed
      {true, true, false, 2, 2},    // muted
      {false, false, false, 2, 2},  // unmuted with the switch off
      {true, false, true, 3, 2},
  };
  // Starts at once without a frame, which is why the steps begin from one start and no stop.
  sound.PlayMusic("theme");
  ASSERT_TRUE(sound.MusicPlaying());
  ASSERT_EQ(music.size(), 1u);
  double t = 0.0;
  for (const Step& s : steps) {
    settings.SetOpenMusic(s.music);
    settings.SetMuted(s.muted);
    At(t += 1.0 / 60);
    // The loop variable is a reference into the array, so the subtraction gives the step's index.
    // A copy would break it.
    EXPECT_EQ(sound.MusicPlaying(), s.playing) << "step " << (&s - steps);
    EXPECT_EQ(music.size(), s.starts) << "step " << (&s - steps);
    EXPECT_EQ(device->stops, s.stops) << "step " << (&s - steps);
  }
  // The chosen track is remembered while silent, so each restart plays theme again without a new
  // PlayMusic.
  EXPECT_EQ(music, (std::vector<std::string>(3, "Sound/theme")));
}

TEST_F(SoundTest, MusicChosenWhileSwitchedOffWaitsForTheSwitch) {
  settings.SetOpenMusic(false);
  sound.PlayMusic("night");
  At(1.0 / 60);
  EXPECT_FALSE(sound.MusicPlaying());
  EXPECT_TRUE(music.empty());
  // The track is loaded when chosen, so its length is known before anything is heard.
  EXPECT_FLOAT_EQ(sound.GetMusicLength(), 2.5f) << "chosen all the same";
  settings.SetOpenMusic(true);
  At(2.0 / 60);
  EXPECT_TRUE(sound.MusicPlaying());
  EXPECT_EQ(music, (std::vector<std::string>{"Sound/night"}));
}

// Unlike the missing-file tests above, the device here is the silent default. The files are
// missing too, yet no error is logged because no load is tried.
TEST(SoundWithoutADevice, NothingIsLoadedSoMissingFilesLogNothingAndTheStartsAreStillCounted) {
  test::TempDir d;
  test::TempDir empty;  // no Sound folder at all
  engine::VirtualClock* clock = nullptr;
  auto g = test::MakeGame(d.Path(), {.dataDir = empty.Path()}, &clock);
  SoundMgr& sound = SoundMgr::Instance();
  for (int i = 0; i < 3; ++i) {
    sound.PlaySound(sounds::kCollect);
    sound.PlaySound(sounds::kCoin);
    sound.PlayMusic(sounds::kMusic);
    // Half a second is past the repeat gap, so each of the three rounds counts as a start.
    g->Frame(0.5);
  }
  EXPECT_EQ(g->Log().Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(g->Log().Count("no sound device"), 1u);
  EXPECT_EQ(sound.StartCount(sounds::kCollect), 3);
  // The music is requested after the coin in each round, yet the coin stays last: only effects are
  // remembered here.
  EXPECT_EQ(sound.LastSound(), sounds::kCoin);
  EXPECT_TRUE(sound.MusicPlaying());
}

TEST(SoundAssets, EveryNamedSoundIsShippedShortEffectsAndALongLoop) {
  test::TempDir d;
  auto g = test::MakeGame(d.Path());
  struct Case {
    std::string_view name;
    double shortest;
    double longest;
  };
  std::vector<Case> cases;
  // The effects come from the list itself, so a sound added to kEffects is checked without a
  // change here.
  for (std::string_view effect : sounds::kEffects) cases.push_back({effect, 0.02, 1.0});
  cases.push_back({sounds::kMusic, 20.0, 40.0});
  for (const Case& c : cases) {
    const auto clip = LocalAssetMgr::Instance().Load_Music(c.name);
    // Stops the test on a missing clip, because the lines below read through the pointer.
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_EQ(clip->Format().channels, 1) << c.name;
    EXPECT_EQ(clip->Format().bitsPerSample, 16) << c.name;
    EXPECT_GE(clip->Length(), c.shortest) << c.name;
    EXPECT_LE(clip->Length(), c.longest) << c.name;
  }
}

}  // namespace
}  // namespace game
