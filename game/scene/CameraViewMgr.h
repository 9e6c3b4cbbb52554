#pragma once
// The scene camera's ride up and down the factory tower. A vertical drag
// moves the point the camera heads for (15 units over the screen's height,
// the finger's way up taking the camera down), between the bottom of the
// tower and the highest floor open; the camera glides after it. The floor
// number of that point goes out as CameraStopFloor whenever it changes, so
// only the floors near the camera run. The main screen's top panel reads
// IsClosest (the camera looks at a point more than two floors below the top)
// and listens for CameraClosetChange whenever the value flips.
//
// After the first product ever drops, everything waits for the player's
// first tap on a product (FirstPhysics): the camera stops and ignores
// presses that break nothing. A switch of factory, or the last falling
// product gone, ends the wait too: there is nothing left to tap.
//
// The bootstrap calls Init once with the scene, after the scene's manager,
// and Update every frame after the scene manager's.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "game/core/Send.h"
#include "game/core/Singleton.h"

namespace engine {
class Camera;
}

namespace game {

class CameraViewMgr : public Singleton<CameraViewMgr> {
 public:
  // Screens wider than this (tablets) get the narrower lens; as narrow as
  // the second or narrower (tall phones), the wider one.
  static constexpr double kWideAspect = 0.7;
  static constexpr double kTallAspect = 0.5;
  static constexpr float kWideFieldOfView = 44.0f;
  static constexpr float kTallFieldOfView = 66.0f;
  // A drag over the whole screen height moves the target this far.
  static constexpr float kDragPerScreen = 15.0f;
  // The tap's cast: a fingertip's width against the product cubes.
  static constexpr float kTapRadius = 0.15f;
  // The camera is "closest" when the top floor is more than this above it.
  static constexpr float kClosestGap = 8.5f;
  static constexpr std::size_t kMaxWindowsToDrag = 3;

  void Init();
  void InitMsg();
  void ClearMsg();
  void Update();

  void GetHighest();
  void GetNowFloorNum();
  void UpdateCloset();
  bool ClosestLast() const;
  bool CanCtrl() const;
  void ShowCamera(bool show);
  // The keyboard's scroll: the point the camera heads for moves to the next
  // floor's height up or down (the bottom below the first floor), as far
  // as a drag may take it, and the camera glides there. False when the
  // camera may not move now or stands at that end already.
  bool ScrollFloor(bool up);

  engine::Camera* m_camera = nullptr;
  glm::vec2 downPos{0.0f};
  glm::vec2 inputPos{0.0f};
  glm::vec3 defaultPos{0.0f};
  glm::vec3 lastPos{0.0f};
  glm::vec3 targetPos{0.0f};
  float perFloorHeight = 4.25f;
  float highest = 0.0f;
  glm::vec3 velocity{0.0f};
  float smoothTime = 0.2f;
  float fieldView = 55.0f;
  float yMin = 6.5f;
  bool IsClosest = false;
  engine::LayerMask NameLayer = 0;
  bool isWait = false;
  std::int32_t nowFloorNum = -1;
  float minlen = 7.825f;
  float spacelen = 4.25f;

 private:
  void UpdateCamera();
  // The press of this frame: remembers where the drag starts, casts for the
  // product cubes under the finger and, while waiting, ends the wait when
  // it found any. False when the wait goes on and the frame ends here.
  bool OnPress();
  // Whether any product cube lay under the pointer at `screen`.
  bool CubesUnder(glm::vec2 screen) const;
  // The first-tap wait is over: the floors run again.
  void EndWait();
  // Whether a product of the current factory is falling (or held still
  // mid-fall by the wait).
  static bool AnyProductFalling();
  void Drag(glm::vec2 screen);
  float FrameTime() const;

  void FloorUnlock(const MsgArgs& args);
  void FactoryChange(const MsgArgs& args);
  void OnUnlockAllView(const MsgArgs& args);
  void CameraToLastLockFloor(const MsgArgs& args);
  void OnFirstPhysics(const MsgArgs& args);

  Subscriptions subscriptions_;
};

}  // namespace game
