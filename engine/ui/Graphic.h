#pragma once
// Something the interface draws on its node's rectangle: a colour (its alpha
// is what fades drive) and whether it catches the pointer.
#include <glm/glm.hpp>

#include "engine/anim/Fadable.h"
#include "engine/scene/Node.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Component, public Fadable {
 public:
  void Awake() override;  // gives the node a rectangle

  const glm::vec4& Color() const { return color_; }
  void SetColor(const glm::vec4& rgba) { color_ = rgba; }
  float GetAlpha() const override { return color_.a; }
  void SetAlpha(float alpha) override { color_.a = alpha; }

  // Whether the hit test takes this element (for presses on it or through
  // it to a button above).
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }

  // The alpha to draw with: the colour's times the canvas groups above.
  float EffectiveAlpha() const;
  RectTransform* GetRectTransform() const;

 private:
  glm::vec4 color_{1.0f};
  bool raycastTarget_ = true;
};

}  // namespace engine::ui
