#include "game/economy/ProductInfo.h"

#include <utility>

#include "game/core/Game.h"
#include "game/core/Send.h"
#include "game/economy/FloorInfo.h"

namespace game {

ProductInfo::ProductInfo(std::string sid) : SID(std::move(sid)) {}

void ProductInfo::SetData(::game::FloorInfo* floor) {
  FloorInfo = floor;
  Progress = 0.0f;
  curTime = 0.0f;
  ProductType = floor->RefFloor->ProductType;
  // A reused record must wait for its own body; the last one went back to
  // the pool with the previous product.
  productMonoCtrl = nullptr;
  State = ItemState::InUse;
}

void ProductInfo::Update(float speedMul) {
  if (!FloorInfo) return;
  switch (State) {
    case ItemState::InUse:
      State = ItemState::Start;
      break;
    case ItemState::Start: {
      curTime += static_cast<float>(Game::Current().Clock().DeltaTime()) * speedMul;
      Progress = curTime / productStartTime;
      if (Progress >= 1.0f) {
        curTime = 0.0f;
        Send::SendMsg(SendType::ProductMoveStart, MakeArgs(FloorInfo->RefFloor->FloorID, SID, this));
        State = ItemState::Physics;
      }
      break;
    }
    case ItemState::Physics:
      if (productMonoCtrl && productMonoCtrl->JudgeCubeNumLess()) {
        productMonoCtrl->Release();
        Send::SendMsg(SendType::ProductMoveComplete, MakeArgs(FloorInfo->RefFloor->FloorID, SID, this));
        ClearData();
      }
      break;
    case ItemState::None:
      break;
  }
}

void ProductInfo::ClearData() {
  if (FloorInfo) FloorInfo->RemoveProductInfo(this);
  FloorInfo = nullptr;
  productMonoCtrl = nullptr;
  State = ItemState::None;
}

}  // namespace game
