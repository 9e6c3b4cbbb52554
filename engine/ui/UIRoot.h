#pragma once
// The interface root: four layers drawn back to front (normal windows, modal
// windows, tips, system), each its own canvas with a scaler for the
// reference layout, and the pointer's way into the widget tree.
//
// World space under the root is screen pixels, origin bottom-left, y up; the
// root's node stays at the world origin, unscaled. (Pointer input arrives
// y-down from the window: flip it before calling in.)
//
// Draw order is tree order: layers in their order under the root, and in a
// layer a node before its children, siblings first to last. The hit test
// takes the reverse: the front-most element wins.
//
// A scene has one interface root. Another one woken in the same scene (a
// template that brings its own, a second start-up) would split the screen in
// two trees: it logs kSecondRootLog and destroys its node at once (only
// itself when it was put on the first root's node).
#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/WeakNode.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/PressTracker.h"

namespace engine {
class Logger;
}

namespace engine::ui {

class Canvas;

enum class UILayer { Normal = 0, Modal = 1, Tips = 2, System = 3 };

class UIRoot final : public Component {
 public:
  static constexpr std::array<std::string_view, 4> kLayerNames{"NormalPanel", "ModalPanel", "TipsPanel",
                                                               "SystemPanel"};
  static constexpr float kDefaultDragThreshold = PressTracker::kDefaultDragThreshold;
  static constexpr std::string_view kSecondRootLog = " UIRoot2D Already Awaked !!! ";

  // `log` hears about a second root; without one, a second root tells the
  // first root's log.
  explicit UIRoot(Logger* log = nullptr) : log_(log) {}

  // The root at or above `node`, if any.
  static UIRoot* Of(const Node* node);

  // Takes the layers among the node's children by name (keeping their order,
  // when a template brought them) and makes those missing, in layer order;
  // a second root in the scene goes instead, with its node.
  void Awake() override;
  // No per-frame layout: a headless run (the bots, the simulator) would pay
  // for rectangles nobody reads. The tree is laid out where it is read:
  // before a hit test, before the window draws it (`Layout`), and by the
  // driver before it looks.

  // Runs at the start of every Layout, so before anything reads or draws
  // the interface: a panel told of many changes in one frame (a factory's
  // coins move with every product) writes its texts there, once, and a run
  // nobody looks at writes none. The handle removes it.
  int AddBeforeLayout(std::function<void()> refresh);
  void RemoveBeforeLayout(int handle);

  Node* Layer(UILayer layer) const;
  Canvas* LayerCanvas(UILayer layer) const;
  // Puts `node` on `layer` as its last child, in front of the rest of the
  // layer, keeping its local layout. False (nothing moves) when the layer is
  // missing, or `node` is a detached root, a layer or holds one.
  bool SortWindow(Node& node, UILayer layer) const;
  // The same for a fresh instance; nullptr (and it goes) without the layer.
  Node* SortWindow(std::unique_ptr<Node> node, UILayer layer) const;
  // Back to front. False (nothing changes) unless it names each layer once.
  bool SetDrawOrder(const std::array<UILayer, 4>& backToFront);
  std::array<UILayer, 4> DrawOrder() const;

  // Every layer's canvas follows the screen.
  void SetScreenSize(glm::vec2 pixels);
  glm::vec2 ScreenSize() const { return screen_; }

  // Brings every shown rectangle in step with its parent, then lets grids
  // and scroll lists place their children; top-down, once per frame.
  void Layout();

  // The front-most element under the point that takes the pointer: a graphic
  // marked as a raycast target, a button, a scroll list. Inactive subtrees
  // and those under a canvas group that does not block raycasts are passed
  // over, and a mask hides what lies outside it. Lays out first.
  Node* HitTest(glm::vec2 screen);

  // A press goes to the element hit on the way down; it clicks when it comes
  // up on that same element without having turned into a drag. Each returns
  // whether the interface took the pointer (so the scene below should not).
  bool PointerDown(glm::vec2 screen);
  void PointerMove(glm::vec2 screen);
  bool PointerUp(glm::vec2 screen);
  // The mouse wheel (notches, y above zero rolled away from the user) goes
  // to the nearest scroll view or scroll list at or above the element under
  // the point. Whether the interface took it: true wherever an element
  // takes the pointer there, scrolled or not, as for a press.
  bool PointerScroll(glm::vec2 screen, glm::vec2 wheel);
  // The pointer is over nothing (it left the window): the hovered element
  // hears its exit.
  void PointerLeave();
  bool IsPointerDown() const { return press_.IsDown(); }
  // The element the pointer is over, as the last down, move or up left it:
  // with no press the front-most hover handler under the point, during a
  // press the pressed one while the pointer is over it (enter and exit go
  // to each as that changes).
  Node* Hovered() const { return hovered_.Get(); }
  float DragThreshold() const { return press_.DragThreshold(); }
  void SetDragThreshold(float pixels) { press_.SetDragThreshold(pixels); }

  void SetSpriteSizeLookup(SpriteSizeLookup lookup) { spriteSizes_ = std::move(lookup); }
  const SpriteSizeLookup& SpriteSizes() const { return spriteSizes_; }

 private:
  PressHit Under(glm::vec2 screen);
  void Hover(glm::vec2 screen);
  void SetHovered(Node* over, glm::vec2 screen);
  // Another live root in this one's scene, if any.
  UIRoot* OtherRoot() const;

  Logger* log_ = nullptr;
  std::array<WeakNode, 4> layers_;
  glm::vec2 screen_{750.0f, 1334.0f};
  PressTracker press_;
  WeakNode hovered_;
  struct BeforeLayout {
    int handle;
    std::function<void()> refresh;
  };
  std::vector<BeforeLayout> beforeLayout_;
  int nextBeforeLayout_ = 1;
  SpriteSizeLookup spriteSizes_;
};

// Brings every shown rectangle at or under `node` in step with its parent,
// then lets grids and scroll lists place their children (what Layout does
// for each layer; a canvas placed in the scene lays itself out with it).
void LayOut(Node& node);

}  // namespace engine::ui
