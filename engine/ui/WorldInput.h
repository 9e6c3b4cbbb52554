#pragma once
// Presses on the canvases standing in the scene (WorldCanvas), through a ray
// from the camera: the input router asks the screen interface first and
// this next, so a press the screen took never reaches a canvas behind it.
// A press behaves as on the screen interface (PressTracker): down on an
// element, a click when it comes up on the same one without dragging.
//
// Screen points as everywhere in the engine: pixels, origin bottom-left.
#include <glm/glm.hpp>

#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/PressTracker.h"

namespace engine::ui {

class WorldInput {
 public:
  explicit WorldInput(Node& sceneRoot) : root_(sceneRoot) {}

  // No camera, no hits.
  void SetCamera(const Camera* camera) { camera_ = camera; }
  const Camera* GetCamera() const { return camera_; }

  // The front-most element under the point: the ray meets each shown canvas's
  // plane in front of the camera; the nearest canvas with an element there
  // wins (the higher sorting order among equally near ones), and within a
  // canvas the later sibling. Lays the canvases out first.
  Node* HitTest(glm::vec2 screenPx);

  // A press on a canvas's plain picture or label is not taken: it reaches
  // the scene behind (a tap on a product seen through a label).
  bool PointerDown(glm::vec2 screenPx);
  // False once the press has become a drag with nothing here to drag: it is
  // let go (no click) and belongs to the scene.
  bool PointerMove(glm::vec2 screenPx);
  bool PointerUp(glm::vec2 screenPx);
  bool IsPointerDown() const { return press_.IsDown(); }
  float DragThreshold() const { return press_.DragThreshold(); }
  void SetDragThreshold(float pixels) { press_.SetDragThreshold(pixels); }

 private:
  PressHit Under(glm::vec2 screenPx);

  Node& root_;
  const Camera* camera_ = nullptr;
  PressTracker press_;
};

}  // namespace engine::ui
