/*
 * Keeps one tower on screen in step with its factory: it binds a floor view to each unlocked
 * floor, slides the tower in and out, and hands refreshes on to the floors and the two panels.
 * Floor views move between floorViewDic, keyed by floor ID while bound, and floorViewList, the
 * spares, while floorViews_ owns them in both states. ClearData turns bound views into spares, and
 * CreateFloorView takes those up again before building new ones. Showing and hiding share moveTW,
 * so starting either slide first stops the one before it.
 */
#include "game/scene/FactoryView.h"

#include <algorithm>

#include "game/core/Game.h"
#include "game/core/ObjectPool.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"

namespace game {

namespace {

engine::Node* FindIn(engine::Node* root, std::string_view path) { return root ? root->Find(path) : nullptr; }

// Picks the floor template by factory type and height in the tower: for FirstFactory, index 4
// still gives Blue and index 5 gives Purple.
FloorModelCdt ModelFor(FactoryType type, int index) {
  const bool high = index >= 5;
  switch (type) {
    case FactoryType::FirstFactory:
      return high ? FloorModelCdt::Purple : FloorModelCdt::Blue;
    case FactoryType::SecondFactory:
      return high ? FloorModelCdt::Red : FloorModelCdt::Brown;
  }
  return FloorModelCdt::Blue;
}

}  // namespace

FactoryView::FactoryView(engine::Node* instance)
    : Trans_(instance),
      FloorParent_(FindIn(instance, "Floors")),
      factoryUI_(FindIn(instance, "FactoryUI")),
      collectUI_(FindIn(instance, "collectUI")) {
  // Anchors are matched by child order, so child 0 becomes position 0 whatever its name. Children
  // past kFactoryPosCount are ignored, and a short list leaves the later positions unwritten.
  if (engine::Node* anchors = FindIn(instance, "World/ListPos")) {
    const auto& children = anchors->Children();
    for (int i = 0; i < kFactoryPosCount && i < static_cast<int>(children.size()); ++i)
      DicPos[static_cast<FactoryPosCdt>(i)] = children[static_cast<std::size_t>(i)].get();
  }
  if (engine::Node* pile = FindIn(instance, "World/MoneyBundle")) moneyBundle_ = std::make_unique<::game::MoneyBundle>(pile);
  subscriptions_.Add(SendType::FactoryAddMoney, BroadcastCallBack::Of(this, &FactoryView::OnFactoryAddMoney));
  subscriptions_.Add(SendType::FactoryCoinCollect, BroadcastCallBack::Of(this, &FactoryView::OnFactoryCoinCollect));
}

// The slide's completion captures this view, so a slide still running has to be stopped here.
// TryCurrent covers a view that goes after the game has.
FactoryView::~FactoryView() {
  if (Game* game = Game::TryCurrent(); game && !moveTW.IsNull()) game->Tweens().Stop(moveTW);
}

// The order matters: the floors are bound before Show, whose WeaponShow(false) reaches only floors
// that have a view, and the root becomes active last, once Show has put it at its starting place.
void FactoryView::SetData(::game::FactoryInfo* factoryInfo, bool showAnim, bool isRight,
                          std::function<void()> action, std::function<void()> slideEnded) {
  FactoryInfo = factoryInfo;
  State = ItemState::InUse;
  CreateFloorView();
  factoryUI_.SetData(factoryInfo);
  collectUI_.SetData(factoryInfo);
  Show(showAnim, isRight, std::move(action), std::move(slideEnded));
  if (engine::Node* root = Trans()) root->SetActive(true);
}

void FactoryView::ClearData() {
  StopSlide();
  State = ItemState::None;
  factoryUI_.ClearData();
  collectUI_.ClearData();
  // The map is emptied into the spares before the floor views are cleared; the search keeps a view
  // from being listed twice, which would let two floors take it.
  for (const auto& [id, view] : floorViewDic) {
    if (std::find(floorViewList.begin(), floorViewList.end(), view) == floorViewList.end())
      floorViewList.push_back(view);
  }
  floorViewDic.clear();
  for (FloorView* view : floorViewList) view->ClearData();
  if (engine::Node* root = Trans()) root->SetActive(false);
}

bool FactoryView::Sliding() const { return !moveTW.IsNull() && Game::Current().Tweens().IsActive(moveTW); }

void FactoryView::StopSlide() {
  if (!moveTW.IsNull()) Game::Current().Tweens().Stop(moveTW);
  moveTW = {};
  EndSlide();
}

// Takes the callback out of the member before calling it, so it runs once and may itself start a
// slide with a new callback without that one being wiped.
void FactoryView::EndSlide() {
  std::function<void()> ended = std::move(slideEnded_);
  slideEnded_ = nullptr;
  if (ended) ended();
}

void FactoryView::Show(bool anim, bool right, std::function<void()> action, std::function<void()> slideEnded) {
  engine::Node* root = Trans();
  if (!anim) {
    StopSlide();
    if (root) root->SetLocalPosition(glm::vec3(0.0f));
    return;
  }
  WeaponShow(false);
  // Stopped before the new slideEnded is stored; the other way round, ending the old slide would
  // call the new slide's callback.
  StopSlide();
  if (!root) return;
  // With right set, the tower starts at x = 25 and moves to 0, while HideFactoryView with the same
  // flag moves the old one from 0 to -25, so both travel the same way.
  root->SetLocalPosition({right ? offsetPosX : -offsetPosX, 0.0f, 0.0f});
  slideEnded_ = std::move(slideEnded);
  engine::TweenDef def;
  def.onComplete = [this, action = std::move(action)] {
    moveTW = {};
    if (action) action();
    WeaponShow(true);
    EndSlide();
  };
  moveTW = Game::Current().Tweens().MoveLocal(root, glm::vec3(0.0f), time, std::move(def));
}

void FactoryView::HideFactoryView(bool anim, bool right) {
  engine::Node* root = Trans();
  if (!anim || !root) {
    ClearData();
    return;
  }
  WeaponShow(false);
  StopSlide();
  engine::TweenDef def;
  def.onComplete = [this] {
    moveTW = {};
    ClearData();
  };
  moveTW = Game::Current().Tweens().MoveLocal(root, {right ? -offsetPosX : offsetPosX, 0.0f, 0.0f}, time,
                                              std::move(def));
}

// Can be called again at any time: floors that already have a view are skipped, so only newly
// unlocked ones are added.
void FactoryView::CreateFloorView() {
  if (!FactoryInfo) return;
  for (const auto& [id, floor] : FactoryInfo->floorDic) {
    if (floor->State != FloorState::Unlock) continue;
    const std::int32_t floorID = floor->RefFloor->FloorID;
    if (floorViewDic.contains(floorID)) continue;
    FloorView* view = nullptr;
    // A copy to capture: clang 14 cannot capture a structured binding.
    const auto type = floor->FactoryType;
    const auto spare = std::find_if(floorViewList.begin(), floorViewList.end(), [&](const FloorView* v) {
      return v->FloorInfo == nullptr && v->AnimalType == type;
    });
    if (spare != floorViewList.end()) {
      view = *spare;
      floorViewList.erase(spare);
    } else {
      const FloorModelCdt model = ModelFor(floor->FactoryType, floor->GetFloorIndex());
      engine::Node* instance =
          ObjectPool::Instance().Get("Floor", "Floor_" + std::string(EnumName(model)), FloorParent(), false);
      // The floor view keeps the address of DicPos, so this object must stay where it is; deleting
      // the copy operations ensures that.
      floorViews_.push_back(std::make_unique<FloorView>(instance, floor->FactoryType, &DicPos));
      view = floorViews_.back().get();
    }
    floorViewDic[floorID] = view;
    view->SetData(floor.get(), kFloorHeight);
  }
}

void FactoryView::Update() {
  for (const auto& [id, view] : floorViewDic) {
    if (view->State == ItemState::InUse) view->Update();
  }
}

FloorView* FactoryView::GetFloorViewWithID(std::int32_t floorID) const {
  const auto found = floorViewDic.find(floorID);
  return found == floorViewDic.end() ? nullptr : found->second;
}

FloorView* FactoryView::GetFloorViewWithInfo(const FloorInfo* floorInfo) const {
  return floorInfo && floorInfo->RefFloor ? GetFloorViewWithID(floorInfo->RefFloor->FloorID) : nullptr;
}

void FactoryView::RefreshSpeed() {
  for (const auto& [id, view] : floorViewDic) view->RefreshAnimSpeed();
}

void FactoryView::RefreshFloor() {
  factoryUI_.RefreshUI();
  if (FactoryInfo) {
    for (const auto& [id, floor] : FactoryInfo->floorDic) {
      if (floor->State != FloorState::Unlock) continue;
      if (FloorView* view = GetFloorViewWithInfo(floor.get())) view->Refresh();
    }
  }
  collectUI_.RefreshIncome();
}

void FactoryView::RefreshUI() {
  factoryUI_.RefreshUI();
  for (const auto& [id, view] : floorViewDic) view->RefreshUI();
}

void FactoryView::RefreshModel() {
  for (const auto& [id, view] : floorViewDic) view->RefreshModel();
}

void FactoryView::RefreshAllFloorIncome() {
  if (!FactoryInfo) return;
  for (const auto& [id, floor] : FactoryInfo->floorDic) {
    if (floor->State != FloorState::Unlock) continue;
    if (FloorView* view = GetFloorViewWithInfo(floor.get())) view->RefreshIncome();
  }
}

void FactoryView::RefreshIncomeTexts() {
  RefreshAllFloorIncome();
  collectUI_.RefreshIncome();
}

// Works through the floors that are unlocked now; a floor without a view yet is passed over.
void FactoryView::WeaponShow(bool active) {
  if (!FactoryInfo) return;
  for (const auto& [id, floor] : FactoryInfo->floorDic) {
    if (floor->State != FloorState::Unlock) continue;
    if (FloorView* view = GetFloorViewWithInfo(floor.get())) view->WeaponShow(active);
  }
}

// Every factory view built so far hears these, shown or hidden, as the
// game has always had it: a hidden tower's pile takes the bills of the one on
// screen and is emptied by its collection.
void FactoryView::OnFactoryAddMoney(const MsgArgs&) {
  if (moneyBundle_) moneyBundle_->AddMoney();
}

void FactoryView::OnFactoryCoinCollect(const MsgArgs&) {
  if (moneyBundle_) moneyBundle_->ClearMoney();
}

}  // namespace game
