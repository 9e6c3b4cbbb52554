#pragma once
// One flying currency icon of a payout: it bursts from where the payment
// came from to a random point on a circle around it, then flies to the
// currency bar's icon and goes back to the pool. It only decorates: the
// amount was credited by whoever paid.
//
// The icon moves in its parent's own units (the interface layer's reference
// pixels), so the burst and the flight look the same on every screen size;
// the positions handed in are world points of the interface (screen pixels).
#include <string_view>

#include "engine/anim/TweenRunner.h"
#include "engine/scene/Node.h"
#include "game/core/ToolMgr.h"
#include "game/core/Types.h"

namespace engine::ui {
class Image;
}

namespace game {

class FxCoinProxy final : public engine::Component {
 public:
  // The burst circle's radius and the flight's speed, both in interface
  // units (a 100-pixel burst, 667 pixels a second).
  static constexpr float kBurstRadius = 0.75f * ToolMgr::kCanvasUnit;
  static constexpr float kSpeed = 5.0f * ToolMgr::kCanvasUnit;
  // Seconds of burst per interface unit of its length: 0.375 s for the
  // whole radius, however many pixels a unit is.
  static constexpr float kBurstSecondsPerUnit = 0.5f / ToolMgr::kCanvasUnit;

  // The icon's sprite ("coin_02") from the "UI" sprite set; shown, not yet
  // collectable.
  void SetData(std::string_view iconStr);
  // Placed at `spawnPos` with `size` as its scale, it bursts to a random
  // point `radius` interface units away, then flies on to `targetPos`.
  void Spawn(Vec3 spawnPos, Vec3 targetPos, float radius, float size);
  // The flight to the target, once the burst is over; nothing before.
  void Collect();
  // Stops the icon where it is and files it back in the pool.
  void ClearData();

  bool CanCollect() const { return canCollect_; }
  // Where the burst goes, in the parent's units.
  Vec3 FlyPos() const { return flyPos_; }

 private:
  void OnBurstDone();
  // A world point in the parent's units.
  Vec3 ToParent(Vec3 world) const;
  void StopMove();

  engine::ui::Image* imgCoin_ = nullptr;
  bool canCollect_ = false;
  Vec3 targetPos_{};  // in the parent's units
  Vec3 flyPos_{};
  engine::TweenId tweener_;
};

}  // namespace game
