#include "game/features/ShopWindow.h"

#include <string>

#include "game/core/Log.h"
#include "game/core/NetFormat.h"
#include "game/core/ToolMgr.h"
#include "game/economy/EconomyEnums.h"
#include "game/economy/FactoryMgr.h"
#include "game/features/BoostMgr.h"
#include "game/features/ShopItemInfo.h"
#include "game/features/ShopMgr.h"
#include "game/ui/MsgTipWindow.h"

namespace game {

void ShopWindow::OnOpen() {
  scrollOffset = 0.0f;
  RefreshGroups();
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
  const Vec3 position = group[row].position;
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
