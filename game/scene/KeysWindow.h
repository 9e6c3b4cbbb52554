#pragma once
// The list of keys (F1 or ?): every key and mouse control of the game and
// what it does, one row each, as Hotkeys::Help() gives them. The rows are
// copies of "ui/Prefab/KeysItem", made once; the close button, a tap beside
// the panel, Escape and F1 close it.
#include <string_view>

#include "game/ui/WindowMgr.h"

namespace game {

class KeysWindow : public BaseWindow {
 public:
  static constexpr const char* kWindowName = "KeysWindow";
  static constexpr std::string_view kRowTemplate = "KeysItem";  // under ui/Prefab/
  static constexpr std::string_view listPath = "Root/BG/List";
  static constexpr std::string_view btnClose = "Root/BG/btnClose";
  // A row's instance name (rows are "Row#k" to the driver) and its texts.
  static constexpr std::string_view kRowName = "Row";
  static constexpr std::string_view txtKeys = "Key/Text";
  static constexpr std::string_view txtDoes = "txtDoes";

  KeysWindow() : BaseWindow(kWindowName) {}

  void InitCtrl() override;
};

}  // namespace game
