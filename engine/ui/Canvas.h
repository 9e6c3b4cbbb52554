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
  // The part of an extra factor `extra` (the player's interface size) that
  // a screen has room for on top of the reference scale `base`: enlarging
  // stops where the canvas would get smaller than `minCanvas` units on
  // either side (a side of 0 sets no limit), but never goes below 1, so a
  // screen without room keeps the plain reference scale. A factor of 1 or
  // less always fits.
  static float RoomFor(glm::vec2 screen, float base, float extra, glm::vec2 minCanvas);

  void Awake() override { Changed(); }
  float ScaleFactorFor(glm::vec2 screen) const;

  glm::vec2 ReferenceResolution() const { return reference_; }
  void SetReferenceResolution(glm::vec2 r);
  float Match() const { return match_; }
  void SetMatch(float match);  // clamped to 0..1
  // A factor on top of the reference scaling (1 by default; anything not a
  // positive finite number counts as 1), within the room RoomFor leaves.
  float ExtraScale() const { return extra_; }
  void SetExtraScale(float factor);
  glm::vec2 MinCanvasSize() const { return minCanvas_; }
  void SetMinCanvasSize(glm::vec2 units);

 private:
  void Changed();
  glm::vec2 reference_ = kReferenceResolution;
  float match_ = 0.0f;
  float extra_ = 1.0f;
  glm::vec2 minCanvas_{0.0f};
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
