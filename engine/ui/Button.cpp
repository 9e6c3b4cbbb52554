#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Button::Awake() { RectTransform::Of(GetNode()); }

int Button::AddListener(Listener fn) {
  const int handle = nextHandle_++;
  listeners_.push_back({handle, std::move(fn)});
  return handle;
}

bool Button::RemoveListener(int handle) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.handle == handle; });
  if (it == listeners_.end()) return false;
  listeners_.erase(it);
  return true;
}

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(*GetNode()); }

bool Button::Press() {
  if (!IsInteractable()) return false;
  // A copy: a listener may add or remove listeners, or close the window
  // this button is on.
  std::vector<Entry> calls = listeners_;
  for (const Entry& e : calls) {
    if (e.fn) e.fn();
  }
  return true;
}

void Button::OnPointerDown(const PointerEvent& /*e*/) { pressed_ = IsInteractable(); }
void Button::OnPointerUp(const PointerEvent& /*e*/) { pressed_ = false; }
void Button::OnPointerClick(const PointerEvent& /*e*/) { Press(); }

}  // namespace engine::ui
