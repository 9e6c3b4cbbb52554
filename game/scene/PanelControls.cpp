#include "game/scene/PanelControls.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRoot.h"
#include "game/core/Game.h"

namespace game {

void SetShown(engine::Node* control, bool shown) {
  if (control && control->ActiveSelf() != shown) control->SetActive(shown);
}

void CheckBtn(engine::Node* control, FeaturesType feature) {
  SetShown(control, FeaturesLimitMgr::Instance().IsFeaturesOpen(feature));
}

engine::Node* FindChild(engine::Node* parent, std::string_view path) {
  return parent ? parent->Find(path) : nullptr;
}

engine::ui::Text* FindText(engine::Node* parent, std::string_view path) {
  engine::Node* node = path.empty() ? parent : FindChild(parent, path);
  return node ? node->GetComponent<engine::ui::Text>() : nullptr;
}

void SetText(engine::ui::Text* text, std::string value) {
  if (text && text->Value() != value) text->SetText(std::move(value));
}

void ClickHandlers::Add(engine::Node* control, std::function<void()> onClick) {
  auto* button = control ? control->GetComponent<engine::ui::Button>() : nullptr;
  if (!button) return;
  added_.push_back({button, button->AddListener(std::move(onClick))});
}

void ClickHandlers::Clear() {
  for (const Added& a : added_) a.button->RemoveListener(a.handle);
  added_.clear();
}

void DeferredRefresh::Arm() {
  if (handle_ != 0) return;
  engine::ui::UIRoot& ui = Game::Current().Ui();
  handle_ = ui.AddBeforeLayout([this] {
    if (!dirty_) return;
    dirty_ = false;
    refresh_();
  });
  ui_ = engine::WeakNode(ui.GetNode());
}

void DeferredRefresh::Disarm() {
  if (handle_ == 0) return;
  // The interface may have gone first, at the end of the game.
  if (engine::Node* node = ui_.Get()) {
    if (auto* ui = node->GetComponent<engine::ui::UIRoot>()) ui->RemoveBeforeLayout(handle_);
  }
  handle_ = 0;
  dirty_ = false;
}

}  // namespace game
