#pragma once
// The game's door to advertisements: rewarded videos (a bonus for watching),
// interstitials (spaced full-screen breaks) and the banner, with the request
// pacing, the counters and the design events around them. The ad network
// itself sits behind AdNetwork (a local sponsor card, or none at all).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/core/SaveKeys.h"
#include "game/core/Singleton.h"

namespace game {

class AdManager : public SingletonMonoBehavior<AdManager> {
 public:
  static constexpr const char* kTypeName = "AdManager";
  static constexpr std::string_view REWARD_AD_COUNT = SaveKeys::PlayerAdCount;
  static constexpr std::string_view INTERSTITIAL_AD_COUNT = SaveKeys::PlayerInterstitialAdCount;
  static constexpr std::string_view REMOVE_AD_KEY = SaveKeys::RemoveNoKey;
  // The reward callback waits this long after the reward, so the game pays
  // out once the network's video has gone.
  static constexpr double kDelayRewardSeconds = 0.1;

  AdManager();
  ~AdManager() override;

  // Reads the counters, starts the interstitial spacing full and starts the
  // adapter (AdsHandler). A second call does nothing.
  void Init();
  bool IsRewardADReady() const;
  // `done` is called once, 0.1 s after the reward was earned; `failed` once
  // when the video fails to show. Neither is called when no video is loaded.
  void ShowRewardAD(std::string_view adName, std::function<void()> done, std::function<void()> failed = {});
  void ShowInterstitialAD();
  void ShowBannerAD();
  void HideBannerAD();
  void RemoveAds();
  void LogAdCount(std::string_view name, int count);

  int RewardAdCount() const;
  int InterstitialAdCount() const;
  bool IsRemoveAD() const;
  bool IsPlayingAD() const;
  // The interstitial spacing: seconds counted, and whether it has elapsed.
  float CurInterTime() const;
  bool IsReadyInterTime() const;
  // The placement of the rewarded video being shown, empty when none.
  const std::string& AdName() const;

  void Update() override;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace game
