#pragma once
// One way in for the primary pointer: the window, the headless driver and
// tests all feed presses here, and each press goes to exactly one taker.
// The screen interface is asked first, then the world-space overlays (in
// the order they were added), and only a press neither took reaches the
// scene's Pointer, which the camera drag and the tap cast read. So a press
// on a button never also scrolls the tower or breaks a cube behind it.
//
// A press belongs to whoever took its down: its moves and its release go
// there and nowhere else. Moves with no press held only tell the Pointer
// where the pointer is.
//
// Positions are screen pixels, origin bottom-left, y up (as the UIRoot and
// the Pointer read them).
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/WeakNode.h"

namespace engine {
class Pointer;
}

namespace engine::ui {

class UIRoot;

// What a world-space overlay offers the router: the interface's three press
// calls, each down and up answering whether it took the pointer, and a move
// whether it keeps the press (false: it let go, and the press goes on as a
// drag of the scene behind, as a finger that lands on a floor's button and
// slides scrolls the tower).
class PressTarget {
 public:
  virtual ~PressTarget() = default;
  virtual bool PointerDown(glm::vec2 screen) = 0;
  virtual bool PointerMove(glm::vec2 screen) = 0;
  virtual bool PointerUp(glm::vec2 screen) = 0;
};

// Any object with those three calls, as a PressTarget (it must outlive the
// adapter), so an overlay need not know the router.
template <class T>
class PressTargetOf final : public PressTarget {
 public:
  explicit PressTargetOf(T& target) : target_(target) {}
  bool PointerDown(glm::vec2 screen) override { return target_.PointerDown(screen); }
  bool PointerMove(glm::vec2 screen) override { return target_.PointerMove(screen); }
  bool PointerUp(glm::vec2 screen) override { return target_.PointerUp(screen); }

 private:
  T& target_;
};

enum class PressTaker { None, Interface, Overlay, Scene };

class InputRouter {
 public:
  explicit InputRouter(Pointer& pointer) : pointer_(pointer) {}
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  // The interface root on this node (none: the interface takes nothing).
  // Held weakly: a destroyed root simply stops taking presses.
  void SetInterface(Node* uiRoot) { ui_ = WeakNode(uiRoot); }
  // The caller keeps the target alive until it removes it.
  void AddOverlay(PressTarget& target);
  void RemoveOverlay(PressTarget& target);

  // Each answers who took the pointer: for a down, who now holds the press;
  // for a move or an up, who received it (None for a move or up with no
  // press held, and for a press whose holder went away).
  PressTaker Down(glm::vec2 screen);
  PressTaker Move(glm::vec2 screen);
  PressTaker Up(glm::vec2 screen);

  // The mouse wheel at a point: the interface scrolls what lies under it
  // (Interface), else the scene's Pointer hears it (Scene).
  PressTaker Wheel(glm::vec2 screen, glm::vec2 notches);
  // The mouse left the window: what it rested on is no longer under it. A
  // press held on leaving goes on (the window still reports its moves and
  // its release).
  void Leave();

  // Who holds the press in progress; None between presses.
  PressTaker Holder() const { return holder_; }

 private:
  UIRoot* Interface() const;

  Pointer& pointer_;
  WeakNode ui_;
  std::vector<PressTarget*> overlays_;
  PressTaker holder_ = PressTaker::None;
  PressTarget* overlay_ = nullptr;  // the overlay holding the press
  glm::vec2 last_{0.0f};
  glm::vec2 downAt_{0.0f};  // where the open press went down
};

}  // namespace engine::ui
