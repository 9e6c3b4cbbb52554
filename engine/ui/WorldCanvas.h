#pragma once
// An interface tree placed in the scene: the floor and lock overlays. The
// canvas node stands in the world like any other (typically scaled 0.01, so
// 100 canvas units make one scene unit); below it, ordinary interface
// (RectTransform, Image, Text, Button) is laid out in canvas units on the
// canvas's plane, facing the camera along -Z of the node when unturned.
//
// The scene pass draws its images and texts as quads hidden behind nearer
// cubes; WorldInput takes presses on it through a camera ray. Canvases that
// overlap on screen: the nearer one takes the press; among equally near ones,
// the higher sorting order.
#include <glm/glm.hpp>

#include "engine/scene/Node.h"

namespace engine::ui {

class WorldCanvas final : public Component {
 public:
  static constexpr glm::vec2 kDefaultSize{100.0f, 100.0f};

  // The canvas at or above `node`, if any.
  static WorldCanvas* Of(const Node* node);

  // Gives the node its rectangle (pivot in the middle, the canvas's size).
  void Awake() override;
  // No per-frame layout (a tower stands a dozen canvases, and a headless run
  // reads none): a canvas is laid out where it is read, as the screen's
  // interface is — by the hit test (WorldInput), before a draw and by the
  // driver (LayOutAll).
  void Layout();
  // Every shown canvas at or below `node`.
  static void LayOutAll(Node& node);

  // Canvas units; a size below zero is taken as zero.
  glm::vec2 Size() const { return size_; }
  void SetSize(glm::vec2 size);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  glm::vec2 size_ = kDefaultSize;
  int sortingOrder_ = 0;
};

}  // namespace engine::ui
