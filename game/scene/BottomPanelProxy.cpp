/*
 * Looks up the bar's buttons and texts once, then keeps them current from the game's managers
 * while the bar is open. OnOpen draws everything, wires the buttons and subscribes to messages;
 * OnClose undoes the wiring, and the two are meant to be called in pairs. Most handlers redraw at
 * once just the part their message concerns. The coin text is the exception: its frequent message
 * only marks coin_, which runs RefreshFactoryCoin later.
 */
#include "game/scene/BottomPanelProxy.h"

#include <string>

#include "engine/scene/Effects.h"
#include "engine/ui/Text.h"
#include "game/core/ToolMgr.h"
#include "game/economy/EconomyActions.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/features/AchievementActions.h"
#include "game/features/MissionMgr.h"
#include "game/features/AchievementWindow.h"
#include "game/features/MissionWindow.h"
#include "game/features/ShopWindow.h"
#include "game/features/UpgradeWindow.h"
#include "game/ui/WindowMgr.h"

namespace game {

// Members are initialised in the order the class declares them, not the order written here.
// changeFactoryBtn must stay declared before btnNext, btnPre and btnNextPortal, which are searched
// for beneath it. The strings are node paths and have to match the layout letter by letter,
// "btnMisson" included.
BottomPanelProxy::BottomPanelProxy(engine::Node* item)
    : btnShop(FindChild(item, "btnShop")),
      btnMission(FindChild(item, "btnMisson")),
      btnCollect(FindChild(item, "btnCollect")),
      btnUpgrade(FindChild(item, "btnUpgrade")),
      btnAchievement(FindChild(item, "btnAchievement")),
      changeFactoryBtn(FindChild(item, "changeFactoryBtn")),
      btnNext(FindChild(changeFactoryBtn, "btnNext")),
      btnPre(FindChild(changeFactoryBtn, "btnPre")),
      btnNextPortal(FindChild(changeFactoryBtn, "btnNextPortal")),
      txtCoin(FindText(item, "btnCollect/txtGold")),
      missionTipTR(FindChild(item, "btnMisson/tip")),
      txtMissionTip(FindText(item, "btnMisson/tip/Text")),
      achTipTR(FindChild(item, "btnAchievement/tip")),
      txtAchTip(FindText(item, "btnAchievement/tip/Text")),
      item_(item) {
  // psCoin stays null when the node or its effect is not there, so it is checked before use.
  if (engine::Node* fx = FindChild(item, "btnCollect/FX_box_ui")) psCoin = fx->GetComponent<engine::ParticleEffect>();
}

// Nothing is heard while the bar is closed, so the first Refresh catches up on whatever changed
// meanwhile.
void BottomPanelProxy::OnOpen() {
  Refresh();
  WindowMgr& windows = WindowMgr::Instance();
  // The switch actions send the scene's messages (ShowTopPanel before
  // PreFactory, ShowPortal before HideTopPanel) or switch the model alone.
  coin_.Arm();
  clicks_.Add(btnPre, [] { EconomyActions::OnPreClick(); });
  clicks_.Add(btnNext, [] { EconomyActions::OnNextClick(); });
  clicks_.Add(btnNextPortal, [] { EconomyActions::OnPortalClick(); });
  // Capturing `windows` by reference refers to the manager itself, not to the local name, so the
  // handler still works after OnOpen has returned.
  clicks_.Add(btnShop, [&windows] { windows.OpenWindow<ShopWindow>(); });
  clicks_.Add(btnMission, [&windows] { windows.OpenWindow<MissionWindow>(); });
  clicks_.Add(btnCollect, [this] { OnBtnCollectClick(); });
  clicks_.Add(btnUpgrade, [&windows] { windows.OpenWindow<UpgradeWindow>(); });
  clicks_.Add(btnAchievement, [&windows] { windows.OpenWindow<AchievementWindow>(); });
  subscriptions_.Add(SendType::WorldChange, BroadcastCallBack::Of(this, &BottomPanelProxy::OnWorldChange));
  subscriptions_.Add(SendType::MissionTip, BroadcastCallBack::Of(this, &BottomPanelProxy::OnMissionTip));
  subscriptions_.Add(SendType::FloorUnlock, BroadcastCallBack::Of(this, &BottomPanelProxy::OnFloorUnlock));
  subscriptions_.Add(SendType::FactoryChange, BroadcastCallBack::Of(this, &BottomPanelProxy::OnFactorChange));
  subscriptions_.Add(SendType::UnlockAllView, BroadcastCallBack::Of(this, &BottomPanelProxy::OnUnlockAllView));
  subscriptions_.Add(SendType::FactoryCoinChange,
                     BroadcastCallBack::Of(this, &BottomPanelProxy::OnFactoryCoinChange));
  subscriptions_.Add(SendType::AchievementCanComplete,
                     BroadcastCallBack::Of(this, &BottomPanelProxy::OnAchievementCanComplete));
  subscriptions_.Add(SendType::AchievementProfitChange,
                     BroadcastCallBack::Of(this, &BottomPanelProxy::OnAchievementProfitChange));
}

// The nodes and texts are kept, so the bar can be opened again. The subscriptions must go because
// their callbacks point to this object.
void BottomPanelProxy::OnClose() {
  coin_.Disarm();
  clicks_.Clear();
  subscriptions_.Clear();
}

// Inside the class the plain name CheckBtn means this method, so the helper of the same name needs
// the game:: prefix.
void BottomPanelProxy::CheckBtn() {
  game::CheckBtn(btnCollect, FeaturesType::Collect);
  game::CheckBtn(btnMission, FeaturesType::Mission);
  // The three switch buttons are children of this node, so this one check covers them all.
  game::CheckBtn(changeFactoryBtn, FeaturesType::NextFactory);
  game::CheckBtn(btnShop, FeaturesType::Shop);
  game::CheckBtn(btnUpgrade, FeaturesType::Upgrade);
  game::CheckBtn(btnAchievement, FeaturesType::Achievenment);
}

// Writes the coin text directly, without waiting for coin_. It leaves the feature checks to
// CheckBtn.
void BottomPanelProxy::Refresh() {
  RefreshMissionTip();
  RefreshFactoryCoin();
  RefreshWorldBtn();
  RefreshAchievement();
}

void BottomPanelProxy::RefreshMissionTip() {
  const std::int32_t n = MissionMgr::Instance().CompleteCount;
  // A count of 0 hides the badge, and the "0" written next is not seen; a count of 3 shows it with
  // "3".
  SetShown(missionTipTR, n > 0);
  SetText(txtMissionTip, std::to_string(n));
}

void BottomPanelProxy::RefreshFactoryCoin() {
  // No current factory: the text keeps what it said.
  if (const FactoryInfo* factory = FactoryMgr::Instance().GetCurrentFactory()) {
    SetText(txtCoin, ToolMgr::ACNum(factory->Coin(), false, 3));
  }
}

// Each button is decided by itself, so both directions and the portal can show together.
void BottomPanelProxy::RefreshWorldBtn() {
  const FactoryMgr& factories = FactoryMgr::Instance();
  SetShown(btnNext, factories.IsShowNextWorld());
  SetShown(btnPre, factories.IsShowPreWorld());
  SetShown(btnNextPortal, factories.IShowPortalworld());
}

void BottomPanelProxy::RefreshAchievement() {
  const std::int32_t n = AchievementActions::BadgeCount();
  SetShown(achTipTR, n > 0);
  SetText(txtAchTip, std::to_string(n));
}

// The result tells whether the collect action succeeded; it is true even when there is no effect
// to play.
bool BottomPanelProxy::OnBtnCollectClick() {
  if (!EconomyActions::OnCollectClick()) return false;
  if (psCoin) psCoin->Play();
  return true;
}

// Only the achievement badge is redrawn here; the switch buttons follow FactoryChange and
// FloorUnlock.
void BottomPanelProxy::OnWorldChange(const MsgArgs&) { RefreshAchievement(); }
void BottomPanelProxy::OnAchievementProfitChange(const MsgArgs&) { RefreshAchievement(); }
void BottomPanelProxy::OnAchievementCanComplete(const MsgArgs&) { RefreshAchievement(); }
void BottomPanelProxy::OnMissionTip(const MsgArgs&) { RefreshMissionTip(); }
// Every product of the factory on screen moves its coins: the text is
// written once, when the bar is next drawn or read.
void BottomPanelProxy::OnFactoryCoinChange(const MsgArgs&) { coin_.Mark(); }
void BottomPanelProxy::OnFloorUnlock(const MsgArgs&) { RefreshWorldBtn(); }

void BottomPanelProxy::OnUnlockAllView(const MsgArgs&) {
  CheckBtn();
  Refresh();
}

// The coin text is redrawn at once, as it still shows the previous factory's amount. ShowTopPanel
// is sent after the bar itself is up to date.
void BottomPanelProxy::OnFactorChange(const MsgArgs&) {
  RefreshFactoryCoin();
  RefreshWorldBtn();
  Send::SendMsg(SendType::ShowTopPanel);
}

}  // namespace game
