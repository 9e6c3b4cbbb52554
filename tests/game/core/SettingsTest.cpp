// The music and vibration switches and the desktop options: saved at once,
// read back at start-up, and the vibration pulse that only happens while
// vibration is on.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/boot/Launch.h"
#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/SettingsMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

// Appends every pulse to a vector that belongs to the fixture. SettingsMgr takes ownership of this
// object, so the outside vector is how a test still reads what was pulsed.
class RecordingHaptics final : public engine::Haptics {
 public:
  explicit RecordingHaptics(std::vector<HapticTypes>& pulses) : pulses_(pulses) {}
  void Pulse(engine::HapticKind kind) override { pulses_.push_back(kind); }
  bool HasDevice() const override { return true; }

 private:
  std::vector<HapticTypes>& pulses_;
};

class SettingsTest : public ::testing::Test {
 protected:
  // The body runs after every member is initialised, so the game exists and pulses is built
  // although it is declared last.
  SettingsTest() { settings.UseHaptics(std::make_unique<RecordingHaptics>(pulses)); }

  test::TempDir dir;
  // Declared after dir because it needs the folder's path, and members are destroyed in reverse,
  // so the game goes before its folder does.
  std::unique_ptr<Game> g = test::MakeGame(dir.Path());
  SettingsMgr& settings = SettingsMgr::Instance();
  std::vector<HapticTypes> pulses;
};

TEST_F(SettingsTest, BothSwitchesAreOnUntilSavedOtherwise) {
  settings.Init();
  EXPECT_TRUE(settings.OpenMusic());
  EXPECT_TRUE(settings.OpenVirate());
  // The defaults come from the read itself. If Init stored them, an untouched switch could no
  // longer be told from one the player had set.
  EXPECT_FALSE(LocalSave::HasKey(SaveKeys::OpenMusic)) << "reading writes nothing";
  EXPECT_FALSE(LocalSave::HasKey(SaveKeys::OpenVirate));
}

TEST_F(SettingsTest, EachSetterSavesAtOnceAndInitReadsItBack) {
  struct Case {
    bool music;
    bool vibrate;
  };
  // Starting from both on, each case changes at least one switch from the case before, so a setter
  // that failed to save would leave the old value behind and be caught.
  for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}, Case{true, true}}) {
    settings.SetOpenMusic(c.music);
    settings.SetOpenVirate(c.vibrate);
    // The fallback of -1 tells a missing key from a saved 0.
    EXPECT_EQ(LocalSave::GetInt(SaveKeys::OpenMusic, -1), c.music ? 1 : 0);
    EXPECT_EQ(LocalSave::GetInt(SaveKeys::OpenVirate, -1), c.vibrate ? 1 : 0);
    // A fresh instance of the switches, as at the next start.
    SettingsMgr fresh;
    fresh.Init();
    EXPECT_EQ(fresh.OpenMusic(), c.music);
    EXPECT_EQ(fresh.OpenVirate(), c.vibrate);
    fresh.Init();
    EXPECT_EQ(fresh.OpenVirate(), c.vibrate) << "a second Init reads the same";
  }
}

TEST_F(SettingsTest, TheDesktopOptionsDefaultToTheGameAsItWasAndReadBackAsSaved) {
  settings.Init();
  EXPECT_EQ(settings.Notation(), NumberNotation::Letters);
  EXPECT_EQ(settings.SoundVolume(), 1.0f);
  EXPECT_EQ(settings.InterfaceScale(), 100);
  EXPECT_FALSE(settings.Muted() || settings.ReducedMotion() || settings.FullScreen() || settings.ConfirmPrestige());
  EXPECT_TRUE(settings.PaybackAdvisor());

  // Taken after Init, so only the eight setters below count. Each moves its option away from the
  // default checked above, for example scale 100 to 150, and each adds one.
  const auto before = settings.Revision();
  settings.SetNotation(NumberNotation::Engineering);
  settings.SetSoundVolume(0.25f);
  settings.SetMuted(true);
  settings.SetReducedMotion(true);
  settings.SetInterfaceScale(150);
  settings.SetFullScreen(true);
  settings.SetConfirmPrestige(true);
  settings.SetPaybackAdvisor(false);
  EXPECT_EQ(settings.Revision(), before + 8) << "every change is seen by what applies it";
  // The notation is stored by name, not by its enum number.
  EXPECT_EQ(LocalSave::GetString(SaveKeys::NumberNotation), "engineering");

  SettingsMgr fresh;
  fresh.Init();
  EXPECT_EQ(fresh.Notation(), NumberNotation::Engineering);
  EXPECT_EQ(fresh.SoundVolume(), 0.25f);
  EXPECT_EQ(fresh.InterfaceScale(), 150);
  EXPECT_TRUE(fresh.Muted() && fresh.ReducedMotion() && fresh.FullScreen() && fresh.ConfirmPrestige());
  EXPECT_FALSE(fresh.PaybackAdvisor());
}

