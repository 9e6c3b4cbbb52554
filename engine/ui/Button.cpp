#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Button::Awake() { RectTransform::Of(GetNode()); }

// Hidden with its window mid-press or under the mouse: it comes back as
// authored, not stuck pressed.
void Button::OnDisable() {
  pressed_ = false;
  hovered_ = false;
  RefreshLook();
}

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

void Button::SetInteractable(bool v) {
  interactable_ = v;
  RefreshLook();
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

void Button::OnPointerDown(const PointerEvent& /*e*/) {
  pressed_ = IsInteractable();
  // A touch has no hover before it: the press itself is over the button.
  hovered_ = true;
  RefreshLook();
}

void Button::OnPointerUp(const PointerEvent& /*e*/) {
  pressed_ = false;
  RefreshLook();
}

void Button::OnPointerClick(const PointerEvent& /*e*/) { Press(); }

void Button::OnPointerEnter(const PointerEvent& /*e*/) {
  hovered_ = true;
  RefreshLook();
}

void Button::OnPointerExit(const PointerEvent& /*e*/) {
  hovered_ = false;
  RefreshLook();
}

ButtonLook Button::Wanted() const {
  if (!NodeShown() || !hovered_ || !IsInteractable()) return ButtonLook::Normal;
  return pressed_ ? ButtonLook::Pressed : ButtonLook::Hovered;
}

void Button::RefreshLook() {
  const ButtonLook wanted = Wanted();
  if (wanted == look_) return;
  Node& node = *GetNode();
  auto* graphic = node.GetComponent<Graphic>();
  if (look_ == ButtonLook::Normal) {
    if (graphic) restColor_ = graphic->Color();
    restScale_ = node.LocalScale();
  }
  look_ = wanted;
  glm::vec4 color = restColor_;
  glm::vec3 scale = restScale_;
  switch (wanted) {
    case ButtonLook::Normal: break;
    case ButtonLook::Hovered: color = glm::vec4(glm::vec3(restColor_) * kHoverShade, restColor_.a); break;
    case ButtonLook::Pressed:
      color = glm::vec4(glm::vec3(restColor_) * kPressedShade, restColor_.a);
      scale = restScale_ * kPressedScale;
      break;
  }
  if (graphic) {
    // Alpha is left to the fades.
    color.a = graphic->Color().a;
    graphic->SetColor(color);
  }
  node.SetLocalScale(scale);
}

}  // namespace engine::ui
