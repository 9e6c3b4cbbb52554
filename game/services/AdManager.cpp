#include "game/services/AdManager.h"

#include <array>
#include <utility>

#include "engine/base/Routine.h"
#include "game/core/CoDelegator.h"
#include "game/core/Game.h"
#include "game/core/LocalSave.h"
#include "game/core/Log.h"
#include "game/core/NetFormat.h"
#include "game/services/AdsHandler.h"
#include "game/services/SDKBundle.h"
#include "game/services/WaitLogEvent.h"

namespace game {

struct AdManager::State {
  float curInterTime = 0.0f;
  bool isReadyInterTime = false;
  std::string AdName;
  std::function<void()> rewardDoneCallBack;
  std::function<void()> rewardFailedCallBack;
  WaitLogEvent interLogEvent;
  WaitLogEvent rewardLogEvent;
  int m_rewardAdCount = 0;
  int m_intertitialAdCount = 0;
  bool m_isRemoveAD = false;
  bool IsPlayingAD = false;
  bool inited = false;
};

namespace {

constexpr std::array<int, 5> kAdCountList = {1, 5, 10, 15, 20};

const char* BoolText(bool value) { return value ? "True" : "False"; }

void SendAdCount(std::string_view name, int count) {
  for (int milestone : kAdCountList) {
    if (count == milestone) {
      SDKBundle::SocialEvent(netfmt::Composite("ad_{0}_Count_{1}", {name, std::to_string(count)}));
      return;
    }
  }
}

// The state is reached through a weak pointer: a reward that arrives after
// the manager has gone pays nothing rather than touching freed memory.
template <class S>
engine::Routine DelayReward(std::weak_ptr<S> weak) {
  co_await engine::WaitSeconds{AdManager::kDelayRewardSeconds};
  const std::shared_ptr<S> s = weak.lock();
  if (!s) co_return;
  // Taken before the call, so the callback runs once even when it starts
  // another video from inside.
  std::function<void()> done = std::exchange(s->rewardDoneCallBack, {});
  s->isReadyInterTime = false;
  s->curInterTime = 0.0f;
  if (done) done();
}

}  // namespace

AdManager::AdManager() : state_(std::make_shared<State>()) {}
AdManager::~AdManager() = default;

void AdManager::Init() {
  State& s = *state_;
  if (s.inited) return;
  s.inited = true;
  s.m_rewardAdCount = LocalSave::GetInt(REWARD_AD_COUNT, 0);
  s.m_intertitialAdCount = LocalSave::GetInt(INTERSTITIAL_AD_COUNT, 0);
  s.m_isRemoveAD = LocalSave::GetInt(REMOVE_AD_KEY, -1) == 1;
  // Full at start-up: the first interstitial may come after the first frame.
  s.curInterTime = SDKBundle::GetInterIntervalTime();
  s.isReadyInterTime = false;
  GetNode()->SetPersistent(true);

  AdsHandler& handler = AdsHandler::Instance();
  const std::weak_ptr<State> weak = state_;
  handler.OnInterClosedEvent.Add([weak] {
    if (auto st = weak.lock()) {
      st->curInterTime = 0.0f;
      st->IsPlayingAD = false;
      st->isReadyInterTime = false;
    }
  });
  handler.OnInterFailedToShowEvent.Add([weak](const std::string&) {
    // No close follows a failed show, so the ad is over here.
    if (auto st = weak.lock()) st->IsPlayingAD = false;
  });
  handler.OnRVClosedEvent.Add([weak] {
    if (auto st = weak.lock()) st->IsPlayingAD = false;
  });
  handler.OnRVRewardUserEvent.Add([weak] {
    const auto st = weak.lock();
    if (!st) return;
    st->m_rewardAdCount += 1;
    LocalSave::SetInt(REWARD_AD_COUNT, st->m_rewardAdCount);
    SendAdCount("Reward", st->m_rewardAdCount);
    SDKBundle::TrackCustomEvent("ad_" + st->AdName + "_Reward_Done");
    st->AdName.clear();
    CoDelegator::Instance().Coroutine(DelayReward(weak), "AdManager.DelayReward");
  });
  handler.OnRVFailedToShowEvent.Add([weak](const std::string&) {
    const auto st = weak.lock();
    if (!st) return;
    SDKBundle::TrackCustomEvent("ad_" + st->AdName + "_Reward_FailedShow");
    st->AdName.clear();
    st->IsPlayingAD = false;
    // Only the failed callback: a reward reported after this pays nothing.
    st->rewardDoneCallBack = {};
    std::function<void()> failed = std::exchange(st->rewardFailedCallBack, {});
    if (failed) failed();
  });
  handler.Init();
}

bool AdManager::IsRewardADReady() const { return AdsHandler::Instance().IsRewardReady(); }

void AdManager::ShowRewardAD(std::string_view adName, std::function<void()> done, std::function<void()> failed) {
  State& s = *state_;
  const std::string name(adName);
  SDKBundle::TrackCustomEvent("ad_" + name + "_Reward_BtnClick");
  AdsHandler& handler = AdsHandler::Instance();
  if (handler.IsRewardReady()) {
    s.AdName = name;
    s.rewardDoneCallBack = std::move(done);
    s.rewardFailedCallBack = std::move(failed);
    SDKBundle::TrackCustomEvent("ad_" + name + "_Reward_Showed");
    handler.ShowRewardAD();
    s.IsPlayingAD = true;
    return;
  }
  if (s.rewardLogEvent.IsReadyLogEvent()) {
    s.rewardLogEvent.AddDelayTime();
    SDKBundle::TrackCustomEvent("ad_Total_Reward_Not_Load");
    SDKBundle::TrackCustomEvent("ad_" + name + "_Reward_Not_Load");
  }
}

void AdManager::ShowInterstitialAD() {
  State& s = *state_;
  if (s.m_isRemoveAD || !s.isReadyInterTime) {
    Log::Info(netfmt::Composite("【Skip Inter! IsRemoveAD_{0}:InterTime_{1}",
                                {BoolText(s.m_isRemoveAD), BoolText(s.isReadyInterTime)}));
    return;
  }
  AdsHandler& handler = AdsHandler::Instance();
  if (handler.IsInterReady()) {
    handler.ShowInterstitialAD();
    s.m_intertitialAdCount += 1;
    LocalSave::SetInt(INTERSTITIAL_AD_COUNT, s.m_intertitialAdCount);
    SendAdCount("Interstitial", s.m_intertitialAdCount);
    s.isReadyInterTime = false;
    s.curInterTime = 0.0f;
    s.IsPlayingAD = true;
    return;
  }
  if (s.interLogEvent.IsReadyLogEvent()) {
    s.interLogEvent.AddDelayTime();
    SDKBundle::TrackCustomEvent("ad_Total_Interstitial_Not_Load");
  }
}

void AdManager::ShowBannerAD() { AdsHandler::Instance().ShowBanner(); }
void AdManager::HideBannerAD() { AdsHandler::Instance().HideBanner(); }

void AdManager::RemoveAds() {
  state_->m_isRemoveAD = true;
  LocalSave::SetInt(REMOVE_AD_KEY, 1);
  Log::Info("【Remove Inter AD Success!");
}

void AdManager::LogAdCount(std::string_view name, int count) { SendAdCount(name, count); }

int AdManager::RewardAdCount() const { return state_->m_rewardAdCount; }
int AdManager::InterstitialAdCount() const { return state_->m_intertitialAdCount; }
bool AdManager::IsRemoveAD() const { return state_->m_isRemoveAD; }
bool AdManager::IsPlayingAD() const { return state_->IsPlayingAD; }
float AdManager::CurInterTime() const { return state_->curInterTime; }
bool AdManager::IsReadyInterTime() const { return state_->isReadyInterTime; }
const std::string& AdManager::AdName() const { return state_->AdName; }

void AdManager::Update() {
  State& s = *state_;
  const float dt = static_cast<float>(Game::Current().Clock().DeltaTime());
  s.interLogEvent.Update(dt);
  s.rewardLogEvent.Update(dt);
  if (s.m_isRemoveAD || s.isReadyInterTime) return;
  s.curInterTime += dt;
  if (s.curInterTime >= SDKBundle::GetInterIntervalTime()) {
    s.isReadyInterTime = true;
    s.curInterTime = 0.0f;
  }
}

}  // namespace game