TEST_F(SettingsTest, OutOfRangeOrUnreadableOptionsFallBackToSafeValues) {
  struct Case {
    float volume;
    int scale;
    float wantVolume;
    int wantScale;
  };
  // The setters clamp to the nearest end: volume to 0..1 and scale to 100..200. So -1 becomes 0
  // and 50 becomes 100, 7 becomes 1 and 900 becomes 200, while 0.5 and 125 pass unchanged.
  for (const Case c : {Case{-1.0f, 50, 0.0f, 100}, Case{7.0f, 900, 1.0f, 200}, Case{0.5f, 125, 0.5f, 125}}) {
    settings.SetSoundVolume(c.volume);
    settings.SetInterfaceScale(c.scale);
    EXPECT_EQ(settings.SoundVolume(), c.wantVolume);
    EXPECT_EQ(settings.InterfaceScale(), c.wantScale);
  }
  // A hand-edited save: values outside the range, a notation nobody knows.
  LocalSave::SetFloat(SaveKeys::SoundVolume, std::numeric_limits<float>::quiet_NaN());
  LocalSave::SetInt(SaveKeys::InterfaceScale, 10'000);
  LocalSave::SetString(SaveKeys::NumberNotation, "roman");
  // The values above bypassed the setters, so Init has to check them itself. The scale of 10000 is
  // clamped to 200, but NaN has no nearest end and an unknown name has no match, so these two take
  // their defaults.
  settings.Init();
  EXPECT_EQ(settings.SoundVolume(), 1.0f);
  EXPECT_EQ(settings.InterfaceScale(), 200);
  EXPECT_EQ(settings.Notation(), NumberNotation::Letters);
  // The two conversions must undo each other for each notation, or a saved choice would come back
  // as a different one.
  for (NumberNotation n : {NumberNotation::Letters, NumberNotation::Scientific, NumberNotation::Engineering,
                           NumberNotation::Logarithm})
    EXPECT_EQ(NotationFromName(NotationName(n)), n);
}

TEST_F(SettingsTest, AVibrationPulseOnlyWhileVibrationIsOn) {
  settings.Init();
  // Counted before the switch is turned off, so the check below also covers the setter.
  const std::size_t before = g->Log().Lines().size();
  settings.SetOpenVirate(false);
  settings.PlayVibrate(HapticTypes::LightImpact);
  EXPECT_TRUE(pulses.empty());
  EXPECT_EQ(g->Log().Lines().size(), before) << "no log line either";

  settings.SetOpenVirate(true);
  for (HapticTypes kind : {HapticTypes::LightImpact, HapticTypes::Success, HapticTypes::HeavyImpact})
    settings.PlayVibrate(kind);
  // Comparing whole vectors checks kind, order and number together.
  EXPECT_EQ(pulses,
            (std::vector<HapticTypes>{HapticTypes::LightImpact, HapticTypes::Success, HapticTypes::HeavyImpact}));
  EXPECT_EQ(g->Log().Count("PlayVibrate"), 3u);
}

TEST_F(SettingsTest, ASavedOffSwitchHoldsAfterTheNextStart) {
  LocalSave::SetBool(SaveKeys::OpenVirate, false);
  settings.Init();
  settings.PlayVibrate(HapticTypes::LightImpact);
  EXPECT_TRUE(pulses.empty());
  // Only the vibration key was written, so music keeps its default.
  EXPECT_TRUE(settings.OpenMusic());
}

TEST(SettingsStartUp, TheStartUpReadsTheSavedSwitches) {
  test::TempDir dir;
  {
    // The block ends the first game before the second one opens the same folder, as quitting and
    // starting again would.
    auto first = test::MakeGame(dir.Path());
    SettingsMgr::Instance().SetOpenMusic(false);
    SettingsMgr::Instance().SetOpenVirate(false);
  }
  auto g = test::MakeGame(dir.Path());
  Launch::Instance();
  // The start-up needs frames to finish. The limit of five keeps a start-up that hangs from
  // looping forever, and the assertion after it reports that case.
  for (int i = 0; i < 5 && !Launch::Instance().Started(); ++i) g->Frame(1.0 / 60);
  ASSERT_TRUE(Launch::Instance().Started());
  EXPECT_FALSE(SettingsMgr::Instance().OpenMusic());
  EXPECT_FALSE(SettingsMgr::Instance().OpenVirate());
}

// No haptics object is installed here, so the default one answers. Each request still writes its
// PlayVibrate line, but the notice about the missing device comes once for both.
TEST(SettingsHaptics, WithoutADeviceThePulseIsSkippedAndThatIsSaidOnce) {
  test::TempDir dir;
  auto g = test::MakeGame(dir.Path());
  SettingsMgr& settings = SettingsMgr::Instance();
  settings.Init();
  settings.PlayVibrate(HapticTypes::LightImpact);
  settings.PlayVibrate(HapticTypes::Selection);
  EXPECT_FALSE(settings.Haptics().HasDevice());
  EXPECT_EQ(g->Log().Count("no vibration device"), 1u);
  EXPECT_EQ(g->Log().Count("PlayVibrate"), 2u);
}

}  // namespace
}  // namespace game
