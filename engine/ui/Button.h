#pragma once
// A pressable element: a click (down and up on it) runs its listeners, in
// the order they were added, when it is interactable (its own flag and every
// canvas group above). A button that is not interactable still takes the
// press, so nothing behind it gets it.
#include <functional>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

class Button final : public Component, public PointerHandler {
 public:
  using Listener = std::function<void()>;

  void Awake() override;  // gives the node a rectangle

  // Returns a handle for RemoveListener.
  int AddListener(Listener fn);
  bool RemoveListener(int handle);
  void RemoveAllListeners() { listeners_.clear(); }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  bool IsInteractable() const;

  // Runs the listeners, when interactable; true if it did.
  bool Press();
  // Held down by the pointer right now (for a pressed look).
  bool IsPressed() const { return pressed_; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;

 private:
  struct Entry {
    int handle;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextHandle_ = 1;
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine::ui
