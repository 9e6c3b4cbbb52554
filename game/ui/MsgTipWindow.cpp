#include "game/ui/MsgTipWindow.h"

#include "game/core/NetFormat.h"

namespace game {

void MsgTipWindow::ShowTip(std::string_view title, std::initializer_list<std::string_view> args) {
  WindowMgr& windows = WindowMgr::Instance();
  MsgTipWindow& tip = windows.GetWindow<MsgTipWindow>();
  tip.text_ = netfmt::Composite(title, args);
  tip.shown_ = true;
  windows.OpenWindow<MsgTipWindow>();
}

std::optional<std::string> MsgTipWindow::LastShown() {
  MsgTipWindow& tip = WindowMgr::Instance().GetWindow<MsgTipWindow>();
  if (!tip.shown_) return std::nullopt;
  return tip.text_;
}

}  // namespace game
