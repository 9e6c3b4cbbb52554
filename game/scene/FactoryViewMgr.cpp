/*
 * Routes game messages to the tower on screen and carries out the switch from one factory to
 * another. InitMsg ties messages to small handlers; those that refresh the scene call
 * currentFactoryView or one of its floor views and do nothing while there is none. A switch goes
 * through NextFactor: it slides the old tower out, has CreateView fetch or build the next one, and
 * then updates FactoryMgr's ids. lastFactoryInfo remembers the factory last set up, so the
 * FactoryChange message sent afterwards builds nothing twice. inChange blocks another switch until
 * the incoming slide has ended.
 */
#include "game/scene/FactoryViewMgr.h"

#include "game/core/Game.h"
#include "game/core/Log.h"
#include "game/core/ObjectPool.h"
#include "game/core/SettingsMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/ProductInfo.h"
#include "game/scene/CameraViewMgr.h"
#include "game/scene/PaybackLabels.h"
#include "game/ui/WindowMgr.h"

namespace game {

void FactoryViewMgr::Init() {
  InitFactory();
  InitMsg();
  FactorySwitch::Instance().Install(&switcher_);
  PaybackLabels::Instance().Init();
}

// Stops listening and gives up the labels and the buttons, but keeps the factory views and
// lastFactoryInfo, so a later Init for the same factory goes on with the tower it has.
void FactoryViewMgr::Clear() {
  ClearMsg();
  if (auto* labels = Game::Current().Find<PaybackLabels>()) labels->Clear();
  // The model takes the buttons back.
  FactorySwitch& sw = FactorySwitch::Instance();
  // Only withdraws its own switcher; one installed since by other code stays in place.
  if (&sw.Current() == &switcher_) sw.Install(nullptr);
}

void FactoryViewMgr::Update() {
  if (currentFactoryView) {
    // An option changed (the amounts' notation): the tower's texts say so at
    // once rather than at the next coin.
    if (const std::uint64_t revision = SettingsMgr::Instance().Revision(); revision != settingsRevision_) {
      // Starting from a stored 0, a revision of 3 rewrites the texts once and is stored; on the
      // next frame the two match and nothing is written.
      settingsRevision_ = revision;
      currentFactoryView->RefreshUI();
      currentFactoryView->RefreshIncomeTexts();
      currentFactoryView->FactoryCollectUI().RefreshCoin();
    }
    currentFactoryView->Update();
  }
  // The advisor's lines after the views, which may have just changed.
  PaybackLabels::Instance().Update(Game::Current().Clock().DeltaTime());
}

void FactoryViewMgr::InitMsg() {
  subscriptions_.Clear();
  auto add = [this](SendType type, void (FactoryViewMgr::*handler)(const MsgArgs&)) {
    subscriptions_.Add(type, BroadcastCallBack::Of(this, handler));
  };
  add(SendType::HidePortal, &FactoryViewMgr::OnHidePortal);
  add(SendType::PreFactory, &FactoryViewMgr::OnPreFactory);
  add(SendType::ShowPortal, &FactoryViewMgr::OnShowPortal);
  add(SendType::GoldChange, &FactoryViewMgr::OnGoldChange);
  add(SendType::WorldChange, &FactoryViewMgr::OnWorldChange);
  add(SendType::FloorUnlock, &FactoryViewMgr::OnFloorUnlock);
  add(SendType::NextFactory, &FactoryViewMgr::OnNextFactory);
  add(SendType::ShowNewFloor, &FactoryViewMgr::OnShowNewFloor);
  add(SendType::FloorUpgrade, &FactoryViewMgr::OnFloorUpgrade);
  add(SendType::UnlockAllView, &FactoryViewMgr::OnUnlockAllView);
  add(SendType::DiamondChange, &FactoryViewMgr::OnDiamondChange);
  add(SendType::FloorEarnCoin, &FactoryViewMgr::OnFloorEarnCoin);
  add(SendType::FactoryChange, &FactoryViewMgr::OnFactoryChange);
  add(SendType::SpeedBoostOpen, &FactoryViewMgr::OnSpeedBoostOpen);
  add(SendType::RefreshFloorView, &FactoryViewMgr::OnRefreshFloorView);
  add(SendType::FactoryCoinChange, &FactoryViewMgr::OnFactoryCoinChange);
  add(SendType::ProductInfoChange, &FactoryViewMgr::OnProductInfoChange);
  add(SendType::UnlockFloorSuccess, &FactoryViewMgr::OnUnlockFloorSuccess);
  add(SendType::ProductMoveComplete, &FactoryViewMgr::OnProductMoveComplete);
  add(SendType::ProductMoveStart, &FactoryViewMgr::OnProductMoveStart);
  add(SendType::FloorPrestigeUpgrade, &FactoryViewMgr::OnFloorPrestigeUpgrade);
  add(SendType::CheckUnlockTimeChange, &FactoryViewMgr::OnCheckUnlockTimeChange);
  add(SendType::RefreshAllFloorGain, &FactoryViewMgr::OnRefreshAllFloorGain);
  // A new boost multiplier changes every income text as much as a boost's
  // start or end does.
  add(SendType::TotalBoostMulChange, &FactoryViewMgr::OnTotalBoostMulChange);
}

// Runs at start-up, after FactoryChange and after WorldChange. CreateView returns null for the
// factory set up last, and currentFactoryView then has to stay as it is, hence the test.
void FactoryViewMgr::InitFactory() {
  FactoryMgr& model = FactoryMgr::Instance();
  FactoryInfo* factory = model.GetFacotryInfoFromID(model.CurFactoryID());
  if (!factory) return;
  if (FactoryView* view = CreateView(factory, model.CurFactoryID(), false, false, nullptr))
    currentFactoryView = view;
}

// Null here means that the factory is the one set up last, not that something failed. Callers must
// pass a factory that is not null, and have to make the returned view current themselves.
FactoryView* FactoryViewMgr::CreateView(FactoryInfo* factoryInfo, std::int32_t factoryID, bool isShowAnim,
                                        bool isRight, std::function<void()> action) {
  // The FactoryChange that follows every switch names the factory just set
  // up: nothing to build again.
  if (factoryInfo == lastFactoryInfo) return nullptr;
  lastFactoryInfo = factoryInfo;
  const RefMap* map = FactoryMgr::Instance().GetMapFromID(factoryID);
  auto found = factoryViewDic.find(factoryInfo->FactoryID);
  if (found == factoryViewDic.end()) {
    // A factory without a map entry is built from kDefaultMap. The template is only chosen on the
    // first showing; later ones reuse the view stored under the factory's ID.
    const std::string name = map ? map->MapName : std::string(kDefaultMap);
    engine::Node* instance = ObjectPool::Instance().Get("Factory", name, nullptr, false);
    found = factoryViewDic.emplace(factoryInfo->FactoryID, std::make_unique<FactoryView>(instance)).first;
  }
  FactoryView* view = found->second.get();
  // The change is over once the incoming slide stops, arrived or not: a
  // slide stopped on the way (the world changed under it) must not leave
  // previous and next dead.
  std::function<void()> slideEnded;
  if (isShowAnim) slideEnded = [this] { inChange = false; };
  view->SetData(factoryInfo, isShowAnim, isRight, std::move(action), std::move(slideEnded));
  return view;
}

// Switches to the next factory, or to the previous one when isNext is false. The buttons do double
// duty: while the portal is shown, either of them only leads back to the factory.
void FactoryViewMgr::NextFactor(bool isNext) {
  if (inChange) return;
  FactoryMgr& model = FactoryMgr::Instance();
  if (model.InPortal) {
    HidePortal();
    return;
  }
  FactoryInfo* target = model.GetFacotryInfoFromID(model.GetNextFactoryID(isNext));
  if (!target || target->FactoryID == 0) return;
  // Raised before either slide starts. CreateView hands the incoming slide a callback that lowers
  // it again.
  inChange = true;
  // Both towers get the same isNext, so they move in one direction. The outgoing view clears
  // itself when its slide arrives, about 0.25 s later.
  if (currentFactoryView) currentFactoryView->HideFactoryView(true, isNext);
  FactoryView* view = CreateView(target, target->FactoryID, true, isNext, nullptr);
  // No view means no incoming slide, and so no callback to lower the flag; it has to be done here.
  if (!view) {
    inChange = false;
    return;
  }
  currentFactoryView = view;
  // The new view is already current when the model's ids change, so messages that follow from this
  // reach the new tower.
  model.SetNextWorldID(isNext);
  model.SetCurFactoryID(target->FactoryID);
}

FloorView* FactoryViewMgr::CurrentFloorView(std::int32_t floorID) const {
  return currentFactoryView ? currentFactoryView->GetFloorViewWithID(floorID) : nullptr;
}

void FactoryViewMgr::MoveStart(std::int32_t FloorID, const std::string&, ProductInfo* productInfo) {
  if (!currentFactoryView) {
    Log::Error("current Factory View is null!");
    return;
  }
  if (FloorView* floor = CurrentFloorView(FloorID)) floor->ProductStart(productInfo);
}

void FactoryViewMgr::MoveComplete(std::int32_t FloorID, const std::string&, ProductInfo* productInfo) {
  if (!currentFactoryView) {
    Log::Error("current Factory View is null!");
    return;
  }
  if (FloorView* floor = CurrentFloorView(FloorID)) floor->ProductComplete(productInfo);
}

void FactoryViewMgr::RefreshUI() {
  if (currentFactoryView) currentFactoryView->RefreshUI();
}

void FactoryViewMgr::RefreshModel() {
  if (currentFactoryView) currentFactoryView->RefreshModel();
}

void FactoryViewMgr::SetPortal(std::string_view nameKey) {
  if (!nameKey.empty() && !portalDic.contains(nameKey)) {
    engine::Node* portal = ObjectPool::Instance().Get("Portal", nameKey, nullptr, false);
    portalDic.emplace(std::string(nameKey), engine::WeakNode(portal));
  }
  // An empty name equals no key, so this loop then hides every portal. Going from Portal_1 to
  // Portal_2 switches the first off but keeps it for another visit.
  for (const auto& [key, node] : portalDic) {
    if (engine::Node* portal = node.Get()) portal->SetActive(key == nameKey);
  }
}

engine::Node* FactoryViewMgr::Portal(std::string_view nameKey) const {
  const auto found = portalDic.find(nameKey);
  return found == portalDic.end() ? nullptr : found->second.Get();
}

void FactoryViewMgr::ShowPortal() {
  FactoryMgr& model = FactoryMgr::Instance();
  model.InPortal = true;
  CameraViewMgr::Instance().ShowCamera(false);
  SetPortal("Portal_" + std::to_string(model.GetPortalID()));
  Send::SendMsg(SendType::FactoryChange);
  WindowMgr::Instance().OpenWindow(kNewWorldWindow);
}

void FactoryViewMgr::HidePortal() {
  FactoryMgr& model = FactoryMgr::Instance();
  if (!model.InPortal) return;
  // Dropped first, so a HidePortal message that comes in during the calls below ends at the test
  // above.
  model.InPortal = false;
  SetPortal({});
  CameraViewMgr::Instance().ShowCamera(true);
  Send::SendMsg(SendType::FactoryChange);
  WindowMgr::Instance().CloseWindow(kNewWorldWindow);
}

void FactoryViewMgr::OnHidePortal(const MsgArgs&) { HidePortal(); }
void FactoryViewMgr::OnPreFactory(const MsgArgs&) { NextFactor(false); }
void FactoryViewMgr::OnShowPortal(const MsgArgs&) { ShowPortal(); }
void FactoryViewMgr::OnGoldChange(const MsgArgs&) { RefreshUI(); }

void FactoryViewMgr::OnWorldChange(const MsgArgs&) {
  SetPortal({});
  // All views are cleared, not just the current one, which also ends a slide under way and through
  // its callback releases inChange.
  for (const auto& [id, view] : factoryViewDic) view->ClearData();
  InitFactory();
}

void FactoryViewMgr::OnFloorUnlock(const MsgArgs&) {
  if (currentFactoryView) currentFactoryView->CreateFloorView();
}

void FactoryViewMgr::OnNextFactory(const MsgArgs&) { NextFactor(true); }
void FactoryViewMgr::OnShowNewFloor(const MsgArgs&) {}

void FactoryViewMgr::OnFloorUpgrade(const MsgArgs&) {
  if (currentFactoryView) currentFactoryView->RefreshFloor();
}

void FactoryViewMgr::OnUnlockAllView(const MsgArgs&) {
  if (!currentFactoryView) return;
  // New floors need their views before RefreshFloor, which skips floors that have none.
  currentFactoryView->CreateFloorView();
  currentFactoryView->RefreshFloor();
}

void FactoryViewMgr::OnDiamondChange(const MsgArgs&) { RefreshUI(); }

void FactoryViewMgr::OnFloorEarnCoin(const MsgArgs& args) {
  // Argument 0 is the floor ID and argument 1 the amount; earnings of a floor without a view in
  // the shown tower display nothing.
  if (FloorView* floor = CurrentFloorView(ArgInt(args, 0))) floor->ShowEarn(ArgDouble(args, 1));
}

void FactoryViewMgr::OnFactoryChange(const MsgArgs&) { InitFactory(); }

void FactoryViewMgr::OnSpeedBoostOpen(const MsgArgs&) {
  if (!currentFactoryView) return;
  currentFactoryView->RefreshSpeed();
  currentFactoryView->RefreshIncomeTexts();
}

void FactoryViewMgr::OnRefreshFloorView(const MsgArgs&) {
  if (!currentFactoryView) return;
  currentFactoryView->RefreshUI();
  currentFactoryView->RefreshModel();
}

void FactoryViewMgr::OnFactoryCoinChange(const MsgArgs&) {
  if (currentFactoryView) currentFactoryView->FactoryCollectUI().RefreshCoin();
}

void FactoryViewMgr::OnProductInfoChange(const MsgArgs& args) {
  // RefreshProductView only adds views for records that have none yet, so a repeated message
  // changes nothing.
  if (FloorView* floor = CurrentFloorView(ArgInt(args, 0))) floor->RefreshProductView();
}

void FactoryViewMgr::OnUnlockFloorSuccess(const MsgArgs&) {}

void FactoryViewMgr::OnProductMoveComplete(const MsgArgs& args) {
  MoveComplete(ArgInt(args, 0), ArgString(args, 1), ArgObject<ProductInfo>(args, 2));
}

void FactoryViewMgr::OnProductMoveStart(const MsgArgs& args) {
  MoveStart(ArgInt(args, 0), ArgString(args, 1), ArgObject<ProductInfo>(args, 2));
}

void FactoryViewMgr::OnFloorPrestigeUpgrade(const MsgArgs&) {
  if (currentFactoryView) currentFactoryView->RefreshFloor();
}

void FactoryViewMgr::OnCheckUnlockTimeChange(const MsgArgs&) {
  if (currentFactoryView) currentFactoryView->FactoryUI().RefreshUnlock();
}

void FactoryViewMgr::OnRefreshAllFloorGain(const MsgArgs&) {
  // Covers the floors only; the collect panel's income is left alone, unlike in
  // OnTotalBoostMulChange.
  if (currentFactoryView) currentFactoryView->RefreshAllFloorIncome();
}

void FactoryViewMgr::OnTotalBoostMulChange(const MsgArgs&) {
  if (currentFactoryView) currentFactoryView->RefreshIncomeTexts();
}

}  // namespace game
