#include "engine/ui/InputRouter.h"

#include <algorithm>

#include "engine/input/Pointer.h"
#include "engine/ui/UIRoot.h"

namespace engine::ui {

void InputRouter::AddOverlay(PressTarget& target) {
  if (std::find(overlays_.begin(), overlays_.end(), &target) == overlays_.end()) overlays_.push_back(&target);
}

void InputRouter::RemoveOverlay(PressTarget& target) {
  std::erase(overlays_, &target);
  if (overlay_ == &target) {
    // The press it held ends with it; nothing else gets its rest.
    overlay_ = nullptr;
    holder_ = PressTaker::None;
  }
}

UIRoot* InputRouter::Interface() const {
  Node* node = ui_.Get();
  return node ? node->GetComponent<UIRoot>() : nullptr;
}

PressTaker InputRouter::Down(glm::vec2 screen) {
  // The platform lost the last up (focus changed mid-press): end that press
  // where it was before this one starts.
  if (holder_ != PressTaker::None) Up(last_);
  last_ = downAt_ = screen;
  if (UIRoot* ui = Interface()) {
    if (ui->PointerDown(screen)) return holder_ = PressTaker::Interface;
    // Nothing of the interface there: close the press it opened, so it does
    // not think the pointer is still down on it.
    ui->PointerUp(screen);
  }
  for (PressTarget* target : overlays_) {
    if (target->PointerDown(screen)) {
      overlay_ = target;
      return holder_ = PressTaker::Overlay;
    }
  }
  pointer_.Press(screen);
  return holder_ = PressTaker::Scene;
}

PressTaker InputRouter::Wheel(glm::vec2 screen, glm::vec2 notches) {
  if (UIRoot* ui = Interface(); ui && ui->PointerScroll(screen, notches)) return PressTaker::Interface;
  pointer_.Wheel(notches);
  return PressTaker::Scene;
}

void InputRouter::Leave() {
  if (holder_ != PressTaker::None) return;
  if (UIRoot* ui = Interface()) ui->PointerLeave();
}

PressTaker InputRouter::Move(glm::vec2 screen) {
  last_ = screen;
  switch (holder_) {
    case PressTaker::Interface:
      if (UIRoot* ui = Interface()) {
        ui->PointerMove(screen);
        return PressTaker::Interface;
      }
      return PressTaker::None;
    case PressTaker::Overlay:
      if (overlay_->PointerMove(screen)) return PressTaker::Overlay;
      // Let go: the scene's pointer takes the press from where it went down.
      overlay_ = nullptr;
      holder_ = PressTaker::Scene;
      pointer_.Press(downAt_);
      pointer_.Move(screen);
      return PressTaker::Scene;
    case PressTaker::Scene:
      pointer_.Move(screen);
      return PressTaker::Scene;
    case PressTaker::None:
      break;
  }
  // Hovering: the interface lights what the mouse rests on, and the scene
  // may still want to know where the pointer is.
  if (UIRoot* ui = Interface()) ui->PointerMove(screen);
  pointer_.Move(screen);
  return PressTaker::None;
}

PressTaker InputRouter::Up(glm::vec2 screen) {
  const PressTaker holder = holder_;
  PressTarget* overlay = overlay_;
  holder_ = PressTaker::None;
  overlay_ = nullptr;
  last_ = screen;
  switch (holder) {
    case PressTaker::Interface:
      if (UIRoot* ui = Interface()) {
        ui->PointerUp(screen);
        return PressTaker::Interface;
      }
      return PressTaker::None;
    case PressTaker::Overlay:
      overlay->PointerUp(screen);
      return PressTaker::Overlay;
    case PressTaker::Scene:
      pointer_.Release(screen);
      return PressTaker::Scene;
    case PressTaker::None:
      break;
  }
  return PressTaker::None;
}

}  // namespace engine::ui
