#include "game/features/TipWindows.h"

#include "game/core/Log.h"
#include "game/core/NetFormat.h"
#include "game/core/Send.h"
#include "game/core/ToolMgr.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyEnums.h"
#include "game/economy/FactoryMgr.h"
#include "game/features/ShopWindow.h"
#include "game/features/SpinWindow.h"
#include "game/features/TipGiftInfo.h"
#include "game/features/TipGuideInfo.h"
#include "game/features/TipNewsInfo.h"
#include "game/features/UpgradeWindow.h"
#include "game/services/AdManager.h"
#include "game/ui/MsgTipWindow.h"

namespace game {

// News.

void TipNewsWindow::Refresh() {
  const auto* news = dynamic_cast<TipNewsInfo*>(tipInfo);
  if (!news) return;
  txtTitle = news->refTipNews->Title;
  txtDesc = news->refTipNews->Desc;
}

// Guides.

void TipGuideWindow::SetData(TipInfo* tip) {
  auto* guide = dynamic_cast<TipGuideInfo*>(tip);
  if (!guide) {
    Log::Error("tipGuideInfo cant be null");
    return;
  }
  tipInfo = guide;
}

void TipGuideWindow::Refresh() {
  const auto* guide = dynamic_cast<TipGuideInfo*>(tipInfo);
  if (!guide) {
    Log::Error("TipGuideInfo is null!");
    return;
  }
  txtDesc = guide->refTipGuide->Desc;
  imgIcon = guide->GetIconStr(false, FactoryMgr::Instance().CurFactoryID());
}

bool TipGuideWindow::OnOKClick() {
  if (!HasOpen()) return false;
  const auto* guide = dynamic_cast<TipGuideInfo*>(tipInfo);
  WindowMgr& windows = WindowMgr::Instance();
  switch (guide ? guide->refTipGuide->TipGuideType : TipGuideType::Farm) {
    case TipGuideType::Spin: windows.OpenWindow<SpinWindow>(); break;
    case TipGuideType::Shop: windows.OpenWindow<ShopWindow>(); break;
    case TipGuideType::Research: windows.OpenWindow<UpgradeWindow>(); break;
    default: break;
  }
  return Close();
}

// Cash gift.

TipGiftWindow::TipGiftWindow() { txtADMul = "x" + netfmt::General(adMul); }

bool TipGiftWindow::OpenWindow(TipInfo* tip) {
  auto* gift = dynamic_cast<TipGiftInfo*>(tip);
  if (!gift) {
    Log::Error("tipGiftInfo cant be null");
    return false;
  }
  TipGiftWindow& window = Instance();
  window.tipInfo = gift;
  window.reward = gift->GetRewardCount();
  WindowMgr::Instance().OpenWindow<TipGiftWindow>();
  return true;
}

void TipGiftWindow::OnOpen() {
  ++opening_;
  TipInfoWindow::OnOpen();
  ToolMgr::DelayCallBack([] { Instance().okShown_ = true; }, 2.0f);
}

void TipGiftWindow::Refresh() {
  const auto* gift = dynamic_cast<TipGiftInfo*>(tipInfo);
  if (!gift) return;
  txtTitle = "RANDOM GIFT";
  imgIcon = gift->GetIconStr(true, 0);
  txtDesc = gift->refTipGift->Desc;
  txtReward = ToolMgr::ACNum(reward);
  txtADReward = ToolMgr::ACNum(reward * adMul);
}

bool TipGiftWindow::OnOKClick() {
  if (!HasOpen() || !okShown_) return false;
  CollectReward(1.0);
  return true;
}

bool TipGiftWindow::OnADClick() {
  if (!HasOpen()) return false;
  AdManager& ads = AdManager::Instance();
  if (!ads.IsRewardADReady()) {
    MsgTipWindow::ShowTip("Please wait, AD not ready");
    return false;
  }
  // The reward arrives a moment after the video. By then the gift may have
  // been taken with the plain button: one gift pays once.
  const std::uint64_t opening = opening_;
  ads.ShowRewardAD("TipGift", [opening] {
    TipGiftWindow& window = Instance();
    if (!window.HasOpen() || window.opening_ != opening) return;
    window.CollectReward(window.adMul);
  });
  return true;
}

void TipGiftWindow::CollectReward(double mul) {
  Send::SendMsg(SendType::ShowFlyCoin, MakeArgs(CurrencyType::Cash, adButtonPosition, kFlyCoinCount));
  CurrencyMgr::Instance().AddCoin(reward * mul);
  Close();
}

// Treasure chest.

bool GoldItemWindow::OpenWindow(TipInfo* tip, std::int32_t factoryID) {
  auto* gift = dynamic_cast<TipGiftInfo*>(tip);
  if (!gift) {
    Log::Error("tipGiftInfo cant be null");
    return false;
  }
  GoldItemWindow& window = Instance();
  window.tipInfo = gift;
  window.factoryID = factoryID;
  window.reward = gift->GetRewardCount();
  WindowMgr::Instance().OpenWindow<GoldItemWindow>();
  return true;
}

void GoldItemWindow::OnOpen() {
  if (RefMap::cacheMap().Contains(factoryID)) {
    txtTitle = "TREASURE CHEST!";
    txtDesc = "Great, we got a treasure chest. You can get a lot of money by selling it!";
    if (tipInfo) imgIcon = tipInfo->GetIconStr(false, factoryID);
  }
  txtCount = ToolMgr::ACNum(reward);
}

void GoldItemWindow::OnPreClose() {
  if (!tipInfo) return;
  TipGiftInfo* tip = tipInfo;
  tipInfo = nullptr;
  tip->Recycle();
}

bool GoldItemWindow::OnSellClick() {
  if (!HasOpen()) return false;
  Send::SendMsg(SendType::ShowFlyCoin, MakeArgs(CurrencyType::Cash, position, kFlyCoinCount));
  CurrencyMgr::Instance().AddCoin(reward);
  WindowMgr::Instance().CloseWindow<GoldItemWindow>();
  AdManager::Instance().ShowInterstitialAD();
  return true;
}

}  // namespace game
