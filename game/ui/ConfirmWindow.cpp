#include "game/ui/ConfirmWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Util.h"

namespace game {

void ConfirmWindow::Ask(std::string question, std::function<void()> yes) {
  ConfirmWindow& window = Instance();
  window.question_ = std::move(question);
  window.yes_ = std::move(yes);
  if (window.questionText_) window.questionText_->SetText(window.question_);
  WindowMgr::Instance().OpenWindow<ConfirmWindow>();
}

void ConfirmWindow::OnYesClick() {
  if (!HasOpen()) return;
  // Taken first: what Yes runs may ask again.
  std::function<void()> yes = std::move(yes_);
  yes_ = nullptr;
  WindowMgr::Instance().CloseWindow(Name());
  if (yes) yes();
}

void ConfirmWindow::OnNoClick() {
  yes_ = nullptr;
  WindowMgr::Instance().CloseWindow(Name());
}

void ConfirmWindow::OnPreOpen() {
  if (questionText_) questionText_->SetText(question_);
}

void ConfirmWindow::InitCtrl() {
  const engine::Node* root = Root();
  if (!root) return;
  questionText_ = Util::GetChildControl<engine::ui::Text>(root, txtQuestion);
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnYes)) b->AddListener([this] { OnYesClick(); });
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnNo)) b->AddListener([this] { OnNoClick(); });
}

}  // namespace game
