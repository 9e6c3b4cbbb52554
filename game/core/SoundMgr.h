#pragma once
// The sound player, on the bootstrap object: music on a looping player of
// the child "musicBg", effects on a one-shot player of the child "soundGo".
// Both play through the Game's audio device, which is silent until the
// program chooses one (SoundMgr::UseDevice; the window opens SDL's).
//
// Effects of one name started within 0.1 s of game time of each other play
// once: bursts of events (coins landing together) would otherwise stack the
// same sound. Names are guarded apart, so two sounds never block each other.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioDevice.h"
#include "game/core/Singleton.h"

namespace game {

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

  // Makes the two players (when the component starts; a call to play made
  // before that makes them too).
  void Start() override;

  // "Sound/" + name as the music, from its start, replacing the current
  // music; a missing clip changes nothing.
  void PlayMusic(std::string_view name);
  // "Sound/" + name once at full volume over the sounds already playing,
  // unless the same name started less than playCD ago.
  void PlaySound(std::string_view name);
  // The current music clip's length in seconds; 0 without music.
  float GetMusicLength() const;
  // The player's volume: 0 when `close`, else `vol`.
  void SetMusicVol(float vol, bool close);
  void SetSoundVo(float vol, bool close);

  SoundSource* BgSource() const { return Source("musicBg"); }
  SoundSource* EffectSource() const { return Source("soundGo"); }

 private:
  SoundSource* Source(std::string_view child) const;
  void MakePlayers();
  // The repeat guard: true (and the start recorded) when `name` may play.
  bool PassesGuard(const std::string& name);

  std::map<std::string, float, std::less<>> playRecord;
};

}  // namespace game
