#pragma once
// The adapter between AdManager and the ad network: it starts the network,
// paces the load requests of each kind (WaitRequest), backs off after failed
// loads, fetches a new ad after every showing and turns the network's reports
// into design events and the notifications AdManager listens to.
//
// Which network a Game uses is chosen before the bundle starts:
//   AdsHandler::UseNetwork(std::make_unique<LocalAdNetwork>(options));
// Without a choice the Game gets a LocalAdNetwork with its default timing.
#include <memory>
#include <string>

#include "engine/base/Routine.h"
#include "game/core/Singleton.h"
#include "game/services/AdEvent.h"
#include "game/services/AdNetwork.h"
#include "game/services/WaitRequest.h"

namespace game {

class AdsHandler : public SingletonMonoBehavior<AdsHandler>, private AdNetworkListener {
 public:
  static constexpr const char* kTypeName = "AdsHandler";

  // The network of the current Game, taken when the handler starts. A choice
  // made after that is refused with a warning.
  static void UseNetwork(std::unique_ptr<AdNetwork> network);

  // Starts the network and the request pacing; a second call does nothing.
  void Init();
  bool IsInitSuccess() const { return isInitSuccess; }
  // The network in use; null before Init.
  AdNetwork* Network() const { return network_.get(); }

  // Starts a load of that kind unless one is pending already.
  void LoadInterAD() { StartLoad(RequestType::Inter); }
  void LoadRewardAD() { StartLoad(RequestType::Reward); }
  void LoadBenner() { StartLoad(RequestType::Banner); }
  bool IsLoadPending(RequestType type) const { return pending_[Index(type)]; }
  const WaitRequest& Wait(RequestType type) const { return waits_[Index(type)]; }

  bool IsInterReady() const { return interLoaded_; }
  bool IsRewardReady() const { return rewardLoaded_; }
  bool IsBannerLoad() const { return bannerLoaded_; }
  // Shown when loaded (and then no longer loaded); otherwise a load starts
  // and nothing is shown.
  void ShowInterstitialAD();
  void ShowRewardAD();
  // The banner stays wanted until hidden: one that is still loading shows
  // as soon as it arrives.
  void ShowBanner();
  void HideBanner();

  AdEvent<> OnADInitEvent;
  AdEvent<> OnInterLoadedEvent;
  AdEvent<const std::string&> OnInterLoadFailedEvent;
  AdEvent<> OnInterShownEvent;
  AdEvent<const std::string&> OnInterFailedToShowEvent;
  AdEvent<> OnInterClosedEvent;
  AdEvent<> OnRVLoadedEvent;
  AdEvent<const std::string&> OnRVLoadFailedEvent;
  AdEvent<> OnRVShownEvent;
  AdEvent<const std::string&> OnRVFailedToShowEvent;
  AdEvent<> OnRVRewardUserEvent;
  AdEvent<> OnRVClosedEvent;
  AdEvent<> OnBannerLoadedEvent;
  AdEvent<const std::string&> OnBannerLoadFailedEvent;
  AdEvent<> OnBannerClosedEvent;

  void Update() override;
  void OnDestroy() override;

 private:
  static int Index(RequestType type) { return static_cast<int>(type); }
  void StartLoad(RequestType type);
  engine::Routine PendingLoad(RequestType type);
  const std::string& UnitId(AdKind kind) const;

  void OnNetworkReady() override;
  void OnAdLoaded(AdKind kind) override;
  void OnAdLoadFailed(AdKind kind, const std::string& message) override;
  void OnAdShown(AdKind kind) override;
  void OnAdShowFailed(AdKind kind, const std::string& message) override;
  void OnRewardEarned() override;
  void OnAdClosed(AdKind kind) override;

  std::unique_ptr<AdNetwork> network_;
  bool isInitSuccess = false;
  WaitRequest waits_[kAdKindCount];
  bool pending_[kAdKindCount] = {};
  engine::RoutineHandle loads_[kAdKindCount];
  std::string units_[kAdKindCount];
  bool interLoaded_ = false;
  bool rewardLoaded_ = false;
  bool bannerLoaded_ = false;
  bool bannerWanted_ = false;
};

}  // namespace game
