#include "game/features/TipPanelProxy.h"

#include <algorithm>

#include "game/economy/FactoryMgr.h"
#include "game/features/TipGiftInfo.h"
#include "game/features/TipInfo.h"
#include "game/features/TipWindows.h"
#include "game/ui/WindowMgr.h"

namespace game {

void TipBtnView::Show(TipInfo* shown) {
  tip = shown;
  isShow = true;
  factoryID = FactoryMgr::Instance().CurFactoryID();
  const std::string name = tip->GetIconStr(true, factoryID);
  if (icon != name) icon = name;
  panel_->MoveToEnd(*this);
}

void TipBtnView::OnClick() {
  if (!isShow || !tip) return;
  WindowMgr& windows = WindowMgr::Instance();
  switch (tip->tipType) {
    case TipType::News:
      TipNewsWindow::Instance().SetData(tip);
      windows.OpenWindow<TipNewsWindow>();
      tip->Click();
      break;
    case TipType::Guide:
      TipGuideWindow::Instance().SetData(tip);
      windows.OpenWindow<TipGuideWindow>();
      tip->Click();
      break;
    case TipType::Gift:
      if (const auto* gift = dynamic_cast<TipGiftInfo*>(tip)) {
        if (gift->refTipGift->TipGiftType == TipGiftType::GoldProduct) {
          GoldItemWindow::OpenWindow(tip, factoryID);
        } else if (gift->refTipGift->TipGiftType == TipGiftType::Cash) {
          TipGiftWindow::OpenWindow(tip);
        } else {
          // The empty van opens no window, so no window closing hands it
          // back: it goes back now. Counted as out for good it would hold
          // the gifts at their limit and the news behind them.
          tip->Recycle();
        }
      }
      break;
  }
  tip = nullptr;
  isShow = false;
  panel_->RefreshHeight();
}

void TipPanelProxy::SetData() {
  RefreshHeight();
  Send::RegisterMsg(SendType::ShowTip, BroadcastCallBack::Of(this, &TipPanelProxy::OnShowTip));
}

void TipPanelProxy::ClearData() {
  Send::UnregisterMsg(SendType::ShowTip, BroadcastCallBack::Of(this, &TipPanelProxy::OnShowTip));
}

void TipPanelProxy::OnShowTip(const MsgArgs& args) {
  TipInfo* tip = ArgObject<TipInfo>(args, 0);
  TipBtnView* view = nullptr;
  for (auto it = viewList.rbegin(); it != viewList.rend(); ++it) {
    if (!(*it)->isShow) {
      view = it->get();
      break;
    }
  }
  if (!view) {
    viewList.push_back(std::make_unique<TipBtnView>(*this));
    view = viewList.back().get();
    order_.push_back(view);
  }
  view->Show(tip);
  RefreshHeight();
}

void TipPanelProxy::RefreshHeight() {
  const auto count = static_cast<std::int32_t>(ShownButtons().size());
  if (count == activeCount) return;
  activeCount = count;
  height = static_cast<float>(count) * (cellHeight + spacing);
}

std::vector<TipBtnView*> TipPanelProxy::ShownButtons() const {
  std::vector<TipBtnView*> shown;
  for (TipBtnView* view : order_) {
    if (view->isShow) shown.push_back(view);
  }
  return shown;
}

void TipPanelProxy::MoveToEnd(TipBtnView& view) {
  auto it = std::find(order_.begin(), order_.end(), &view);
  if (it != order_.end()) order_.erase(it);
  order_.push_back(&view);
}

}  // namespace game
