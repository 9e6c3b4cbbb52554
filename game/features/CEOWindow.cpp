#include "game/features/CEOWindow.h"

#include "engine/res/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/Util.h"
#include "game/features/CEOActions.h"
#include "game/features/CEOInfo.h"
#include "game/features/CEOMgr.h"

namespace game {

namespace {

void SetShown(engine::Node* node, bool shown) {
  if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text && text->Value() != value) text->SetText(value);
}

void SetIcon(engine::ui::Image* image, const std::string& sprite) {
  if (image && image->Sprite() != sprite) Util::SetSprite(image, sprite, "UI", false);
}

}  // namespace

CEOCardView::CEOCardView(engine::Node* item, std::int32_t index)
    : index_(index),
      item_(item),
      btnUpgrade_(item ? item->Find("btnUpgrade") : nullptr),
      imgLock_(item ? item->Find("imgLock") : nullptr),
      imgIcon_(Util::GetChildControl<engine::ui::Image>(item, "IconBg/imgIcon")),
      txtLv_(Util::GetChildControl<engine::ui::Text>(item, "txtLv")),
      txtName_(Util::GetChildControl<engine::ui::Text>(item, "txtName")),
      txtSkill_(Util::GetChildControl<engine::ui::Text>(item, "txtSkill")),
      txtPrice_(Util::GetChildControl<engine::ui::Text>(item, "btnUpgrade/txtPrice")) {}

void CEOCardView::Refresh() {
  const CEOInfo* info = CEOMgr::Instance().GetInfo(index_);
  if (!info || !item_.Get()) return;
  SetIcon(imgIcon_, info->GetCEOIcon());
  SetText(txtLv_, CEOActions::LevelText(*info));
  SetText(txtName_, info->GetName());
  SetText(txtSkill_, CEOActions::SkillText(*info));
  SetText(txtPrice_, CEOActions::PriceText(*info));
  SetShown(btnUpgrade_.Get(), CEOActions::ShowUpgradeButton(*info));
  SetShown(imgLock_.Get(), CEOActions::ShowLock(*info));
}

void CEOWindow::InitCtrl() {
  engine::Node* root = Root();
  if (!root) return;
  hire_ = engine::WeakNode(root->Find(hireBlock));
  hirePriceText_ = Util::GetChildControl<engine::ui::Text>(root, txtHirePrice);
  // The window and its buttons live as long as the game: wired once.
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnHire)) b->AddListener([this] { OnHireClick(); });
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnClose)) b->AddListener([this] { OnCloseClick(); });
  // The table's CEOs never change during a run: their cards are made here,
  // one copy of the card template each, in table order.
  engine::Node* parent = root->Find(content);
  const auto card = LocalAssetMgr::Instance().Load_UIPrefab(kCardTemplate);
  if (!parent || !card) return;
  for (const auto& info : CEOMgr::Instance().infoList) {
    const std::int32_t index = info->refCEO->Index;
    engine::Node* item = card->Instantiate(*parent);
    if (!item) continue;
    item->SetName(std::string(CEOCardView::kNamePrefix) + std::to_string(index));
    cards_.emplace_back(item, index);
    if (auto* b = Util::GetChildControl<engine::ui::Button>(item, "btnUpgrade")) {
      b->AddListener([this, index] { OnUpgradeClick(index); });
    }
  }
}

void CEOWindow::InitMsg() {
  subscriptions_.Add(SendType::CEOUpgrade, BroadcastCallBack::Of(this, &CEOWindow::OnCEOUpgrade));
}

void CEOWindow::OnCEOUpgrade(const MsgArgs& /*args*/) { Refresh(); }

void CEOWindow::Refresh() {
  for (CEOCardView& card : cards_) card.Refresh();
  SetShown(hire_.Get(), CEOActions::ShowHireBlock());
  SetText(hirePriceText_, CEOActions::HirePriceText());
}

bool CEOWindow::OnHireClick() { return HasOpen() && CEOActions::OnHireClick(); }

bool CEOWindow::OnUpgradeClick(std::int32_t index) { return HasOpen() && CEOActions::OnUpgradeClick(index); }

void CEOWindow::OnCloseClick() { WindowMgr::Instance().CloseWindow<CEOWindow>(); }

}  // namespace game
