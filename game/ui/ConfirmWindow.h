#pragma once
// A small yes-or-no question over the game: the question, Yes and No. Only
// Yes runs what was asked about; No, Escape and a tap beside the window
// drop it. Asking again while a question is open replaces it (the earlier
// one counts as answered No).
#include <functional>
#include <string>
#include <string_view>

#include "game/ui/WindowMgr.h"

namespace engine::ui {
class Text;
}

namespace game {

class ConfirmWindow : public BaseWindowWrapper<ConfirmWindow> {
 public:
  static constexpr const char* kWindowName = "ConfirmWindow";
  static constexpr std::string_view txtQuestion = "Root/BG/txtQuestion";
  static constexpr std::string_view btnYes = "Root/BG/btnYes";
  static constexpr std::string_view btnNo = "Root/BG/btnNo";

  // Shows `question`; `yes` runs once if the player says Yes.
  static void Ask(std::string question, std::function<void()> yes);

  const std::string& Question() const { return question_; }
  bool Pending() const { return static_cast<bool>(yes_); }

  void OnYesClick();
  void OnNoClick();

  void InitCtrl() override;
  void OnPreOpen() override;
  // Every way out but Yes is No.
  void CloseWindow() override { OnNoClick(); }

 private:
  std::string question_;
  std::function<void()> yes_;
  engine::ui::Text* questionText_ = nullptr;
};

}  // namespace game
