#pragma once
// The sound player, on the bootstrap object: music on a looping player of
// the child "musicBg", effects on a one-shot player of the child "soundGo".
// Both play through the Game's audio device, which is silent until the
// program chooses one (SoundMgr::UseDevice; the window opens SDL's).
//
// Effects of one name started within 0.1 s of game time of each other play
// once: bursts of events (coins landing together) would otherwise stack the
// same sound. Names are guarded apart, so two sounds never block each other.
//
// The player's options rule both players: the music switch starts and stops
// the music, Muted silences everything (no effect starts, the music stops),
// and the effects volume scales the effects. An effect reads them as it
// starts; the volumes and the music follow a change on the next frame.
// A device that plays nothing (the null one) is sent no clip: nothing is
// loaded for it, so a missing file costs nothing there.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioDevice.h"
#include "game/core/Singleton.h"

namespace game {

class SettingsMgr;

// The names the game plays its sounds by: "Sound/" + name in the assets
// (scripts/make-sounds.py makes them).
namespace sounds {
inline constexpr std::string_view kCollect = "collect";    // the collect button took coins
inline constexpr std::string_view kCoin = "coin";          // a bill joined the money pile
inline constexpr std::string_view kUpgrade = "upgrade";    // a floor level bought
inline constexpr std::string_view kUnlock = "unlock";      // a floor opened
inline constexpr std::string_view kBreak = "break";        // a cube broke off a product
inline constexpr std::string_view kWindowOpen = "open";    // a window opened
inline constexpr std::string_view kWindowClose = "close";  // a window closed
inline constexpr std::string_view kRefuse = "refuse";      // a purchase refused
inline constexpr std::string_view kMusic = "music";        // the music loop, once the game plays
inline constexpr std::string_view kEffects[] = {kCollect, kCoin,       kUpgrade,     kUnlock,
                                                kBreak,   kWindowOpen, kWindowClose, kRefuse};
}  // namespace sounds

// One player: a clip and a volume on one channel of the audio device.
class SoundSource final : public engine::Component {
 public:
  enum class Channel { Music, Effects };
  explicit SoundSource(Channel channel) : channel_(channel) {}

  Channel GetChannel() const { return channel_; }
  const std::shared_ptr<const engine::AudioClip>& Clip() const { return clip_; }
  void SetClip(std::shared_ptr<const engine::AudioClip> clip) { clip_ = std::move(clip); }
  bool Loop() const { return channel_ == Channel::Music; }
  float Volume() const { return volume_; }
  void SetVolume(float volume);

  // The clip from its start (music: looping, in place of what played).
  void Play();
  // `clip` once, over whatever plays, at `volumeScale` times the volume.
  void PlayOneShot(std::shared_ptr<const engine::AudioClip> clip, float volumeScale);

 private:
  Channel channel_;
  std::shared_ptr<const engine::AudioClip> clip_;
  float volume_ = 1.0f;
};

class SoundMgr : public SingletonMonoBehavior<SoundMgr> {
 public:
  static constexpr const char* kTypeName = "SoundMgr";
  static constexpr float playCD = 0.1f;  // seconds between two starts of one effect

  // The audio device of the current Game; choose it before the first sound.
  static void UseDevice(std::unique_ptr<engine::AudioDevice> device);
  static engine::AudioDevice& Device();

  static constexpr float kMusicVolume = 1.0f;  // the loop is mastered quiet already

  // Makes the two players (when the component starts; a call to play made
  // before that makes them too).
  void Start() override;
  // Applies the player's options when they changed since the last frame.
  void Update() override;

  // "Sound/" + name as the music, from its start, replacing the current
  // music; a missing clip changes nothing. It sounds while the music switch
  // is on and nothing is muted, and starts again when they allow it.
  void PlayMusic(std::string_view name);
  // "Sound/" + name once at full volume over the sounds already playing,
  // unless the same name started less than playCD ago. Nothing starts
  // (and the guard keeps no record) while muted or at no effects volume.
  void PlaySound(std::string_view name);
  // The current music clip's length in seconds; 0 without music.
  float GetMusicLength() const;
  // The player's volume: 0 when `close`, else `vol`.
  void SetMusicVol(float vol, bool close);
  void SetSoundVo(float vol, bool close);

  SoundSource* BgSource() const { return Source("musicBg"); }
  SoundSource* EffectSource() const { return Source("soundGo"); }

  // What this game started, as the driver reports it (with a silent device,
  // what it would have played): the last effect, how many times an effect
  // started, and whether the music plays now.
  const std::string& LastSound() const { return lastSound_; }
  std::int64_t StartCount(std::string_view name) const;
  bool MusicPlaying() const { return musicOn_; }

 private:
  SoundSource* Source(std::string_view child) const;
  void MakePlayers();
  // The repeat guard: true (and the start recorded) when `name` may play.
  bool PassesGuard(const std::string& name);
  void ApplySettings(const SettingsMgr& settings);
  // Starts or stops the music as the options and the chosen track say.
  void FollowMusicSwitch();

  std::map<std::string, float, std::less<>> playRecord;
  std::map<std::string, std::int64_t, std::less<>> starts_;
  std::string lastSound_;
  std::string musicName_;  // the track the game asked for, empty before
  bool musicOn_ = false;   // started on the device and not stopped since
  bool applied_ = false;
  std::uint64_t appliedRevision_ = 0;
};

}  // namespace game
