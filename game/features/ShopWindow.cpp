#include "game/features/ShopWindow.h"

#include <string>

#include "engine/res/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRoot.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/Log.h"
#include "game/core/NetFormat.h"
#include "game/core/ToolMgr.h"
#include "game/economy/EconomyEnums.h"
#include "game/economy/FactoryMgr.h"
#include "game/features/BoostMgr.h"
#include "game/features/ShopItemInfo.h"
#include "game/features/ShopMgr.h"
#include "game/core/Util.h"
#include "game/ui/MsgTipWindow.h"

namespace game {

namespace {

void SetShown(engine::Node* node, bool shown) {
  if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

void SetText(const engine::Node* parent, std::string_view path, const std::string& value) {
  if (auto* text = Util::GetChildControl<engine::ui::Text>(parent, path); text && text->Value() != value) {
    text->SetText(value);
  }
}

}  // namespace

void ShopWindow::InitCtrl() {
  const engine::Node* root = Root();
  if (!root) return;
  scroll_ = Util::GetChildControl<engine::ui::ScrollView>(root, scrollView);
  timeWarpCtrl_.title = engine::WeakNode(root->Find(timeWarpTitle));
  timeWarpCtrl_.rows = engine::WeakNode(root->Find(timeWarpGroup));
  boostCtrl_.title = engine::WeakNode(root->Find(boostTitle));
  boostCtrl_.rows = engine::WeakNode(root->Find(boostGroup));
  rowTemplate_ = LocalAssetMgr::Instance().Load_UIPrefab(kRowTemplate);
}

void ShopWindow::OnPreOpen() {
  scrollOffset = 0.0f;
  RefreshGroups();
  if (scroll_) scroll_->SetOffset(scrollOffset);
  Send::SendMsg(SendType::ShowTopClose, MakeArgs(std::string(kWindowName)));
}

void ShopWindow::InitMsg() {
  Send::RegisterMsg(SendType::UseItemChange, BroadcastCallBack::Of(this, &ShopWindow::OnItemChange));
  Send::RegisterMsg(SendType::UnLockItemSuccess, BroadcastCallBack::Of(this, &ShopWindow::OnItemChange));
}

void ShopWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::UseItemChange, BroadcastCallBack::Of(this, &ShopWindow::OnItemChange));
  Send::UnregisterMsg(SendType::UnLockItemSuccess, BroadcastCallBack::Of(this, &ShopWindow::OnItemChange));
}

void ShopWindow::OnItemChange(const MsgArgs&) { RefreshGroups(); }

void ShopWindow::RefreshGroups() {
  const ShopMgr& shop = ShopMgr::Instance();
  RefreshGroup(timeWarpRows, shop.GetTypeList(ItemType::TimeWarp), &ShopWindow::RefreshTimeWarpRow);
  RefreshGroup(boostRows, shop.GetTypeList(ItemType::Boost), &ShopWindow::RefreshBoostRow);
  if (!Root()) return;
  BindGroup(timeWarpRows, timeWarpCtrl_);
  BindGroup(boostRows, boostCtrl_);
  StackGroups();
}

void ShopWindow::BindGroup(std::vector<ShopRowView>& rows, const GroupCtrl& ctrl) {
  engine::Node* parent = ctrl.rows.Get();
  if (!parent || !rowTemplate_) return;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ShopRowView& row = rows[i];
    engine::Node* item = row.item.Get();
    if (!item && row.shown) {
      item = rowTemplate_->Instantiate(*parent);
      if (!item) return;
      row.item = engine::WeakNode(item);
      // Rows are kept for the whole run, and so is the window: wired once.
      if (auto* b = Util::GetChildControl<engine::ui::Button>(item, btnBuy)) {
        b->AddListener([this, group = &rows, i] { OnBuyClick(*group, i); });
      }
      if (auto* image = Util::GetChildControl<engine::ui::Image>(item, imgIcon)) {
        Util::SetSprite(image, ctrl.icon, "UI", false);
      }
    }
    SetShown(item, row.shown);
    if (!item || !row.shown) continue;
    SetText(item, txtTitle, row.title);
    SetText(item, txtSubTitle, row.subTitle);
    SetText(item, txtPrice, row.price);
  }
}

