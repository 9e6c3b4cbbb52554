#include "game/core/SoundMgr.h"

#include <utility>

#include "game/core/LocalAssetMgr.h"
#include "game/core/SettingsMgr.h"

namespace game {

namespace {

// The device chosen for the current Game.
class AudioDeviceChoice : public Singleton<AudioDeviceChoice> {
 public:
  std::unique_ptr<engine::AudioDevice> device;
};

}  // namespace

// --- SoundSource ---

void SoundSource::SetVolume(float volume) {
  volume_ = volume;
  engine::AudioDevice& device = SoundMgr::Device();
  if (channel_ == Channel::Music)
    device.SetMusicVolume(volume);
  else
    device.SetEffectsVolume(volume);
}

void SoundSource::Play() {
  if (!clip_) return;
  if (channel_ == Channel::Music)
    SoundMgr::Device().PlayMusic(clip_);
  else
    SoundMgr::Device().PlayOnce(clip_, 1.0f);
}

void SoundSource::PlayOneShot(std::shared_ptr<const engine::AudioClip> clip, float volumeScale) {
  if (clip) SoundMgr::Device().PlayOnce(std::move(clip), volumeScale);
}

// --- SoundMgr ---

void SoundMgr::UseDevice(std::unique_ptr<engine::AudioDevice> device) {
  AudioDeviceChoice::Instance().device = std::move(device);
}

engine::AudioDevice& SoundMgr::Device() {
  std::unique_ptr<engine::AudioDevice>& device = AudioDeviceChoice::Instance().device;
  if (!device) device = std::make_unique<engine::NullAudioDevice>(Game::Current().Log());
  return *device;
}

void SoundMgr::Start() { MakePlayers(); }

void SoundMgr::Update() {
  // The options exist once the start-up has read them; before that the
  // players keep their defaults, which are the options' own.
  const SettingsMgr* settings = Game::Current().Find<SettingsMgr>();
  if (!settings || (applied_ && settings->Revision() == appliedRevision_)) return;
  ApplySettings(*settings);
}

void SoundMgr::ApplySettings(const SettingsMgr& settings) {
  applied_ = true;
  appliedRevision_ = settings.Revision();
  SetSoundVo(settings.SoundVolume(), settings.Muted());
  SetMusicVol(kMusicVolume, settings.Muted());
  FollowMusicSwitch();
}

void SoundMgr::MakePlayers() {
  engine::Node* node = GetNode();
  if (!node->Find("musicBg")) node->AddChild("musicBg")->AddComponent<SoundSource>(SoundSource::Channel::Music);
  if (!node->Find("soundGo")) node->AddChild("soundGo")->AddComponent<SoundSource>(SoundSource::Channel::Effects);
}

SoundSource* SoundMgr::Source(std::string_view child) const {
  const engine::Node* node = GetNode()->Find(child);
  return node ? node->GetComponent<SoundSource>() : nullptr;
}

void SoundMgr::PlayMusic(std::string_view name) {
  std::shared_ptr<const engine::AudioClip> clip;
  if (Device().IsAudible()) {
    clip = LocalAssetMgr::Instance().Load_Music(name);
    if (!clip) return;
  }
  MakePlayers();
  SoundSource* bg = BgSource();
  if (!bg) return;
  bg->SetClip(std::move(clip));
  musicName_ = name;
  musicOn_ = false;  // the new track starts from its beginning
  FollowMusicSwitch();
}

void SoundMgr::FollowMusicSwitch() {
  const SettingsMgr& settings = SettingsMgr::Instance();
  const bool sounding = !musicName_.empty() && settings.OpenMusic() && !settings.Muted();
  if (sounding == musicOn_) return;
  musicOn_ = sounding;
  if (!sounding) {
    Device().StopMusic();
    return;
  }
  SoundSource* bg = BgSource();
  if (bg && bg->Clip()) {
    bg->Play();
  } else {
    Device().PlayMusic(nullptr);  // a silent device: nothing was loaded for it
  }
}

bool SoundMgr::PassesGuard(const std::string& name) {
  const auto now = static_cast<float>(Game::Current().Clock().Time());
  const auto it = playRecord.find(name);
  if (it == playRecord.end()) {
    playRecord.emplace(name, now);
    return true;
  }
  if (now - it->second < playCD) return false;
  it->second = now;
  return true;
}

void SoundMgr::PlaySound(std::string_view name) {
  const SettingsMgr& settings = SettingsMgr::Instance();
  if (settings.Muted() || settings.SoundVolume() <= 0.0f) return;
  const std::string key(name);
  if (!PassesGuard(key)) return;
  engine::AudioDevice& device = Device();
  std::shared_ptr<const engine::AudioClip> clip;
  if (device.IsAudible()) {
    clip = LocalAssetMgr::Instance().Load_Music(name);
    if (!clip) return;
  }
  ++starts_[key];
  lastSound_ = key;
  if (!clip) {
    device.PlayOnce(nullptr, 1.0f);  // a silent device: nothing was loaded for it
    return;
  }
  MakePlayers();
  if (SoundSource* effects = EffectSource()) effects->PlayOneShot(std::move(clip), 1.0f);
}

std::int64_t SoundMgr::StartCount(std::string_view name) const {
  const auto it = starts_.find(name);
  return it == starts_.end() ? 0 : it->second;
}

float SoundMgr::GetMusicLength() const {
  const SoundSource* bg = BgSource();
  return bg && bg->Clip() ? static_cast<float>(bg->Clip()->Length()) : 0.0f;
}

void SoundMgr::SetMusicVol(float vol, bool close) {
  MakePlayers();
  if (SoundSource* bg = BgSource()) bg->SetVolume(close ? 0.0f : vol);
}

void SoundMgr::SetSoundVo(float vol, bool close) {
  MakePlayers();
  if (SoundSource* effects = EffectSource()) effects->SetVolume(close ? 0.0f : vol);
}

}  // namespace game
