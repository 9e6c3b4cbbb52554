/*
 * Moves the node from UpPos to InitPos in a per-frame coroutine, so OnStart must set both before
 * Enable.
 */
#include "game/scene/ShowFloorProxy.h"

#include <algorithm>

#include "game/core/Game.h"

namespace game {

void ShowFloorProxy::OnStart(const glm::vec3& initPos) {
  InitPos = initPos;
  UpPos = initPos + glm::vec3(0.0f, up, 0.0f);
}

void ShowFloorProxy::Enable(std::function<void()> done) {
  Disable();
  action = std::move(done);
  running_ = true;
  routine_ = Game::Current().Routines().Start(Reveal(), "ShowFloorProxy");
}

void ShowFloorProxy::Disable() {
  if (!running_) return;
  running_ = false;
  action = nullptr;
  // OnDestroy comes here too, when there may be no current game.
  if (Game* game = Game::TryCurrent()) game->Routines().Stop(routine_);
}

engine::Routine ShowFloorProxy::Reveal() {
  engine::Node* node = GetNode();
  node->SetLocalPosition(UpPos);
  float timer = 0.0f;
  while (timer < kDuration) {
    timer += static_cast<float>(Game::Current().Clock().DeltaTime());
    // With 0.15 s frames the ratio goes 0.75, then 1.5, clamped to 1 so the floor stops at
    // InitPos.
    node->SetLocalPosition(UpPos + (InitPos - UpPos) * std::clamp(timer / kDuration, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
  node->SetLocalPosition(InitPos);
  // Cleared before the call, so a completion may call Enable again without its new action being
  // wiped.
  running_ = false;
  const std::function<void()> done = std::move(action);
  action = nullptr;
  if (done) done();
}

}  // namespace game
