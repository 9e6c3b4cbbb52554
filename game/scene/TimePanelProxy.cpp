/*
 * Shows a row for each running timer and keeps its countdown fresh. The two broadcast handlers
 * take a running flag as their first argument, and ShowRow hands it to the matching row, then
 * refits the column's height. Between broadcasts Update has the rows re-read their seconds from
 * the factory manager, so no time is counted down here. SetData starts the listening and shows the
 * column; ClearData undoes both but leaves the rows' IsShow as it was.
 */
#include "game/scene/TimePanelProxy.h"

#include <algorithm>

#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ToolMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/scene/PanelControls.h"

namespace game {

TimeProgressView::TimeProgressView(engine::Node* item, FlyRewardType type)
    : ItemGO(item), FLyType(type), imgIcon(FindChild(item, "Icon")), txtTime(FindText(item, "Text")) {
  SetShown(ItemGO, false);
}

void TimeProgressView::Show(bool show) {
  IsShow = show;
  // The text is written before the row appears, so it never comes up with the seconds of an
  // earlier run.
  Refresh();
  SetShown(ItemGO, show);
}

void TimeProgressView::Refresh() {
  const FactoryMgr& factories = FactoryMgr::Instance();
  std::int32_t seconds = 0;
  if (FLyType == FlyRewardType::Boost) seconds = factories.GetBoostTime();
  if (FLyType == FlyRewardType::AutoCollect) seconds = factories.GetCollectTime();
  SetText(txtTime, ToolMgr::GetTimeDesc(seconds, true));
}

TimePanelProxy::TimePanelProxy(engine::Node* item) : item_(item) {
  if (item_) {
    rectTr_ = engine::ui::RectTransform::Of(item_);
    gridLayout_ = item_->GetComponent<engine::ui::GridLayout>();
  }
  viewList.emplace_back(FindChild(item_, "AutoCollect"), FlyRewardType::AutoCollect);
  viewList.emplace_back(FindChild(item_, "Boost"), FlyRewardType::Boost);
  SetShown(item_, false);
}

void TimePanelProxy::SetData() {
  RefreshHeight();
  subscriptions_.Add(SendType::AutoCollectOpen, BroadcastCallBack::Of(this, &TimePanelProxy::AutoCollectOpen));
  subscriptions_.Add(SendType::SpeedBoostOpen, BroadcastCallBack::Of(this, &TimePanelProxy::SpeedBoostOpen));
  SetShown(item_, true);
}

void TimePanelProxy::ClearData() {
  subscriptions_.Clear();
  SetShown(item_, false);
}

TimeProgressView* TimePanelProxy::GetTimerView(FlyRewardType type) {
  auto it = std::find_if(viewList.begin(), viewList.end(),
                         [type](const TimeProgressView& v) { return v.FLyType == type; });
  // Points into viewList, so adding a row would invalidate it; here only the constructor adds
  // rows.
  return it != viewList.end() ? &*it : nullptr;
}

void TimePanelProxy::AutoCollectOpen(const MsgArgs& args) { ShowRow(FlyRewardType::AutoCollect, ArgBool(args, 0)); }

void TimePanelProxy::SpeedBoostOpen(const MsgArgs& args) { ShowRow(FlyRewardType::Boost, ArgBool(args, 0)); }

void TimePanelProxy::ShowRow(FlyRewardType type, bool running) {
  if (TimeProgressView* view = GetTimerView(type)) view->Show(running);
  RefreshHeight();
}

void TimePanelProxy::RefreshHeight() {
  const auto count = static_cast<std::int32_t>(
      std::count_if(viewList.begin(), viewList.end(), [](const TimeProgressView& v) { return v.IsShow; }));
  // activeCount starts at -1, so even a first count of 0 passes and sets the height to zero.
  if (count == activeCount) return;
  activeCount = count;
  if (!rectTr_ || !gridLayout_) return;
  // One spacing is counted per row: cells 40 high with a spacing of 10 give 50 for one row and 100
  // for two.
  const float row = gridLayout_->CellSize().y + gridLayout_->Spacing().y;
  rectTr_->SetSize({rectTr_->Size().x, row * static_cast<float>(count)});
}

void TimePanelProxy::Update(double dt) {
  if (!item_ || !item_->ActiveSelf()) return;
  curTime += static_cast<float>(dt);
  if (curTime < refreshTime) return;
  // The excess is dropped, not carried over: with frames of 0.4 seconds the texts refresh every
  // 1.2.
  curTime = 0.0f;
  for (TimeProgressView& view : viewList) view.Refresh();
}

}  // namespace game
