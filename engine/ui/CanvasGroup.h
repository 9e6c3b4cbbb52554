#pragma once
// Transparency and input for a whole subtree: a window fades as one through
// the group on its root, and a group can make everything below it ignore
// the pointer (blocksRaycasts off) or refuse presses (interactable off).
// Nested groups multiply their alphas unless a group ignores its parents.
#include "engine/anim/Fadable.h"
#include "engine/scene/Node.h"

namespace engine::ui {

class CanvasGroup final : public Component, public Fadable {
 public:
  float GetAlpha() const override { return alpha_; }
  void SetAlpha(float alpha) override;  // clamped to 0..1
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

  // The groups at or above `node`, combined.
  static float AlphaAt(const Node& node);
  static bool InteractableAt(const Node& node);
  static bool BlocksRaycastsAt(const Node& node);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
