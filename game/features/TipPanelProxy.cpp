#include "game/features/TipPanelProxy.h"

#include <algorithm>

#include "engine/res/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/Util.h"
#include "game/economy/FactoryMgr.h"
#include "game/features/TipGiftInfo.h"
#include "game/features/TipInfo.h"
#include "game/features/TipWindows.h"
#include "game/ui/WindowMgr.h"

namespace game {

TipBtnView::TipBtnView(TipPanelProxy& panel, engine::Node* item) : panel_(&panel), item_(item) {
  if (!item) return;
  image_ = Util::GetChildControl<engine::ui::Image>(item, TipPanelProxy::kIcon);
  if (auto* b = Util::GetChildControl<engine::ui::Button>(item, TipPanelProxy::kButton)) {
    b->AddListener([this] { OnClick(); });
  }
  item->SetActive(false);
}

void TipBtnView::Show(TipInfo* shown) {
  tip = shown;
  isShow = true;
  factoryID = FactoryMgr::Instance().CurFactoryID();
  const std::string name = tip->GetIconStr(true, factoryID);
  if (icon != name) icon = name;
  panel_->MoveToEnd(*this);
  engine::Node* item = item_.Get();
  if (!item) return;
  // Setting a sprite reloads it: only when the kind of tip changed.
  if (image_ && image_->Sprite() != icon) Util::SetSprite(image_, icon, "UI", false);
  item->SetAsLastSibling();
  item->SetActive(true);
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
  if (engine::Node* item = item_.Get()) item->SetActive(false);
}

void TipPanelProxy::Bind(engine::Node* column) {
  column_ = engine::WeakNode(column);
  rectTr_ = nullptr;
  if (!column) return;
  rectTr_ = engine::ui::RectTransform::Of(column);
  if (const auto* grid = column->GetComponent<engine::ui::GridLayout>()) {
    cellHeight = grid->CellSize().y;
    spacing = grid->Spacing().y;
  }
  // The template's own bubble only serves as the pattern.
  if (engine::Node* pattern = column->Find("tip")) pattern->SetActive(false);
  if (auto from = LocalAssetMgr::Instance().Load_UI(kHostWindow)) {
    if (const engine::TemplateNode* node = from->FindNode(kTipTemplate)) {
      tipCopy_ = std::make_shared<const engine::Template>(node->name, *node);
    }
  }
  activeCount = -1;
}

engine::Node* TipPanelProxy::NewButton() {
  engine::Node* column = column_.Get();
  return column && tipCopy_ ? tipCopy_->Instantiate(*column) : nullptr;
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
    viewList.push_back(std::make_unique<TipBtnView>(*this, NewButton()));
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
  if (rectTr_ && column_.Get()) rectTr_->SetSize({rectTr_->Size().x, height});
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
