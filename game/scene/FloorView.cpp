/*
 * Runs one floor of a tower: its weapon, its product views, its UI line and the reveal when it
 * appears. SetData binds a floor and places it; ClearData returns the weapon and the records to
 * their pools and leaves an empty view that FactoryView can bind again. productDic leads from a
 * record to its view. Views in productUseList are updated while the floor may move, and those in
 * productWaitList wait for the next record. Product and earning messages arrive through
 * FactoryViewMgr, which looks up the floor by ID.
 */
#include "game/scene/FloorView.h"

#include <algorithm>

#include "game/core/Game.h"
#include "game/core/ObjectPool.h"
#include "game/core/ToolMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/economy/ProductInfo.h"
#include "game/scene/FxCtrl.h"
#include "game/scene/ContactEffects.h"
#include "game/scene/ShowFloorProxy.h"
#include "game/scene/Weapons.h"

namespace game {

namespace {

engine::Node* FindIn(engine::Node* root, std::string_view path) { return root ? root->Find(path) : nullptr; }

template <class T>
T& ComponentOn(engine::Node& node) {
  if (T* found = node.GetComponent<T>()) return *found;
  return *node.AddComponent<T>();
}

// The weapon's controller; a template that carries none gets the one of
// its kind.
WeaponMonoCtrl& WeaponCtrlOf(engine::Node& weapon, WeaponCdt kind) {
  // A controller found on the node is kept. Otherwise only Cut gets CutMonoCtrl; every other kind
  // gets BurstMonoCtrl.
  if (auto* found = weapon.GetComponent<WeaponMonoCtrl>()) return *found;
  if (kind == WeaponCdt::Cut) return *weapon.AddComponent<CutMonoCtrl>();
  return *weapon.AddComponent<BurstMonoCtrl>();
}

}  // namespace

FloorView::FloorView(engine::Node* instance, FactoryType animalType, const FactoryPosMap* dicFacPos)
    : AnimalType(animalType),
      Trans_(instance),
      floorUI(FindIn(instance, "Block/productLineUI")),
      DicFacPos(dicFacPos) {
  productsTR = engine::WeakNode(FindIn(instance, "Products"));
  if (engine::Node* device = FindIn(instance, "Device")) {
    for (const auto& child : device->Children()) listPipe.emplace_back(child.get());
  }
  if (engine::Node* anchors = FindIn(instance, "PosList")) {
    const auto& children = anchors->Children();
    for (int i = 0; i < kFloorPosCount && i < static_cast<int>(children.size()); ++i)
      DicPos[static_cast<FloorPosCdt>(i)] = children[static_cast<std::size_t>(i)].get();
  }
  transTop = engine::WeakNode(FindIn(instance, "Top floor"));
  transFlyPos = engine::WeakNode(FindIn(instance, "FlyPos"));
  if (engine::Node* block = FindIn(instance, "Block"))
    floorCollisionMonoCtrl.push_back(&ComponentOn<FloorCollisionMonoCtrl>(*block));
  if (engine::Node* back = FindIn(instance, "FloorBack")) {
    for (const auto& child : back->Children()) {
      // Only FloorBack children with CubeFloor in their name get a collision controller; the other
      // children are left as they are.
      if (child->Name().find("CubeFloor") != std::string::npos)
        floorCollisionMonoCtrl.push_back(&ComponentOn<FloorCollisionMonoCtrl>(*child));
    }
  }
  if (instance) {
    showFloorProxy = instance->GetComponent<ShowFloorProxy>();
    if (!showFloorProxy) showFloorProxy = instance->AddComponent<ShowFloorProxy>();
  }
}

FloorView::~FloorView() { StopRefresh(); }

void FloorView::SetData(::game::FloorInfo* floorInfo, float heigh) {
  FloorInfo = floorInfo;
  const int index = floorInfo->GetFloorIndex();
  engine::Node* root = Trans();
  for (std::size_t i = 0; i < listPipe.size(); ++i) {
    // The bottom floor, index 0, shows pipe 0; every higher floor shows pipe 1. Pipes beyond these
    // two stay hidden.
    if (engine::Node* pipe = listPipe[i].Get()) pipe->SetActive(index == 0 ? i == 0 : i == 1);
  }
  const std::string weaponName =
      std::string(EnumName(floorInfo->RefFloor->WeaponCdt)) + "_" + std::to_string(floorInfo->RefFloor->WeaponBh);
  if (engine::Node* weapon = ObjectPool::Instance().Get("Weapon", weaponName, root, false)) {
    weapon->SetLocalPosition(glm::vec3(0.0f));
    transWeapon = engine::WeakNode(weapon);
    weaponMonoCtrl = &WeaponCtrlOf(*weapon, floorInfo->RefFloor->WeaponCdt);
    weaponMonoCtrl->SetFloorView(this);
    weaponMonoCtrl->OnStart();
    // Kept hidden until the reveal calls back through Enable below.
    weapon->SetActive(false);
  }
  RefreshModel();
  floorUI.SetData(floorInfo);
  // Index 2 with a height of 4.25 stands 8.5 above kBaseHeight.
  const glm::vec3 place(0.0f, kBaseHeight + static_cast<float>(index) * heigh, kDepth);
  if (root) root->SetLocalPosition(place);
  StopRefresh();
  // Refresh waits a frame because it asks FactoryMgr for the current factory, and
  // FactoryViewMgr::NextFactor sets that only after the views are bound. Run at once, it would
  // compare this floor with the factory being left.
  refreshRoutine_ = Game::Current().Routines().Start(RefreshNextFrame(), "FloorView.Refresh");
  State = ItemState::InUse;
  if (showFloorProxy) {
    showFloorProxy->OnStart(place);
    showFloorProxy->Enable([this] { WeaponShow(true); });
  }
  if (root) root->SetActive(true);
  RefreshProductView();
}

engine::Routine FloorView::RefreshNextFrame() {
  co_await engine::NextFrame{};
  // The handle is dropped before Refresh, since this routine is about to end and StopRefresh must
  // not try to stop it later.
  refreshRoutine_ = {};
  if (FloorInfo) Refresh();
}

void FloorView::StopRefresh() {
  if (!refreshRoutine_) return;
  if (Game* game = Game::TryCurrent()) game->Routines().Stop(refreshRoutine_);
  refreshRoutine_ = {};
}

void FloorView::ClearData() {
  // The weapon goes back while transWeapon still refers to it; SetData takes another, as the next
  // floor may need a different kind.
  if (engine::Node* weapon = Weapon()) ObjectPool::Instance().Recycle(weapon, true);
  transWeapon = engine::WeakNode();
  weaponMonoCtrl = nullptr;
  if (FloorInfo) {
    // The records go back to the factory's pool with their views: a record
    // left in use with no floor to run it would never be free again.
    const std::vector<ProductInfo*> records = std::move(FloorInfo->productInfoList);
    // The list is emptied before the records are cleared, so the floor no longer holds any of them
    // by then.
    FloorInfo->productInfoList.clear();
    for (ProductInfo* record : records) record->ClearData();
  }
  floorUI.ClearData();
  productDic.clear();
  for (ProductView* view : productUseList) {
    view->ClearData();
    productWaitList.push_back(view);
  }
  productUseList.clear();
  // A null FloorInfo is what marks this view as free for FactoryView::CreateFloorView.
  FloorInfo = nullptr;
  State = ItemState::None;
  StopRefresh();
  if (showFloorProxy) showFloorProxy->Disable();
  if (engine::Node* root = Trans()) {
    root->SetLocalPosition(glm::vec3(0.0f));
    root->SetActive(false);
  }
}

void FloorView::Update() {
  // While canMove is false the whole floor stands still: products, weapon and collision
  // controllers alike.
  if (!FloorInfo || !FloorInfo->canMove) return;
  for (ProductView* view : productUseList) {
    if (view->State != ItemState::None) view->Update();
  }
  if (WeaponMonoCtrl* weapon = WeaponCtrl()) weapon->OnUpdate();
  for (FloorCollisionMonoCtrl* breaker : floorCollisionMonoCtrl) breaker->OnUpdate();
}

void FloorView::RefreshProductView() {
  if (!FloorInfo) return;
  for (ProductInfo* record : FloorInfo->productInfoList) {
    // Records that are idle or already shown are skipped, so calling this again only fills in what
    // is new.
    if (record->State == ItemState::None || productDic.contains(record)) continue;
    ProductView* view = nullptr;
    if (productWaitList.empty()) {
      engine::Node* holder = ObjectPool::Instance().Get("Product", "Pro", productsTR.Get(), false);
      productViews_.push_back(std::make_unique<ProductView>(holder, record->ProductType));
      view = productViews_.back().get();
    } else {
      // Taken from the front while finished views join at the back, so the one waiting longest is
      // used next.
      view = productWaitList.front();
      productWaitList.pop_front();
    }
    productUseList.push_back(view);
    productDic[record] = view;
    view->SetData(record, &DicPos, DicFacPos);
  }
}

void FloorView::ShowEarn(double gain) {
  if (!FloorInfo || !FloorInfo->canMove) return;
  engine::Node* flyPos = transFlyPos.Get();
  if (!flyPos) return;
  engine::Random& rand = Game::Current().Rand();
  glm::vec3 at = flyPos->Position();
  at.x += rand.Float(-ShowOffsetxz, ShowOffsetxz);
  at.y += rand.Float(-ShowOffsety, ShowOffsety);
  at.z += rand.Float(-ShowOffsetxz, ShowOffsetxz);
  engine::Node* text = ObjectPool::Instance().Get("Particle", "coinCount", flyPos, false);
  if (!text) return;
  text->SetPosition(at);
  auto* fx = text->GetComponent<FxTxtCtrl>();
  if (!fx) fx = text->AddComponent<FxTxtCtrl>();
  fx->SetText("+" + ToolMgr::ACNum(gain, false, 3));
  // The text is held weakly: it may be destroyed before kEarnSeconds are over, and then there is
  // nothing to recycle.
  engine::WeakNode held(text);
  fx->OnPlayToEnd(kEarnSeconds, [held] {
    if (engine::Node* node = held.Get()) ObjectPool::Instance().Recycle(node, true);
  });
}

void FloorView::ProductStart(ProductInfo* productInfo) {
  const auto found = productDic.find(productInfo);
  if (found != productDic.end()) found->second->Start();
}

void FloorView::ProductComplete(ProductInfo* productInfo) {
  const auto found = productDic.find(productInfo);
  if (found == productDic.end()) return;
  ProductView* view = found->second;
  view->Complete();
  if (std::find(productWaitList.begin(), productWaitList.end(), view) == productWaitList.end())
    productWaitList.push_back(view);
  std::erase(productUseList, view);
  productDic.erase(found);
}

ProductView* FloorView::GetProduct() {
  std::vector<ProductView*> falling;
  for (ProductView* view : productUseList) {
    if (view->State == ItemState::Physics) falling.push_back(view);
  }
  if (falling.empty()) return nullptr;
  // The upper bound is excluded: with three falling products the pick is 0, 1 or 2. An empty list
  // has already returned null.
  const int pick = Game::Current().Rand().Exclusive(0, static_cast<int>(falling.size()));
  return falling[static_cast<std::size_t>(pick)];
}

void FloorView::Refresh() {
  floorUI.Refresh();
  if (engine::Node* top = Top()) {
    const FactoryInfo* factory = FactoryMgr::Instance().GetCurrentFactory();
    // The top piece shows only on the floor that GetLastFloor(true) returns for the current
    // factory; a view with no floor hides it.
    top->SetActive(FloorInfo && factory && factory->GetLastFloor(true) == FloorInfo);
  }
}

void FloorView::RefreshModel() {
  // More turrets or blades on higher levels.
  if (WeaponMonoCtrl* weapon = WeaponCtrl(); weapon && FloorInfo) weapon->SetModelView(FloorInfo->Level());
}

void FloorView::WeaponShow(bool active) {
  // Called by the reveal and around a tower's slides; a floor without a weapon is left alone.
  if (engine::Node* weapon = Weapon()) weapon->SetActive(active);
}

bool FloorView::Revealing() const { return showFloorProxy && showFloorProxy->Revealing(); }

}  // namespace game
