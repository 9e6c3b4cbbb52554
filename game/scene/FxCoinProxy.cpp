/*
 * Moves one payout icon through two chained tweens of its local position. SetData picks the sprite
 * and shows the node, Spawn places it and starts the burst, the burst's end calls Collect, and the
 * flight's end calls ClearData, which recycles the node. Both moves share one tween handle, so
 * each stops the last before it starts, and both end points are held in the parent's units.
 */
#include "game/scene/FxCoinProxy.h"

#include <glm/glm.hpp>

#include "engine/ui/Image.h"
#include "game/core/Game.h"
#include "game/core/ObjectPool.h"
#include "game/core/Util.h"

namespace game {

namespace {

constexpr const char* kIconChild = "imgIcon";
constexpr const char* kIconAtlas = "UI";

glm::vec3 ToGlm(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromGlm(const glm::vec3& v) { return {v.x, v.y, v.z}; }

engine::TweenRunner& Tweens() { return Game::Current().Tweens(); }

// A payout plays over whatever the game does, paused or not, as the windows
// do: the icons move on real time.
engine::TweenDef MoveDef(std::function<void()> done) {
  engine::TweenDef def;
  def.time = engine::TimeBase::Real;
  def.onComplete = std::move(done);
  return def;
}

}  // namespace

void FxCoinProxy::SetData(std::string_view iconStr) {
  engine::Node* node = GetNode();
  // The image, once found, is kept for later calls; while it is null, each SetData looks again.
  if (!imgCoin_) {
    engine::Node* icon = node->Find(kIconChild);
    imgCoin_ = icon ? icon->GetComponent<engine::ui::Image>() : nullptr;
  }
  Util::SetSprite(imgCoin_, iconStr, kIconAtlas, false);
  canCollect_ = false;
  node->SetActive(true);
}

Vec3 FxCoinProxy::ToParent(Vec3 world) const {
  const engine::Node* parent = GetNode()->Parent();
  return parent ? FromGlm(parent->InverseTransformPoint(ToGlm(world))) : world;
}

void FxCoinProxy::Spawn(Vec3 spawnPos, Vec3 targetPos, float radius, float size) {
  engine::Node* node = GetNode();
  StopMove();
  const Vec3 start = ToParent(spawnPos);
  node->SetLocalPosition(ToGlm(start));
  targetPos_ = ToParent(targetPos);
  node->SetLocalScale(glm::vec3(size));
  const auto angle = static_cast<float>(ToolMgr::RangeWithMax(0, 360));
  flyPos_ = ToolMgr::GetRotPos({start.x, start.y + radius, start.z}, start, angle, false);
  const float distance = glm::distance(ToGlm(start), ToGlm(flyPos_));
  // The time follows the length, so the speed is the same for any radius: 50 units take 0.1875 s.
  tweener_ = Tweens().MoveLocal(node, ToGlm(flyPos_), distance * kBurstSecondsPerUnit,
                                MoveDef([this] { OnBurstDone(); }));
}

void FxCoinProxy::OnBurstDone() {
  canCollect_ = true;
  Collect();
}

void FxCoinProxy::Collect() {
  // Cleared just below, the flag allows one flight per burst: a second call in mid-flight does not
  // restart it.
  if (!canCollect_) return;
  canCollect_ = false;
  StopMove();
  engine::Node* node = GetNode();
  const float distance = glm::distance(node->LocalPosition(), ToGlm(targetPos_));
  tweener_ = Tweens().MoveLocal(node, ToGlm(targetPos_), distance / kSpeed, MoveDef([this] { ClearData(); }));
}

void FxCoinProxy::StopMove() {
  Tweens().Stop(tweener_);
  tweener_ = {};
}

void FxCoinProxy::ClearData() {
  StopMove();
  canCollect_ = false;
  ObjectPool::Instance().Recycle(GetNode(), false);
}

}  // namespace game
