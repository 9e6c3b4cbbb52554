#include "game/scene/TopDataWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRoot.h"
#include "game/core/Game.h"
#include "game/core/ObjectPool.h"
#include "game/core/SettingsMgr.h"
#include "game/core/ToolMgr.h"
#include "game/core/Util.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyEnums.h"
#include "game/features/ShopWindow.h"
#include "game/scene/FxCoinProxy.h"

namespace game {

namespace {

// The burst's scale of the icon: as authored.
constexpr float kFlySize = 1.0f;

}  // namespace

void TopDataWindow::InitCtrl() {
  const engine::Node* root = Root();
  txtCurrency_ = Util::GetChildControl<engine::ui::Text>(root, "Root/up/BG/Coin/Text");
  txtDiamond_ = Util::GetChildControl<engine::ui::Text>(root, "Root/up/BG/Diamond/Text");
  imgCoin_ = Util::GetChildControl<engine::Node>(root, "Root/up/BG/Coin/imgIcon");
  imgDiamond_ = Util::GetChildControl<engine::Node>(root, "Root/up/BG/Diamond/imgIcon");
  btnAddMoney_ = Util::GetChildControl<engine::ui::Button>(root, "Root/up/BG/Coin/BtnAdd");
  btnAddDiamond_ = Util::GetChildControl<engine::ui::Button>(root, "Root/up/BG/Diamond/BtnAdd");
  btnClose_ = Util::GetChildControl<engine::ui::Button>(root, "Root/up/btnClose");
  // Lent only on request.
  HideClose();
}

void TopDataWindow::InitMsg() {
  subscriptions_.Add(SendType::GoldChange, BroadcastCallBack::Of(this, &TopDataWindow::GoldChange));
  subscriptions_.Add(SendType::DiamondChange, BroadcastCallBack::Of(this, &TopDataWindow::DiamondChange));
  subscriptions_.Add(SendType::ShowTopClose, BroadcastCallBack::Of(this, &TopDataWindow::ShowTopClose));
  subscriptions_.Add(SendType::ShowFlyCoin, BroadcastCallBack::Of(this, &TopDataWindow::ShowFlyCoin));
  auto nodeOf = [](engine::ui::Button* b) { return b ? b->GetNode() : nullptr; };
  clicks_.Add(nodeOf(btnAddMoney_), [this] { OnMoneyClick(); });
  clicks_.Add(nodeOf(btnAddDiamond_), [this] { OnDiamondClick(); });
  clicks_.Add(nodeOf(btnClose_), [this] { OnCloseClick(); });
  currency_.Arm();
}

void TopDataWindow::ClearMsg() {
  subscriptions_.Clear();
  clicks_.Clear();
  currency_.Disarm();
}

void TopDataWindow::Update(double /*dt*/) {
  // The lending screen may close by its own button, a group replacement or
  // a state switch, none of which passes through here.
  if (!btnClose_ || !btnClose_->GetNode()->ActiveSelf()) return;
  if (!WindowMgr::Instance().IsOpen(closeWindowName_)) HideClose();
}

void TopDataWindow::RefreshCurrency() {
  const CurrencyMgr& wallet = CurrencyMgr::Instance();
  if (txtCurrency_) txtCurrency_->SetText(ToolMgr::ACNum(wallet.Gold(), false, 3));
  if (txtDiamond_) txtDiamond_->SetText(ToolMgr::ACNum(wallet.Diamond(), false, 3));
}

// The wallet may change many times a frame (automatic collection, payouts):
// the bar writes its texts once, when it is next drawn or read.
void TopDataWindow::GoldChange(const MsgArgs& /*args*/) { currency_.Mark(); }

void TopDataWindow::DiamondChange(const MsgArgs& /*args*/) { currency_.Mark(); }

void TopDataWindow::OnMoneyClick() { WindowMgr::Instance().OpenWindow<ShopWindow>(); }

void TopDataWindow::OnDiamondClick() { WindowMgr::Instance().OpenWindow<ShopWindow>(); }

void TopDataWindow::ShowTopClose(const MsgArgs& args) {
  closeWindowName_ = ArgString(args, 0);
  if (btnClose_) btnClose_->GetNode()->SetActive(true);
}

void TopDataWindow::OnCloseClick() {
  if (closeWindowName_.empty()) return;
  WindowMgr::Instance().CloseWindow(closeWindowName_);
  HideClose();
}

void TopDataWindow::HideClose() {
  if (btnClose_) btnClose_->GetNode()->SetActive(false);
}

Vec3 TopDataWindow::IconPosition(engine::Node* icon) {
  if (!icon) return {};
  // Rectangles follow their parents when laid out; the bar may not have
  // been since the screen last changed size.
  if (engine::Node* root = Root()) engine::ui::LayOut(*root);
  const glm::vec3 p = icon->Position();
  return {p.x, p.y, p.z};
}

void TopDataWindow::ShowFlyCoin(const MsgArgs& args) {
  const auto kind = ArgEnum<CurrencyType>(args, 0);
  const Vec3 start = ArgVec3(args, 1);
  const std::int32_t count = ArgInt(args, 2);
  switch (kind) {
    case CurrencyType::Cash: ShowFlyEffect(start, IconPosition(imgCoin_), count, kCoinIcon); return;
    case CurrencyType::Diamond: ShowFlyEffect(start, IconPosition(imgDiamond_), count, kDiamondIcon); return;
  }
  ShowFlyEffect(start, Vec3{}, count, kCoinIcon);
}

void TopDataWindow::ShowFlyEffect(Vec3 start, Vec3 final, std::int32_t count, const std::string& iconStr) {
  // The icons only decorate (the payer has credited the amount already):
  // with reduced motion nothing flies.
  if (SettingsMgr::Instance().ReducedMotion()) return;
  engine::Node* parent = Game::Current().Ui().Layer(engine::ui::UILayer::System);
  if (!parent) return;
  ObjectPool& pool = ObjectPool::Instance();
  for (std::int32_t i = 0; i < count; ++i) {
    engine::Node* icon = pool.Get(kFlyPath, kFlyTemplate, parent, false);
    if (!icon) return;  // no template: the loader has logged it
    icon->SetParent(parent, true);
    auto* proxy = Util::AddMissingComponent<FxCoinProxy>(icon);
    proxy->SetData(iconStr);
    proxy->Spawn(start, final, FxCoinProxy::kBurstRadius, kFlySize);
  }
}

}  // namespace game
