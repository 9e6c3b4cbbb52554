#include "game/features/TipWindows.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRoot.h"
#include "game/core/Util.h"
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

// The shared controls.

void TipWindowCtrls::Find(const engine::Node* root) {
  title = Util::GetChildControl<engine::ui::Text>(root, txtTitle);
  desc = Util::GetChildControl<engine::ui::Text>(root, txtDesc);
  icon = Util::GetChildControl<engine::ui::Image>(root, imgIcon);
}

void TipWindowCtrls::Show(engine::ui::Text* text, const std::string& value) {
  if (text && !value.empty()) text->SetText(value);
}

void TipWindowCtrls::ShowIcon(engine::ui::Image* image, const std::string& sprite) {
  if (image && !sprite.empty() && image->Sprite() != sprite) Util::SetSprite(image, sprite, "UI", false);
}

void TipWindowCtrls::Wire(const engine::Node* root, std::string_view path, std::function<void()> onClick) {
  // The windows live as long as the game: their buttons are wired once.
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, path)) b->AddListener(std::move(onClick));
}

Vec3 TipWindowCtrls::Position(engine::Node* root, std::string_view path) {
  engine::Node* at = root ? root->Find(path) : nullptr;
  if (!at) return {};
  engine::ui::LayOut(*root);
  const glm::vec3 p = at->Position();
  return {p.x, p.y, p.z};
}

// News.

void TipNewsWindow::Refresh() {
  const auto* news = dynamic_cast<TipNewsInfo*>(tipInfo);
  if (!news) return;
  txtTitle = news->refTipNews->Title;
  txtDesc = news->refTipNews->Desc;
  ShowFields(txtDesc);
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
  ShowFields(txtDesc);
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

void TipGiftWindow::InitCtrl() {
  TipInfoWindow::InitCtrl();
  engine::Node* root = Root();
  if (!root) return;
  rewardText_ = Util::GetChildControl<engine::ui::Text>(root, kTxtReward);
  adRewardText_ = Util::GetChildControl<engine::ui::Text>(root, kTxtADReward);
  TipWindowCtrls::Show(Util::GetChildControl<engine::ui::Text>(root, kTxtADMul), txtADMul);
  TipWindowCtrls::Wire(root, kBtnAD, [this] { OnADClick(); });
  okButton_ = engine::WeakNode(root->Find(TipWindowCtrls::btnOK));
  if (engine::Node* ok = okButton_.Get()) ok->SetActive(okShown_);
}

void TipGiftWindow::ShowOK() {
  okShown_ = true;
  if (engine::Node* ok = okButton_.Get()) ok->SetActive(true);
}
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
  ToolMgr::DelayCallBack([] { Instance().ShowOK(); }, 2.0f);
}

void TipGiftWindow::Refresh() {
  const auto* gift = dynamic_cast<TipGiftInfo*>(tipInfo);
  if (!gift) return;
  txtTitle = "RANDOM GIFT";
  imgIcon = gift->GetIconStr(true, 0);
  txtDesc = gift->refTipGift->Desc;
  txtReward = ToolMgr::ACNum(reward);
  txtADReward = ToolMgr::ACNum(reward * adMul);
  ShowFields(txtDesc);
  TipWindowCtrls::Show(rewardText_, txtReward);
  TipWindowCtrls::Show(adRewardText_, txtADReward);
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
  if (engine::Node* root = Root()) adButtonPosition = TipWindowCtrls::Position(root, kBtnAD);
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

void GoldItemWindow::InitCtrl() {
  engine::Node* root = Root();
  if (!root) return;
  ctrls_.Find(root);
  countText_ = Util::GetChildControl<engine::ui::Text>(root, kTxtCount);
  TipWindowCtrls::Wire(root, kBtnSell, [this] { OnSellClick(); });
  TipWindowCtrls::Wire(root, TipWindowCtrls::btnClose, [this] { OnCloseClick(); });
}

void GoldItemWindow::OnPreOpen() {
  if (RefMap::cacheMap().Contains(factoryID)) {
    txtTitle = "TREASURE CHEST!";
    txtDesc = "Great, we got a treasure chest. You can get a lot of money by selling it!";
    if (tipInfo) imgIcon = tipInfo->GetIconStr(false, factoryID);
  }
  txtCount = ToolMgr::ACNum(reward);
  TipWindowCtrls::Show(ctrls_.title, txtTitle);
  TipWindowCtrls::Show(ctrls_.desc, txtDesc);
  TipWindowCtrls::ShowIcon(ctrls_.icon, imgIcon);
  TipWindowCtrls::Show(countText_, txtCount);
}

bool GoldItemWindow::OnCloseClick() {
  if (!HasOpen()) return false;
  WindowMgr::Instance().CloseWindow<GoldItemWindow>();
  return true;
}

void GoldItemWindow::OnPreClose() {
  if (!tipInfo) return;
  TipGiftInfo* tip = tipInfo;
  tipInfo = nullptr;
  tip->Recycle();
}

bool GoldItemWindow::OnSellClick() {
  if (!HasOpen()) return false;
  if (engine::Node* root = Root()) position = TipWindowCtrls::Position(root, kImgBG);
  Send::SendMsg(SendType::ShowFlyCoin, MakeArgs(CurrencyType::Cash, position, kFlyCoinCount));
  CurrencyMgr::Instance().AddCoin(reward);
  WindowMgr::Instance().CloseWindow<GoldItemWindow>();
  AdManager::Instance().ShowInterstitialAD();
  return true;
}

}  // namespace game
