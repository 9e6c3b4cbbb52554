#include "game/features/UpgradeWindow.h"

#include <string>

#include "game/core/NetFormat.h"
#include "game/features/UpgradeActions.h"
#include "game/features/UpgradeInfo.h"
#include "game/features/UpgradeMgr.h"

namespace game {

void UpgradeView::SetData(UpgradeInfo* upgrade) {
  info = upgrade;
  if (!info) return;
  const RefUpgrade& row = *info->refUpgrade;
  if (boundIndex != row.Index) {
    boundIndex = row.Index;
    name = row.Name;
    icon = row.Icon;
    desc = netfmt::Composite(row.Desc, {info->GetProfitStr(1)});
  }
  Refresh();
}

void UpgradeView::Refresh() {
  if (!info) return;
  const std::int32_t lv = info->Lv();
  levelText = netfmt::Composite("LV {0}", {std::to_string(lv)});
  fill = info->GetLvProgress();
  fillText = lv == 0 ? std::string() : info->GetProfitStr(0);
  maxShown = fill >= 1.0f;
  buyShown = !maxShown;
  buyText = UpgradeActions::CostText(*info);
  canUpgrade = info->CanUpgrade();
  buyInactive = !canUpgrade;
  lockShown = !info->IsUnLock();
  if (info->refUpgrade->UpgradeType == UpgradeType::Common) {
    const std::int32_t count = info->CanFreeUpgradeCount();
    adShown = count > 0;
    adText = netfmt::Composite("level+{0}", {std::to_string(count)});
  } else {
    adShown = false;
  }
}

bool UpgradeView::OnBuyClick() {
  if (!info || !buyShown || !canUpgrade) return false;
  return UpgradeActions::Buy(*info);
}

bool UpgradeView::OnADClick() {
  if (!info || !adShown) return false;
  return UpgradeActions::FreeUpgrade(*info);
}

void UpgradeWindow::OnOpen() {
  Fill(UpgradeType::Common);
  Fill(UpgradeType::Epic);
}

void UpgradeWindow::Fill(UpgradeType type) {
  const std::vector<UpgradeInfo*> list = UpgradeMgr::Instance().GetTypeList(type);
  std::vector<UpgradeView>& rows = Rows(type);
  rows.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) rows[i].SetData(list[i]);
}

void UpgradeWindow::RefreshList(UpgradeType type) {
  for (UpgradeView& row : Rows(type)) row.Refresh();
}

bool UpgradeWindow::OnTitleClick(UpgradeType type) {
  if (type == shownType_) return false;
  shownType_ = type;
  return true;
}

UpgradeView* UpgradeWindow::FindRow(std::int32_t index) {
  for (std::vector<UpgradeView>* rows : {&commonRows, &epicRows}) {
    for (UpgradeView& row : *rows) {
      if (row.info && row.boundIndex == index) return &row;
    }
  }
  return nullptr;
}

void UpgradeWindow::InitMsg() {
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of(this, &UpgradeWindow::OnGoldChange));
  Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack::Of(this, &UpgradeWindow::OnDiamondChange));
  Send::RegisterMsg(SendType::ResearchRefresh, BroadcastCallBack::Of(this, &UpgradeWindow::OnResearchRefresh));
}

void UpgradeWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of(this, &UpgradeWindow::OnGoldChange));
  Send::UnregisterMsg(SendType::DiamondChange, BroadcastCallBack::Of(this, &UpgradeWindow::OnDiamondChange));
  Send::UnregisterMsg(SendType::ResearchRefresh, BroadcastCallBack::Of(this, &UpgradeWindow::OnResearchRefresh));
}

void UpgradeWindow::OnGoldChange(const MsgArgs&) { RefreshList(UpgradeType::Common); }

void UpgradeWindow::OnDiamondChange(const MsgArgs&) { RefreshList(UpgradeType::Epic); }

void UpgradeWindow::OnResearchRefresh(const MsgArgs&) {
  RefreshList(UpgradeType::Common);
  RefreshList(UpgradeType::Epic);
}

}  // namespace game
