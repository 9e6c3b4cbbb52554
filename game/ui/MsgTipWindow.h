#pragma once
// The message toast: a one-line text over the game that every screen uses to
// report a refusal ("Not much cash") or a gain ("Get {0} Cash!"). While it is
// open a new text only replaces the old one.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "game/ui/WindowMgr.h"

namespace game {

class MsgTipWindow : public BaseWindow {
 public:
  static constexpr const char* kWindowName = "MsgTipWindow";
  MsgTipWindow() : BaseWindow(kWindowName) {}

  // `title` formatted with `args` ("{0}" placeholders), then the toast opens.
  static void ShowTip(std::string_view title, std::initializer_list<std::string_view> args = {});

  const std::string& Text() const { return text_; }
  // The text shown last in this game, if any.
  static std::optional<std::string> LastShown();

 private:
  std::string text_;
  bool shown_ = false;
};

}  // namespace game
