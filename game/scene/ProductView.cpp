#include "game/scene/ProductView.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/core/EMath.h"
#include "game/core/Game.h"
#include "game/core/ObjectPool.h"
#include "game/core/Send.h"
#include "game/core/ToolMgr.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/MiniProMgr.h"
#include "game/economy/ProductInfo.h"
#include "game/scene/ProductBody.h"
#include "game/scene/MainWindow.h"
#include "game/ui/WindowMgr.h"

namespace game {

namespace {

Vec3 ToVec3(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const Vec3& v) { return {v.x, v.y, v.z}; }

// A figure drawn at random; when none of it is free in the pool but some
// other figure is, one of those instead, drawn among them. The figures made
// stay as many as were ever on screen at once (not as many of each), and a
// tower seldom shows the same figure twice.
std::string FigureToShow() {
  const MiniProMgr& figures = MiniProMgr::Instance();
  std::string name = figures.GetRandomName();
  const ObjectPool& pool = ObjectPool::Instance();
  const auto isFree = [&pool](const std::string& n) {
    return pool.FreeCount(n + std::string(ObjectPool::kCloneSuffix)) > 0;
  };
  if (isFree(name)) return name;
  std::vector<const std::string*> free;
  for (const std::string& n : figures.miniName) {
    if (isFree(n)) free.push_back(&n);
  }
  if (free.empty()) return name;
  return *free[static_cast<std::size_t>(ToolMgr::Range(0, static_cast<int>(free.size())))];
}

}  // namespace

ProductView::ProductView(engine::Node* instance, ::game::ProductType productType)
    : ProductType(productType), Trans_(instance) {}

void ProductView::SetData(::game::ProductInfo* productInfo, const FloorPosMap* dicPos,
                          const FactoryPosMap* dicFacPos) {
  ProductInfo = productInfo;
  DicPos = dicPos;
  DicFacPos = dicFacPos;
  FloorInfo = productInfo->FloorInfo;
  State = ItemState::InUse;
  SID = productInfo->SID;
  engine::Node* holder = Trans();
  if (engine::Node* model =
          ObjectPool::Instance().Get("PixelJoint", FigureToShow(), holder, false)) {
    transPro = engine::WeakNode(model);
    auto* body = model->GetComponent<ProductMonoCtrl>();
    if (!body) body = model->AddComponent<ProductMonoCtrl>();
    body->OnStart();
    // A figure without its body node has nothing to fall or break.
    productMonoCtrl = body->TransProduct() ? body : nullptr;
  }
  Refresh();
  if (holder) holder->SetActive(true);
}

void ProductView::Refresh() {
  // Every kind of product falls and breaks: eggs, milk and wool alike.
  if (!ProductInfo) return;
  if (engine::Node* holder = Trans()) {
    holder->SetLocalPosition(glm::vec3(0.0f));
    holder->SetLocalEulerAngles(glm::vec3(0.0f));
  }
  if (engine::Node* model = Model()) {
    model->SetLocalPosition(glm::vec3(0.0f));
    model->SetLocalEulerAngles(glm::vec3(0.0f));
  }
  if (ProductMonoCtrl* body = Body()) body->SetHight(DicPos, DicFacPos);
  ProductInfo->productMonoCtrl = productMonoCtrl;
}

void ProductView::Update() {
  switch (State) {
    case ItemState::InUse:
      State = ItemState::Start;
      break;
    case ItemState::Start: {
      engine::Node* holder = Trans();
      if (!holder || !DicPos || !ProductInfo) break;
      const auto from = DicPos->find(FloorPosCdt::Start);
      const auto to = DicPos->find(FloorPosCdt::GameStart);
      if (from == DicPos->end() || to == DicPos->end()) break;
      holder->SetPosition(ToGlm(EMath::Parabola(ToVec3(from->second->Position()), ToVec3(to->second->Position()),
                                                kArcHeight, ProductInfo->Progress)));
      break;
    }
    case ItemState::Physics:
    case ItemState::None:
      break;
  }
}

void ProductView::Start() {
  State = ItemState::Physics;
  // A figure that failed to load has no body, so nothing falling to tap:
  // the hint, and the wait for the tap that ends it, would hold the tower
  // for good.
  if (!productMonoCtrl) return;
  productMonoCtrl->SetPhysics(true);
  if (ProductMonoCtrl* body = Body())
    Game::Current().Physics().SetLinearVelocity(body->Rigidbody(), glm::vec3(0.0f, -kDropSpeed, 0.0f));
  // The first product that ever drops shows the tap hint, once per save.
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  if (wallet.Click()) return;
  wallet.SetClick(true);
  Send::SendMsg(SendType::FirstPhysics);
  engine::Node* model = Model() ? Model() : Trans();
  if (model) WindowMgr::Instance().GetWindow<MainWindow>().ShowClick(ToVec3(model->Position()));
}

void ProductView::ClearData() {
  ProductInfo = nullptr;
  SID.clear();
  FloorInfo = nullptr;
  if (ProductMonoCtrl* body = Body()) body->ReSet();
  productMonoCtrl = nullptr;
  if (engine::Node* model = Model()) ObjectPool::Instance().Recycle(model, true);
  transPro = engine::WeakNode();
  if (engine::Node* holder = Trans()) holder->SetActive(false);
  State = ItemState::None;
}

ProductMonoCtrl* ProductView::Body() const { return dynamic_cast<ProductMonoCtrl*>(productMonoCtrl); }

glm::vec3 ProductView::GetShootPos() const {
  if (ProductMonoCtrl* body = Body()) return body->GetShootPos();
  engine::Node* holder = Trans();
  return holder ? holder->Position() : glm::vec3(0.0f);
}

}  // namespace game