void ShopWindow::StackGroups() {
  float y = 0.0f;
  for (const GroupCtrl* ctrl : {&timeWarpCtrl_, &boostCtrl_}) {
    if (engine::Node* title = ctrl->title.Get()) {
      auto* rect = engine::ui::RectTransform::Of(title);
      rect->SetAnchoredPosition({rect->AnchoredPosition().x, -y});
      y += rect->Size().y;
    }
    engine::Node* rows = ctrl->rows.Get();
    auto* grid = rows ? rows->GetComponent<engine::ui::GridLayout>() : nullptr;
    if (!grid) continue;
    auto* rect = engine::ui::RectTransform::Of(rows);
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, -y});
    const glm::vec2 size = grid->PreferredSize();
    rect->SetSizeDelta({rect->SizeDelta().x, size.y});
    y += size.y + kGroupGap;
  }
}

Vec3 ShopWindow::RowPosition(const ShopRowView& row) const {
  engine::Node* item = row.item.Get();
  if (!item) return row.position;
  // Rows move with the scroll; lay out before reading the place.
  if (engine::Node* root = Root()) engine::ui::LayOut(*root);
  const glm::vec3 p = item->Position();
  return {p.x, p.y, p.z};
}

void ShopWindow::RefreshGroup(std::vector<ShopRowView>& rows, const std::vector<ShopItemInfo*>& infos,
                              void (*refresh)(ShopRowView&)) {
  if (rows.size() < infos.size()) rows.resize(infos.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ShopRowView& row = rows[i];
    row.shown = i < infos.size();
    if (!row.shown) continue;
    row.info = infos[i];
    refresh(row);
  }
}

std::string ShopWindow::TimeWarpTitle(const ShopItemInfo& info) {
  return ToolMgr::ACNum(FactoryMgr::Instance().FactorysPerSecondIncome * info.refShop->Value, false, 3);
}

void ShopWindow::RefreshTimeWarpRow(ShopRowView& row) {
  row.title = TimeWarpTitle(*row.info);
  row.subTitle = row.info->refShop->Desc;
  row.price = std::to_string(row.info->refShop->Param);
}

void ShopWindow::RefreshBoostRow(ShopRowView& row) {
  const BoostInfo* boost = BoostMgr::Instance().GetInfo(row.info->refShop->Value);
  if (!boost) {
    Log::Error("BoostInfo is null!");
    return;
  }
  row.title = row.info->refShop->Desc;
  row.subTitle = "x" + netfmt::General(boost->refBoost->Multiple);
  row.price = std::to_string(row.info->refShop->Param);
}

bool ShopWindow::OnBuyClick(std::vector<ShopRowView>& group, std::size_t row) {
  if (row >= group.size() || !group[row].shown || !group[row].info) return false;
  // The purchase rebuilds the rows (UnLockItemSuccess): keep what we need.
  ShopItemInfo& info = *group[row].info;
  const Vec3 position = RowPosition(group[row]);
  if (!info.CanUnLock()) {
    if (info.refShop->UnLockType == UnLockType::Diamond) MsgTipWindow::ShowTip("Not much diamonds");
    return false;
  }
  if (!info.UnLock()) return false;
  if (info.refShop->ItemType == ItemType::TimeWarp) {
    Send::SendMsg(SendType::ShowFlyCoin, MakeArgs(CurrencyType::Cash, position, kFlyCoinCount));
  }
  return true;
}

std::optional<ShopWindow::RowRef> ShopWindow::FindRow(std::int32_t itemId) {
  for (std::vector<ShopRowView>* group : {&timeWarpRows, &boostRows}) {
    for (std::size_t i = 0; i < group->size(); ++i) {
      const ShopRowView& row = (*group)[i];
      if (row.shown && row.info && row.info->refShop->ItemId == itemId) return RowRef{group, i};
    }
  }
  return std::nullopt;
}

}  // namespace game
