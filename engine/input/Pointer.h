#pragma once
// Pointer input as the game reads it: mouse buttons and touches, each frame.
//
// The platform layer (or a test, or the headless driver) injects what happened
// during a frame: Press/Move/Release for the mouse, Touch* for fingers. The
// game then asks, for that frame, whether a button went down, is held or came
// up, and where the pointer is. EndFrame() after the frame's game update
// clears the per-frame events; what is held stays held.
//
// The first finger (touch id 0; the platform numbers fingers from 0 in the
// order they land) is the primary pointer: it also drives mouse button 0 and
// the mouse position, so the game reads a tap and a click the same way.
//
// Positions are in pixels, origin at the bottom-left of the window, y up.
#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // moved since the last frame
  // The latest of this frame: a finger that landed and lifted within one
  // frame shows as Ended (its press still counts for button 0 when primary).
  TouchPhase phase = TouchPhase::Began;
};

class Pointer {
 public:
  static constexpr int kButtons = 3;  // left, right, middle

  // Mouse. A press of a button already held, or a release of one not held,
  // is dropped: platforms repeat events around focus changes.
  void Press(const glm::vec2& position, int button = 0);
  void Move(const glm::vec2& position);
  void Release(const glm::vec2& position, int button = 0);

  // Touches. A Begin for a finger already down, or a Move/End for one that is
  // not, is dropped for the same reason. Canceled counts as lifted.
  void TouchBegin(int fingerId, const glm::vec2& position);
  void TouchMove(int fingerId, const glm::vec2& position);
  void TouchEnd(int fingerId, const glm::vec2& position);
  void TouchCancel(int fingerId);

  // The mouse wheel, in notches (fractions from smooth wheels and
  // touchpads): y above zero rolled away from the user, x above zero to the
  // right. A frame's turns add up.
  void Wheel(const glm::vec2& notches);

  // Ends the frame: down/up events are forgotten, lifted touches leave, the
  // others become Stationary, the wheel's turns are spent.
  void EndFrame();

  // This frame. Out-of-range buttons read as never pressed.
  bool GetMouseButtonDown(int button) const;  // went down this frame
  bool GetMouseButton(int button) const;      // held now
  bool GetMouseButtonUp(int button) const;    // came up this frame
  const glm::vec2& MousePosition() const { return mousePosition_; }
  // Where the button last went down. A press and a move can come in the same
  // frame; a drag measured from MousePosition at its down would lose that
  // first stretch. Out-of-range buttons read as the origin.
  glm::vec2 PressPosition(int button) const;
  const glm::vec2& WheelDelta() const { return wheel_; }  // this frame's turns

  // Touches of this frame, including those lifted during it, in landing order.
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& Touches() const { return touches_; }

 private:
  struct Button {
    bool held = false;
    bool down = false;
    bool up = false;
    glm::vec2 pressedAt{0.0f};
  };
  static bool Valid(int button) { return button >= 0 && button < kButtons; }
  Touch* FindLive(int fingerId);
  void Lift(int fingerId, const glm::vec2* position, TouchPhase phase);

  std::array<Button, kButtons> buttons_{};
  glm::vec2 mousePosition_{0.0f};
  glm::vec2 wheel_{0.0f};
  std::vector<Touch> touches_;
};

}  // namespace engine
