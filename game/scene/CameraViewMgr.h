#pragma once
// What the main screen reads of the camera's follow. The camera keeps
// IsClosest (it looks at a point more than two floors below the top of the
// tower) and sends CameraClosetChange whenever the value flips; until the
// camera is built it stays false, so the new-floor button stays hidden.
#include "game/core/Singleton.h"

namespace game {

class CameraViewMgr : public Singleton<CameraViewMgr> {
 public:
  bool IsClosest = false;
};

}  // namespace game
