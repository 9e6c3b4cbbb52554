#include "game/scene/FxCtrl.h"

#include "engine/scene/Effects.h"
#include "game/core/Game.h"

namespace game {

namespace {

void CollectEffects(engine::Node& node, std::vector<engine::ParticleEffect*>& out) {
  for (const auto& c : node.Components()) {
    if (auto* effect = dynamic_cast<engine::ParticleEffect*>(c.get())) out.push_back(effect);
  }
  for (const auto& child : node.Children()) CollectEffects(*child, out);
}

}  // namespace

const std::vector<engine::ParticleEffect*>& FxCtrl::Effects() {
  if (!effectsFound_) {
    CollectEffects(*GetNode(), effects_);
    effectsFound_ = true;
  }
  return effects_;
}

void FxCtrl::OnPlayToEnd(float time, std::function<void()> action) {
  engine::RoutineRunner& routines = Game::Current().Routines();
  if (running_) routines.Stop(routine_);
  running_ = true;
  GetNode()->SetActive(true);
  for (engine::ParticleEffect* effect : Effects()) {
    effect->GetNode()->SetActive(true);
    effect->Play();
  }
  routine_ = routines.Start(PlayToEnd(time, std::move(action)), "FxCtrl");
}

engine::Routine FxCtrl::PlayToEnd(float time, std::function<void()> action) {
  co_await engine::WaitSeconds{time};
  running_ = false;
  // The action may recycle the instance; what follows only hides it, which
  // a recycled instance is already.
  if (action) action();
  StopEffects();
  GetNode()->SetActive(false);
}

void FxCtrl::StopEffects() {
  for (engine::ParticleEffect* effect : Effects()) {
    effect->Stop();
    effect->GetNode()->SetActive(false);
  }
}

void FxCtrl::OnDestroy() {
  if (!running_) return;
  if (Game* game = Game::TryCurrent()) game->Routines().Stop(routine_);
  running_ = false;
}

engine::TextLabel3D& FxTxtCtrl::Label() {
  if (auto* label = GetNode()->GetComponent<engine::TextLabel3D>()) return *label;
  return *GetNode()->AddComponent<engine::TextLabel3D>();
}

void FxTxtCtrl::SetText(std::string text) {
  engine::TextLabel3D& label = Label();
  label.SetText(std::move(text));
  // The player decides when the label goes; its own clock would hide it on
  // its own schedule, a second life included.
  label.SetLifetime(0.0f);
}

}  // namespace game
