#include "game/scene/CEOPanelProxy.h"

#include <algorithm>
#include <string>

#include "engine/res/Template.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/Util.h"
#include "game/features/CEOActions.h"
#include "game/features/CEOInfo.h"
#include "game/features/CEOInfoWindow.h"
#include "game/features/CEOMgr.h"
#include "game/features/CEOWindow.h"
#include "game/ui/WindowMgr.h"

namespace game {

CEOBtnView::CEOBtnView(engine::Node* item, std::int32_t index)
    : index_(index), item_(item), imgIcon_(Util::GetChildControl<engine::ui::Image>(item, "imgIcon")) {}

void CEOBtnView::Refresh() {
  const CEOInfo* info = CEOMgr::Instance().GetInfo(index_);
  if (!info || !imgIcon_ || imgIcon_->Sprite() == info->GetCEOIcon()) return;
  Util::SetSprite(imgIcon_, info->GetCEOIcon(), "UI", false);
}

CEOPanelProxy::CEOPanelProxy(engine::Node* item) : item_(item), btnCEO_(FindChild(item, "btnCEO")) {
  if (!item_) return;
  rectTr_ = engine::ui::RectTransform::Of(item_);
  gridLayout_ = item_->GetComponent<engine::ui::GridLayout>();
  buttonCopy_ = LocalAssetMgr::Instance().Load_UIPrefab(kButtonTemplate);
}

void CEOPanelProxy::SetData() {
  open_ = true;
  clicks_.Add(btnCEO_, [] { WindowMgr::Instance().OpenWindow<CEOWindow>(); });
  for (const CEOBtnView& view : viewList_) {
    const std::int32_t index = view.Index();
    clicks_.Add(view.ItemGO(), [index] { CEOInfoWindow::Open(index); });
  }
  subscriptions_.Add(SendType::CEOUpgrade, BroadcastCallBack::Of(this, &CEOPanelProxy::OnCEOUpgrade));
  Refresh();
}

void CEOPanelProxy::ClearData() {
  open_ = false;
  clicks_.Clear();
  subscriptions_.Clear();
}

void CEOPanelProxy::OnCEOUpgrade(const MsgArgs& /*args*/) { Refresh(); }

void CEOPanelProxy::Refresh() {
  // Levels only go up, so a hired CEO keeps its portrait; a new hire gets
  // one in its table place, which is after every CEO before it in the table.
  std::size_t at = 0;
  for (const CEOInfo* info : CEOActions::PanelCEOs()) {
    const std::int32_t index = info->refCEO->Index;
    if (at < viewList_.size() && viewList_[at].Index() == index) {
      ++at;
      continue;
    }
    AddButton(index);
    // Moved from the end into its table place, among the views and among
    // the panel's children (the grid lays them out in sibling order).
    std::rotate(viewList_.begin() + static_cast<std::ptrdiff_t>(at), viewList_.end() - 1, viewList_.end());
    if (engine::Node* node = viewList_[at].ItemGO()) {
      // After the panel's own button, which stays first.
      node->SetSiblingIndex(static_cast<int>(at) + (btnCEO_ ? 1 : 0));
    }
    ++at;
  }
  for (CEOBtnView& view : viewList_) view.Refresh();
  RefreshHeight();
}

void CEOPanelProxy::AddButton(std::int32_t index) {
  engine::Node* node = item_ && buttonCopy_ ? buttonCopy_->Instantiate(*item_) : nullptr;
  if (node) node->SetName(std::string(kNamePrefix) + std::to_string(index));
  viewList_.emplace_back(node, index);
  if (open_) clicks_.Add(node, [index] { CEOInfoWindow::Open(index); });
}

std::vector<std::int32_t> CEOPanelProxy::ShownCEOs() const {
  std::vector<std::int32_t> shown;
  for (const CEOBtnView& view : viewList_) shown.push_back(view.Index());
  return shown;
}

void CEOPanelProxy::RefreshHeight() {
  if (!rectTr_ || !gridLayout_) return;
  const float row = gridLayout_->CellSize().y + gridLayout_->Spacing().y;
  const float rows = static_cast<float>(viewList_.size() + (btnCEO_ ? 1 : 0));
  height_ = std::max(0.0f, row * rows - gridLayout_->Spacing().y);
  rectTr_->SetSize({rectTr_->Size().x, height_});
}

}  // namespace game
