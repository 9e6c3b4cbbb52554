#pragma once
// A pressable element: a click (down and up on it) runs its listeners, in
// the order they were added, when it is interactable (its own flag and every
// canvas group above). A button that is not interactable still takes the
// press, so nothing behind it gets it.
//
// While interactable it answers the pointer with its look: pressed (the
// image on its node darker, the node a little smaller) while the pointer is
// down on it and still over it, hovered (the image a little brighter) while
// the mouse rests on it with no press. The look is plain colour and scale,
// taken from what was authored and put back exactly when the look ends, the
// button goes out of sight or stops being interactable.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Node.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

enum class ButtonLook { Normal, Hovered, Pressed };

class Button final : public Component, public PointerHandler, public HoverHandler {
 public:
  using Listener = std::function<void()>;

  // The pressed look: colour times this, node scale times kPressedScale.
  static constexpr float kPressedShade = 0.78f;
  static constexpr float kPressedScale = 0.94f;
  // The hovered look: colour times this (above one brightens the sprite).
  static constexpr float kHoverShade = 1.12f;

  void Awake() override;  // gives the node a rectangle
  void OnDisable() override;

  // Returns a handle for RemoveListener.
  int AddListener(Listener fn);
  bool RemoveListener(int handle);
  void RemoveAllListeners() { listeners_.clear(); }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool v);
  bool IsInteractable() const;

  // Runs the listeners, when interactable; true if it did.
  bool Press();
  // Held down by the pointer right now.
  bool IsPressed() const { return pressed_; }
  // The pointer is over it (with no press, or with its own press).
  bool IsHovered() const { return hovered_; }
  ButtonLook Look() const { return look_; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnPointerEnter(const PointerEvent& e) override;
  void OnPointerExit(const PointerEvent& e) override;

 private:
  struct Entry {
    int handle;
    Listener fn;
  };
  ButtonLook Wanted() const;
  void RefreshLook();

  std::vector<Entry> listeners_;
  int nextHandle_ = 1;
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  ButtonLook look_ = ButtonLook::Normal;
  // What was authored, kept while a look other than Normal is shown.
  glm::vec4 restColor_{1.0f};
  glm::vec3 restScale_{1.0f};
};

}  // namespace engine::ui
