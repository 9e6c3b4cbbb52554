/*
 * Three small display behaviours, one that spins a node, one that pulses its scale and one that
 * writes a translated text. Each has a factory that reads its fields once and returns a builder,
 * which then sets the same values on every node it is given. RegisterDisplayHelpers ties the
 * factories to their type names.
 */
#include "game/scene/DisplayHelpers.h"

#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/ToolMgr.h"
#include "game/core/Util.h"

namespace game {

namespace {

float FrameTime() { return static_cast<float>(Game::Current().Clock().DeltaTime()); }

engine::ComponentBuilder RotateProxyFactory(engine::ComponentFields& f) {
  // A field left out falls back to the value a default-constructed component has, so defaults live
  // in the type alone.
  const glm::vec3 speed = f.Vec3("speed", RotateProxy{}.speed);
  return [speed](engine::Node& node) { node.AddComponent<RotateProxy>()->speed = speed; };
}

engine::ComponentBuilder ScaleProxyFactory(engine::ComponentFields& f) {
  const ScaleProxy defaults;
  const float maxScale = f.Float("maxScale", defaults.maxScale);
  const float minScale = f.Float("minScale", defaults.minScale);
  const float speed = f.Float("speed", defaults.speed);
  const bool isScale = f.Bool("isScale", defaults.isScale);
  const bool canPlay = f.Bool("CanPlay", defaults.CanPlay);
  return [=](engine::Node& node) {
    auto* proxy = node.AddComponent<ScaleProxy>();
    proxy->maxScale = maxScale;
    proxy->minScale = minScale;
    proxy->speed = speed;
    proxy->isScale = isScale;
    proxy->CanPlay = canPlay;
  };
}

engine::ComponentBuilder LangProxyFactory(engine::ComponentFields& f) {
  std::string key = f.String("key");
  return [key](engine::Node& node) { node.AddComponent<LangProxy>()->key = key; };
}

}  // namespace

void RotateProxy::Update() {
  engine::Node* node = GetNode();
  // Multiplying on the right turns the node about its own axes; scaling by frame time makes speed
  // a rate per second.
  node->SetLocalRotation(node->LocalRotation() * engine::QuatFromEuler(speed * FrameTime()));
}

ScaleProxy::ScaleProxy() : self_(std::make_shared<ScaleProxy*>(this)) {}

void ScaleProxy::Awake() {
  local = GetNode()->LocalScale();
  // One number drives all three axes, starting from x, so an uneven scale becomes uniform at the
  // first step.
  timer = local.x;
}

void ScaleProxy::Update() {
  if (!CanPlay) return;
  const float step = FrameTime() * speed;
  if (isScale) {
    timer += step;
    // The scale may pass the limit by part of a step before it turns back on the next frame.
    if (timer >= maxScale) isScale = false;
  } else {
    timer -= step;
    if (timer <= minScale) isScale = true;
  }
  GetNode()->SetLocalScale(glm::vec3(timer));
}

void ScaleProxy::OnPlayToEnd(int times) {
  CanPlay = true;
  // The delayed call can outlive this component. The weak pointer expires together with self_, so
  // a late call does nothing.
  const std::weak_ptr<ScaleProxy*> self = self_;
  ToolMgr::DelayCallBack(
      [self] {
        if (const auto alive = self.lock()) (*alive)->CanPlay = false;
      },
      speed * 2.0f * static_cast<float>(times));
}

void LangProxy::Start() {
  // Nothing to do per frame: once written, only language changes call.
  SetStepping(false);
  txt = GetNode()->GetComponent<engine::ui::Text>();
  if (!txt) return;
  // With no key set, the text already on the node serves as the key, so it must be read before
  // Write replaces it.
  langKey = key.empty() ? txt->Value() : key;
  Write();
  subscriptions_.Add(SendType::LangChange, BroadcastCallBack::Of(this, &LangProxy::OnLangChange));
}

void LangProxy::Write() { txt->SetText(Util::FormatText(langKey, {})); }

void LangProxy::OnLangChange(const MsgArgs&) { Write(); }

void RegisterDisplayHelpers(LocalAssetMgr& assets) {
  assets.RegisterBehaviour(RotateProxy::kTypeName, RotateProxyFactory);
  assets.RegisterBehaviour(ScaleProxy::kTypeName, ScaleProxyFactory);
  assets.RegisterBehaviour(LangProxy::kTypeName, LangProxyFactory);
}

}  // namespace game
