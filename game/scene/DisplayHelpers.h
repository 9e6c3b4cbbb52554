#pragma once
// Small components scene and screen templates carry to animate or label
// themselves, with no game logic: a steady spinner, a pulsing scaler and a
// label that writes its text once and again on every language change. Their
// tuning is template data; the fields below hold the defaults a template
// may leave out.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Node.h"
#include "game/core/Send.h"

namespace engine::ui {
class Text;
}

namespace game {

class LocalAssetMgr;

// Turns its node by `speed` (degrees per second about x, y and z) every
// frame, about the node's own axes.
class RotateProxy final : public engine::Component {
 public:
  static constexpr const char* kTypeName = "RotateProxy";
  void Update() override;

  glm::vec3 speed{0.0f};
};

// Pulses its node's uniform scale between minScale and maxScale at `speed`
// scale units per second, starting from the scale the node had when the
// component came, growing first. The turn comes on the first frame at or
// past a bound, so the scale overshoots each bound by at most a frame's step.
class ScaleProxy final : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ScaleProxy";
  ScaleProxy();
  void Awake() override;
  void Update() override;

  // Pulses for `speed` × 2 × `times` seconds of game time, then stops where
  // it is. An earlier call's stop still comes at its own time.
  void OnPlayToEnd(int times);
  void Stop() { CanPlay = false; }

  float maxScale = 1.0f;
  float minScale = 1.0f;
  float speed = 1.0f;
  float timer = 0.0f;  // the uniform scale now
  bool isScale = true;  // growing
  glm::vec3 local{1.0f};
  bool CanPlay = true;

 private:
  // Lets a delayed stop know whether this component is still there.
  std::shared_ptr<ScaleProxy*> self_;
};

// Writes `key` (or, with no key, the text the label came with) into the
// text label on its node when first shown, and again on every LangChange.
// A node with no label is left alone and listens to nothing.
class LangProxy final : public engine::Component {
 public:
  static constexpr const char* kTypeName = "LangProxy";
  void Start() override;

  std::string key;
  std::string langKey;
  engine::ui::Text* txt = nullptr;

 private:
  void Write();
  void OnLangChange(const MsgArgs& args);

  Subscriptions subscriptions_;
};

// Makes the three known to templates, before the first one naming them is read.
void RegisterDisplayHelpers(LocalAssetMgr& assets);

}  // namespace game
