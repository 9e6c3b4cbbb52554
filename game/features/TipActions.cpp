#include "game/features/TipActions.h"

#include <string>
#include <vector>

#include "game/features/TipPanelProxy.h"
#include "game/features/TipWindows.h"
#include "game/ui/WindowMgr.h"

namespace game {

namespace {

// The tip window opened last that is still open, by name, or none.
const char* OpenTipWindow() {
  const std::vector<std::string>& open = WindowMgr::Instance().OpenList();
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    for (const char* name : {TipNewsWindow::kWindowName, TipGuideWindow::kWindowName, TipGiftWindow::kWindowName,
                             GoldItemWindow::kWindowName}) {
      if (*it == name) return name;
    }
  }
  return nullptr;
}

template <class W>
bool PressShared(W& window, TipActions::Control control) {
  switch (control) {
    case TipActions::Control::OK: return window.OnOKClick();
    case TipActions::Control::Close: return window.OnCloseClick();
    case TipActions::Control::AD: return false;
  }
  return false;
}

}  // namespace

TipActions::Result TipActions::OnTipClick(std::int32_t button, Control control) {
  if (button == 0) return PressControl(control);
  if (OpenTipWindow()) return Result::Covered;
  const std::vector<TipBtnView*> shown = TipPanelProxy::Instance().ShownButtons();
  if (button < 1 || static_cast<std::size_t>(button) > shown.size()) return Result::NoSuchButton;
  shown[static_cast<std::size_t>(button - 1)]->OnClick();
  return PressControl(control);
}

TipActions::Result TipActions::PressControl(Control control) {
  const std::string name = OpenTipWindow() ? OpenTipWindow() : "";
  bool acted = false;
  if (name == TipNewsWindow::kWindowName) {
    acted = PressShared(TipNewsWindow::Instance(), control);
  } else if (name == TipGuideWindow::kWindowName) {
    acted = PressShared(TipGuideWindow::Instance(), control);
  } else if (name == TipGiftWindow::kWindowName) {
    TipGiftWindow& gift = TipGiftWindow::Instance();
    acted = control == Control::AD ? gift.OnADClick() : PressShared(gift, control);
  } else if (name == GoldItemWindow::kWindowName) {
    // The chest's window has a single button, which sells it.
    acted = control == Control::OK && GoldItemWindow::Instance().OnSellClick();
  } else {
    return Result::NoWindow;
  }
  return acted ? Result::Done : Result::Refused;
}

}  // namespace game
