#include "game/services/AdsHandler.h"

#include <utility>

#include "game/core/CoDelegator.h"
#include "game/core/Game.h"
#include "game/core/Log.h"
#include "game/services/SDKBundle.h"

namespace game {

namespace {

// The network chosen for the current Game, waiting for the handler to start.
class AdNetworkChoice : public Singleton<AdNetworkChoice> {
 public:
  std::unique_ptr<AdNetwork> network;
};

AdKind KindOf(RequestType type) { return static_cast<AdKind>(static_cast<int>(type)); }

const char* RoutineName(RequestType type) {
  switch (type) {
    case RequestType::Inter: return "AdsHandler.LoadInterAD";
    case RequestType::Reward: return "AdsHandler.LoadRewardAD";
    case RequestType::Banner: return "AdsHandler.LoadBenner";
  }
  return "AdsHandler.Load";
}

}  // namespace

void AdsHandler::UseNetwork(std::unique_ptr<AdNetwork> network) {
  Game& game = Game::Current();
  if (AdsHandler* handler = game.Find<AdsHandler>(); handler && handler->network_) {
    Log::Warning("AdsHandler has started already; the ad network stays as it is");
    return;
  }
  AdNetworkChoice::Instance().network = std::move(network);
}

void AdsHandler::Init() {
  if (network_) return;
  GetNode()->SetPersistent(true);
  network_ = std::move(AdNetworkChoice::Instance().network);
  if (!network_) network_ = std::make_unique<LocalAdNetwork>();
  // The network answers in a later frame, once it can take requests.
  network_->Initialize(*this);
  units_[Index(RequestType::Reward)] = SDKBundle::GetRewardUnitID();
  units_[Index(RequestType::Inter)] = SDKBundle::GetInterUnitID();
  units_[Index(RequestType::Banner)] = SDKBundle::GetBannerUnitID();
  for (WaitRequest& wait : waits_) wait = WaitRequest{};
  OnADInitEvent.Invoke();
  Log::Info("【Ads Initialized】");
  isInitSuccess = true;
}

const std::string& AdsHandler::UnitId(AdKind kind) const { return units_[static_cast<int>(kind)]; }

void AdsHandler::Update() {
  const float dt = static_cast<float>(Game::Current().Clock().DeltaTime());
  if (isInitSuccess) {
    for (WaitRequest& wait : waits_) wait.Update(dt);
  }
  if (network_) network_->Update(dt);
}

void AdsHandler::OnDestroy() {
  for (engine::RoutineHandle& load : loads_) {
    if (load) Game::Current().Routines().Stop(load);
    load = {};
  }
  SingletonMonoBehavior<AdsHandler>::OnDestroy();
}

void AdsHandler::StartLoad(RequestType type) {
  if (!isInitSuccess) return;
  const int i = Index(type);
  // One pending load per kind; a stopped routine no longer counts as one.
  if (pending_[i] && Game::Current().Routines().IsRunning(loads_[i])) return;
  pending_[i] = true;
  // Runs at once up to its first wait, so a kind whose wait is over sends
  // its request before this returns.
  loads_[i] = CoDelegator::Instance().Coroutine(PendingLoad(type), RoutineName(type));
}

engine::Routine AdsHandler::PendingLoad(RequestType type) {
  const int i = Index(type);
  while (!waits_[i].IsReadyRequest()) co_await engine::NextFrame{};
  network_->Load(KindOf(type), UnitId(KindOf(type)));
  switch (type) {
    case RequestType::Inter: SDKBundle::TrackCustomEvent("ad_Total_Interstitial_Request"); break;
    case RequestType::Reward: SDKBundle::TrackCustomEvent("ad_Total_Reward_Request"); break;
    case RequestType::Banner: break;
  }
  waits_[i].AddDelayTime();
  switch (type) {
    case RequestType::Inter: Log::Info("【RequestInterAD"); break;
    case RequestType::Reward: Log::Info("【RequestRewardAD】"); break;
    case RequestType::Banner: Log::Info("【RequestBannerAD"); break;
  }
  pending_[i] = false;
  loads_[i] = {};
}

void AdsHandler::ShowInterstitialAD() {
  if (!interLoaded_) {
    LoadInterAD();
    return;
  }
  interLoaded_ = false;
  network_->Show(AdKind::Inter);
}

void AdsHandler::ShowRewardAD() {
  if (!rewardLoaded_) {
    LoadRewardAD();
    return;
  }
  rewardLoaded_ = false;
  network_->Show(AdKind::Reward);
}

void AdsHandler::ShowBanner() {
  bannerWanted_ = true;
  if (!bannerLoaded_) {
    LoadBenner();
    return;
  }
  network_->Show(AdKind::Banner);
}

void AdsHandler::HideBanner() {
  bannerWanted_ = false;
  if (network_) network_->Hide(AdKind::Banner);
}

void AdsHandler::OnNetworkReady() {
  Log::Info("【 MobileAds Initialize");
  LoadInterAD();
  LoadRewardAD();
}

void AdsHandler::OnAdLoaded(AdKind kind) {
  switch (kind) {
    case AdKind::Inter:
      interLoaded_ = true;
      Log::Info("【InterAD Loaded");
      OnInterLoadedEvent.Invoke();
      SDKBundle::TrackCustomEvent("ad_Total_Interstitial_Loaded");
      waits_[Index(RequestType::Inter)].RemoveFailTime();
      break;
    case AdKind::Reward:
      rewardLoaded_ = true;
      Log::Info("【RewardAD Loaded");
      OnRVLoadedEvent.Invoke();
      SDKBundle::TrackCustomEvent("ad_Total_Reward_Loaded");
      waits_[Index(RequestType::Reward)].RemoveFailTime();
      break;
    case AdKind::Banner:
      Log::Info("【BannerAD Loaded");
      OnBannerLoadedEvent.Invoke();
      SDKBundle::TrackCustomEvent("ad_Total_Banner_Loaded");
      waits_[Index(RequestType::Banner)].RemoveFailTime();
      bannerLoaded_ = true;
      if (bannerWanted_) network_->Show(AdKind::Banner);
      break;
  }
}

void AdsHandler::OnAdLoadFailed(AdKind kind, const std::string& message) {
  // The retry starts before the back-off is added: when the spacing has run
  // out already the retry goes at once, and the back-off holds the one after.
  switch (kind) {
    case AdKind::Inter:
      interLoaded_ = false;
      Log::Info("【InterAD LoadFailed: " + message);
      OnInterLoadFailedEvent.Invoke(message);
      SDKBundle::TrackCustomEvent("ad_Total_Interstitial_LoadFailed:" + message);
      LoadInterAD();
      waits_[Index(RequestType::Inter)].AddFailTime();
      break;
    case AdKind::Reward:
      rewardLoaded_ = false;
      Log::Info("【RewardAD LoadFailed: " + message);
      OnRVLoadFailedEvent.Invoke(message);
      SDKBundle::TrackCustomEvent("ad_Total_Reward_LoadFailed:" + message);
      LoadRewardAD();
      waits_[Index(RequestType::Reward)].AddFailTime();
      break;
    case AdKind::Banner:
      bannerLoaded_ = false;
      Log::Info("【BannerAD LoadFailed: " + message);
      OnBannerLoadFailedEvent.Invoke(message);
      SDKBundle::TrackCustomEvent("ad_Total_Banner_LoadFailed:" + message);
      LoadBenner();
      waits_[Index(RequestType::Banner)].AddFailTime();
      break;
  }
}

void AdsHandler::OnAdShown(AdKind kind) {
  switch (kind) {
    case AdKind::Inter:
      SDKBundle::TrackCustomEvent("ad_Total_Interstitial_Showed");
      SDKBundle::AdImpressionEvent("Interstitial");
      OnInterShownEvent.Invoke();
      break;
    case AdKind::Reward:
      SDKBundle::TrackCustomEvent("ad_Total_Reward_Showed");
      SDKBundle::AdImpressionEvent("RewardedVideo");
      OnRVShownEvent.Invoke();
      break;
    case AdKind::Banner:
      SDKBundle::AdImpressionEvent("Banner");
      break;
  }
}

void AdsHandler::OnAdShowFailed(AdKind kind, const std::string& message) {
  switch (kind) {
    case AdKind::Inter:
      SDKBundle::TrackCustomEvent("ad_Total_Interstitial_FailedShow:" + message);
      OnInterFailedToShowEvent.Invoke(message);
      break;
    case AdKind::Reward:
      OnRVFailedToShowEvent.Invoke(message);
      SDKBundle::TrackCustomEvent("ad_Total_Reward_FailedShow:" + message);
      LoadRewardAD();
      break;
    case AdKind::Banner:
      Log::Info("【BannerAD FailedShow: " + message);
      break;
  }
}

void AdsHandler::OnRewardEarned() {
  OnRVRewardUserEvent.Invoke();
  SDKBundle::TrackCustomEvent("ad_Total_Reward_Done");
}

void AdsHandler::OnAdClosed(AdKind kind) {
  switch (kind) {
    case AdKind::Inter:
      OnInterClosedEvent.Invoke();
      LoadInterAD();
      break;
    case AdKind::Reward:
      OnRVClosedEvent.Invoke();
      LoadRewardAD();
      break;
    case AdKind::Banner:
      bannerLoaded_ = false;
      OnBannerClosedEvent.Invoke();
      LoadBenner();
      break;
  }
}

}  // namespace game
