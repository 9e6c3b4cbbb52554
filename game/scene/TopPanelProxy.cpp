/*
 * Ties the top panel's buttons and left columns to the game's broadcasts for as long as the panel
 * is open. The constructor finds the nodes and binds the tips; OnOpen starts the three columns,
 * brings the button and multiplier text up to date and only then attaches clicks and
 * subscriptions. After that the handlers are thin: each one re-reads the managers or shows or
 * hides the whole item. OnClose takes down everything OnOpen set up, so the two belong in pairs.
 */
#include "game/scene/TopPanelProxy.h"

#include "game/economy/FactoryMgr.h"
#include "game/features/BoostMgr.h"
#include "game/features/ShopWindow.h"
#include "game/features/SpinWindow.h"
#include "game/features/TipPanelProxy.h"
#include "game/scene/CameraViewMgr.h"
#include "game/ui/WindowMgr.h"

namespace game {

TopPanelProxy::TopPanelProxy(engine::Node* item)
    : btnSpin(FindChild(item, "btnSpin")),
      btnNewFloor(FindChild(item, "btnNewFloor")),
      btnMultiple(FindChild(item, "btnMultiple")),
      txtMultiple(FindText(item, "btnMultiple/txtMultiple")),
      item_(item),
      timePanelProxy_(FindChild(item, "LeftPanel/TimeProgress")),
      ceoPanelProxy_(FindChild(item, "LeftPanel/CEO")) {
  TipPanelProxy::Instance().Bind(FindChild(item, "LeftPanel/Tip"));
}

void TopPanelProxy::OnOpen() {
  // The tip column's model lives with the tips; it listens while this
  // panel is open.
  TipPanelProxy::Instance().SetData();
  timePanelProxy_.SetData();
  ceoPanelProxy_.SetData();
  // Nothing was heard while the panel was closed, so both are read once here instead of waiting
  // for the next broadcast.
  RefreshNewFloorTip();
  RefreshBoost();
  clicks_.Add(btnSpin, [] { WindowMgr::Instance().OpenWindow<SpinWindow>(); });
  // The shop borrows the currency bar's close button as it opens.
  clicks_.Add(btnMultiple, [] { WindowMgr::Instance().OpenWindow<ShopWindow>(); });
  clicks_.Add(btnNewFloor, [] { Send::SendMsg(SendType::CameraToLastLockFloor); });
  subscriptions_.Add(SendType::GoldChange, BroadcastCallBack::Of(this, &TopPanelProxy::OnGoldChange));
  subscriptions_.Add(SendType::FloorUnlock, BroadcastCallBack::Of(this, &TopPanelProxy::OnFloorUnlock));
  subscriptions_.Add(SendType::FactoryChange, BroadcastCallBack::Of(this, &TopPanelProxy::FactorChange));
  subscriptions_.Add(SendType::ShowTopPanel, BroadcastCallBack::Of(this, &TopPanelProxy::OnShowTopPanel));
  subscriptions_.Add(SendType::HideTopPanel, BroadcastCallBack::Of(this, &TopPanelProxy::OnHideTopPanel));
  subscriptions_.Add(SendType::UnlockAllView, BroadcastCallBack::Of(this, &TopPanelProxy::OnUnlockAllView));
  subscriptions_.Add(SendType::CameraClosetChange, BroadcastCallBack::Of(this, &TopPanelProxy::OnCameraClosetChange));
  subscriptions_.Add(SendType::TotalBoostMulChange,
                     BroadcastCallBack::Of(this, &TopPanelProxy::OnTotalBoostMulChange));
}

void TopPanelProxy::OnClose() {
  TipPanelProxy::Instance().ClearData();
  timePanelProxy_.ClearData();
  ceoPanelProxy_.ClearData();
  clicks_.Clear();
  subscriptions_.Clear();
}

void TopPanelProxy::CheckBtn() {
  // The game:: is needed: inside the class the member CheckBtn hides the free function of the same
  // name, and the member takes no arguments.
  game::CheckBtn(btnSpin, FeaturesType::Spin);
  game::CheckBtn(btnMultiple, FeaturesType::Shop);
}

void TopPanelProxy::RefreshNewFloorTip() {
  const FactoryMgr& factories = FactoryMgr::Instance();
  // The whole condition is read afresh on each call, so the gold, floor, factory and camera
  // broadcasts can arrive in any order and none has to carry the result.
  SetShown(btnNewFloor,
           factories.IsLastFloorCanUnlock() && CameraViewMgr::Instance().IsClosest && !factories.InPortal);
}

void TopPanelProxy::RefreshBoost() { SetText(txtMultiple, BoostMgr::Instance().GetBoostMulDes()); }

void TopPanelProxy::OnGoldChange(const MsgArgs&) { RefreshNewFloorTip(); }
void TopPanelProxy::OnFloorUnlock(const MsgArgs&) { RefreshNewFloorTip(); }
void TopPanelProxy::FactorChange(const MsgArgs&) { RefreshNewFloorTip(); }
void TopPanelProxy::OnCameraClosetChange(const MsgArgs&) { RefreshNewFloorTip(); }
void TopPanelProxy::OnShowTopPanel(const MsgArgs&) { SetShown(item_, true); }
void TopPanelProxy::OnUnlockAllView(const MsgArgs&) { SetShown(item_, true); }
// Hides the node only; the subscriptions stay, so the new-floor button and the multiplier are kept
// current for the next time the panel is shown.
void TopPanelProxy::OnHideTopPanel(const MsgArgs&) { SetShown(item_, false); }
void TopPanelProxy::OnTotalBoostMulChange(const MsgArgs&) { RefreshBoost(); }

}  // namespace game
