#include "game/features/CEOInfoWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Util.h"
#include "game/features/CEOActions.h"
#include "game/features/CEOInfo.h"
#include "game/features/CEOMgr.h"

namespace game {

bool CEOInfoWindow::Open(std::int32_t index) {
  if (!CEOMgr::Instance().GetInfo(index)) return false;
  WindowMgr& windows = WindowMgr::Instance();
  windows.GetWindow<CEOInfoWindow>().SetData(index);
  windows.OpenWindow<CEOInfoWindow>();
  return true;
}

void CEOInfoWindow::SetData(std::int32_t index) {
  index_ = index;
  Refresh();
}

void CEOInfoWindow::Refresh() {
  const CEOInfo* info = CEOMgr::Instance().GetInfo(index_);
  if (!info) return;
  title_ = info->GetName();
  desc_ = info->refCEO->Desc;
  skill_ = CEOActions::SkillText(*info);
  price_ = CEOActions::DetailPriceText(*info);
  icon_ = info->GetCEOIcon();
  showUpgrade_ = CEOActions::ShowUpgradeButton(*info);
  if (titleText_) titleText_->SetText(title_);
  if (descText_) descText_->SetText(desc_);
  if (skillText_) skillText_->SetText(skill_);
  if (priceText_) priceText_->SetText(price_);
  if (iconImage_ && iconImage_->Sprite() != icon_) Util::SetSprite(iconImage_, icon_, "UI", false);
  if (engine::Node* b = upgrade_.Get(); b && b->ActiveSelf() != showUpgrade_) b->SetActive(showUpgrade_);
}

bool CEOInfoWindow::OnUpgradeClick() { return HasOpen() && CEOActions::OnUpgradeClick(index_); }

void CEOInfoWindow::OnCloseClick() { WindowMgr::Instance().CloseWindow<CEOInfoWindow>(); }

void CEOInfoWindow::InitCtrl() {
  const engine::Node* root = Root();
  if (!root) return;
  titleText_ = Util::GetChildControl<engine::ui::Text>(root, txtTitle);
  descText_ = Util::GetChildControl<engine::ui::Text>(root, txtDesc);
  skillText_ = Util::GetChildControl<engine::ui::Text>(root, txtSkill);
  priceText_ = Util::GetChildControl<engine::ui::Text>(root, txtPrice);
  iconImage_ = Util::GetChildControl<engine::ui::Image>(root, imgIcon);
  upgrade_ = engine::WeakNode(root->Find(btnUpgrade));
  // The window and its buttons live as long as the game: wired once.
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnUpgrade)) {
    b->AddListener([this] { OnUpgradeClick(); });
  }
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnClose)) b->AddListener([this] { OnCloseClick(); });
}

void CEOInfoWindow::InitMsg() {
  subscriptions_.Add(SendType::CEOUpgrade, BroadcastCallBack::Of(this, &CEOInfoWindow::OnCEOUpgrade));
}

void CEOInfoWindow::OnCEOUpgrade(const MsgArgs& /*args*/) { Refresh(); }

}  // namespace game
