#include "game/scene/CameraViewMgr.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SmoothDamp.h"
#include "engine/scene/Camera.h"
#include "game/core/Game.h"
#include "game/core/Log.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/SettingsMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FloorInfo.h"
#include "game/economy/ProductInfo.h"
#include "game/scene/MainWindow.h"
#include "game/scene/ProductBody.h"
#include "game/ui/WindowMgr.h"

namespace game {

namespace {
// A full tower of ten floors keeps the top that nine floors give.
constexpr std::int32_t kFullTowerFloors = 10;
}  // namespace

void CameraViewMgr::Init() {
  Game& game = Game::Current();
  m_camera = &game.MainCamera();
  fieldView = m_camera->FieldOfView();
  const ScreenSize screen = game.Screen();
  const double aspect = static_cast<double>(screen.width) / static_cast<double>(screen.height);
  if (aspect > kWideAspect) {
    m_camera->SetFieldOfView(kWideFieldOfView);
  } else if (aspect <= kTallAspect) {
    m_camera->SetFieldOfView(kTallFieldOfView);
  }
  NameLayer = game.Physics().MaskOf({PhysicsLayers::ProMini});
  defaultPos = m_camera->GetNode()->Position();
  targetPos = defaultPos - glm::vec3(0.0f, Game::kMainCameraRestDrop, 0.0f);
  GetHighest();
  InitMsg();
}

void CameraViewMgr::InitMsg() {
  subscriptions_.Add(SendType::FloorUnlock, BroadcastCallBack::Of(this, &CameraViewMgr::FloorUnlock));
  subscriptions_.Add(SendType::FactoryChange, BroadcastCallBack::Of(this, &CameraViewMgr::FactoryChange));
  subscriptions_.Add(SendType::UnlockAllView, BroadcastCallBack::Of(this, &CameraViewMgr::OnUnlockAllView));
  subscriptions_.Add(SendType::CameraToLastLockFloor,
                     BroadcastCallBack::Of(this, &CameraViewMgr::CameraToLastLockFloor));
  subscriptions_.Add(SendType::FirstPhysics, BroadcastCallBack::Of(this, &CameraViewMgr::OnFirstPhysics));
}

void CameraViewMgr::ClearMsg() { subscriptions_.Clear(); }

void CameraViewMgr::Update() {
  // The product the player was asked to tap may be gone (completed, or its
  // floor cleared): with nothing left to tap the wait would never end.
  if (isWait && !AnyProductFalling()) EndWait();
  UpdateCamera();
  if (!isWait) UpdateCloset();
}

void CameraViewMgr::GetHighest() {
  const std::int32_t n = FactoryMgr::Instance().GetUnlcokFloorCount();
  const std::int32_t above = n < kFullTowerFloors ? n - 1 : n - 2;
  // With no floor open the top would lie below the bottom (a new world's
  // first factory): the drag's range would turn inside out. The top is
  // never below the lowest height a drag reaches.
  highest = std::max(yMin, defaultPos.y + perFloorHeight * static_cast<float>(above));
}

void CameraViewMgr::GetNowFloorNum() {
  const std::int32_t n = targetPos.y < minlen ? 0 : static_cast<std::int32_t>((targetPos.y - minlen) / spacelen);
  if (n == nowFloorNum) return;
  nowFloorNum = n;
  Send::SendMsg(SendType::CameraStopFloor, MakeArgs(n));
}

void CameraViewMgr::UpdateCloset() {
  const bool flag = ClosestLast();
  if (flag == IsClosest) return;
  IsClosest = flag;
  Send::SendMsg(SendType::CameraClosetChange);
}

bool CameraViewMgr::ClosestLast() const { return highest - targetPos.y > kClosestGap; }

bool CameraViewMgr::CanCtrl() const {
  return m_camera && m_camera->Enabled() && WindowMgr::Instance().OpenList().size() < kMaxWindowsToDrag;
}

void CameraViewMgr::ShowCamera(bool show) {
  if (!m_camera) {
    Log::Error("m_camera is not find");
    return;
  }
  if (m_camera->Enabled() != show) m_camera->SetEnabled(show);
}

bool CameraViewMgr::ScrollFloor(bool up) {
  if (!CanCtrl() || isWait) return false;
  // The floors stand perFloorHeight apart from the authored height up; a
  // step lands on one of them, so every press shows a floor square on. The
  // slack keeps a height a rounding away from a floor's on that floor.
  constexpr float kSlack = 1e-3f;
  const float at = (targetPos.y - defaultPos.y) / perFloorHeight;
  const float floor = up ? std::max(0.0f, std::floor(at + kSlack) + 1.0f) : std::ceil(at - kSlack) - 1.0f;
  const float y = floor < 0.0f ? yMin : defaultPos.y + floor * perFloorHeight;
  const float to = std::clamp(y, yMin, highest);
  if (to == targetPos.y) return false;
  targetPos.y = to;
  lastPos = targetPos;
  GetNowFloorNum();
  return true;
}

void CameraViewMgr::UpdateCamera() {
  if (!CanCtrl()) return;
  const engine::Pointer& pointer = Game::Current().Pointer();
  if (pointer.GetMouseButtonDown(0)) {
    if (!OnPress()) return;
  } else if (isWait) {
    return;
  }
  if (pointer.GetMouseButton(0)) Drag(pointer.MousePosition());
  engine::Node* node = m_camera->GetNode();
  // Reduced motion: the camera is where it heads for, no glide.
  if (SettingsMgr::Instance().ReducedMotion()) {
    velocity = glm::vec3(0.0f);
    if (node->Position() != targetPos) node->SetPosition(targetPos);
    return;
  }
  node->SetPosition(engine::SmoothDamp(node->Position(), targetPos, velocity, smoothTime, FrameTime()));
}

bool CameraViewMgr::OnPress() {
  // Where the finger landed, though it may have moved on in this frame.
  const glm::vec2 at = Game::Current().Pointer().PressPosition(0);
  downPos = at;
  lastPos = targetPos;
  const bool broke = CubesUnder(at);
  if (!isWait) return true;
  if (!broke) return false;
  EndWait();
  return true;
}

void CameraViewMgr::EndWait() {
  // The floors run again from the camera's floor, announced even when it
  // is the one announced before the wait.
  nowFloorNum = -1;
  isWait = false;
  WindowMgr::Instance().GetWindow<MainWindow>().HideClick();
  GetNowFloorNum();
}

bool CameraViewMgr::AnyProductFalling() {
  FactoryInfo* factory = FactoryMgr::Instance().GetCurrentFactory();
  if (!factory) return false;
  for (const auto& [id, floor] : factory->floorDic) {
    for (const ProductInfo* product : floor->productInfoList) {
      if (product->State == ItemState::Physics) return true;
    }
  }
  return false;
}

bool CameraViewMgr::CubesUnder(glm::vec2 screen) const {
  const engine::Ray ray = m_camera->ScreenPointToRay(screen);
  // As far as the camera sees: every cube on screen under the finger.
  const auto hits = Game::Current().Physics().SphereCast(ray.origin, ray.direction, kTapRadius,
                                                         m_camera->FarClipPlane(), NameLayer);
  // Every cube under the finger breaks off. Only the cubes of products are
  // on this layer: whether the tap found any is what ends the first-tap
  // wait.
  for (const engine::CastHit& hit : hits) BreakCube(hit.collider);
  return !hits.empty();
}

void CameraViewMgr::Drag(glm::vec2 screen) {
  inputPos = screen;
  const float height = static_cast<float>(std::max(1, Game::Current().Screen().height));
  const float moved = (screen.y - downPos.y) / height * -kDragPerScreen;
  targetPos.y = std::clamp(lastPos.y + moved, yMin, highest);
  GetNowFloorNum();
}

float CameraViewMgr::FrameTime() const { return static_cast<float>(Game::Current().Clock().DeltaTime()); }

void CameraViewMgr::FloorUnlock(const MsgArgs&) {
  GetHighest();
  targetPos.y = highest;
  GetNowFloorNum();
}

void CameraViewMgr::FactoryChange(const MsgArgs&) {
  targetPos = defaultPos - glm::vec3(0.0f, Game::kMainCameraRestDrop, 0.0f);
  lastPos = targetPos;
  velocity = glm::vec3(0.0f);
  if (m_camera) m_camera->GetNode()->SetPosition(targetPos);
  GetHighest();
  // The product the player was asked to tap went with the old tower: the
  // wait ends, or nothing could ever end it.
  if (isWait) {
    EndWait();
    return;
  }
  // The camera jumped to the bottom of another tower: the floors in view
  // there must run, whatever number was announced last.
  nowFloorNum = -1;
  GetNowFloorNum();
}

void CameraViewMgr::OnUnlockAllView(const MsgArgs&) { GetHighest(); }

void CameraViewMgr::CameraToLastLockFloor(const MsgArgs&) {
  targetPos.y = highest;
  GetNowFloorNum();
}

void CameraViewMgr::OnFirstPhysics(const MsgArgs&) {
  isWait = true;
  Send::SendMsg(SendType::CameraStopFloor, MakeArgs(std::int32_t{-1}));
}

}  // namespace game
