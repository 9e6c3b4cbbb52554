#pragma once
// A canvas is the root of one interface tree: it sits at the centre of the
// screen, scaled so that its own units are those of the reference layout
// (750 x 1334 by default), and its rectangle covers the screen in those
// units. Everything below it is laid out in canvas units; world space under
// the interface root is screen pixels, origin bottom-left, y up.
#include <glm/glm.hpp>

#include "engine/scene/Node.h"

namespace engine::ui {

// How much to scale the reference layout for a screen: the geometric blend
// of the width ratio and the height ratio, by `match` (0 follows the width,
// 1 the height), so that a screen twice as wide and half as tall as the
// reference gets scale 1 at match 0.5.
class CanvasScaler final : public Component {
 public:
  static constexpr glm::vec2 kReferenceResolution{750.0f, 1334.0f};

  static float ScaleFactor(glm::vec2 screen, glm::vec2 reference, float match);

  void Awake() override { Changed(); }
  float ScaleFactorFor(glm::vec2 screen) const { return ScaleFactor(screen, reference_, match_); }

  glm::vec2 ReferenceResolution() const { return reference_; }
  void SetReferenceResolution(glm::vec2 r);
  float Match() const { return match_; }
  void SetMatch(float match);  // clamped to 0..1

 private:
  void Changed();
  glm::vec2 reference_ = kReferenceResolution;
  float match_ = 0.0f;
};

class Canvas final : public Component {
 public:
  // The canvas at or above `node`, if any.
  static Canvas* Of(const Node* node);

  void Awake() override;

  // Places and scales the canvas for a screen of `pixels`; its CanvasScaler
  // (when it has one) gives the scale.
  void SetScreenSize(glm::vec2 pixels);
  // Again with the current screen, after the scaler's settings changed.
  void Refresh() { SetScreenSize(screen_); }

  glm::vec2 ScreenSize() const { return screen_; }
  float ScaleFactor() const { return scale_; }
  glm::vec2 Size() const { return screen_ / scale_; }  // in canvas units

  glm::vec2 ScreenToCanvas(glm::vec2 screen) const;
  glm::vec2 CanvasToScreen(glm::vec2 canvas) const;

 private:
  glm::vec2 screen_ = CanvasScaler::kReferenceResolution;
  float scale_ = 1.0f;
};

}  // namespace engine::ui
