#include "game/scene/KeysWindow.h"

#include <string>

#include "engine/res/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/Util.h"
#include "game/scene/Hotkeys.h"

namespace game {

void KeysWindow::InitCtrl() {
  engine::Node* root = Root();
  if (!root) return;
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnClose)) b->AddListener([this] { CloseWindow(); });
  engine::Node* list = root->Find(listPath);
  const auto row = LocalAssetMgr::Instance().Load_UIPrefab(kRowTemplate);
  if (!list || !row) return;  // the loader has logged a missing row
  // The list never changes while the game runs: the rows are written once.
  for (const KeyHelp& help : Hotkeys::Help()) {
    engine::Node* node = row->Instantiate(*list);
    if (!node) continue;
    node->SetName(std::string(kRowName));
    if (auto* t = Util::GetChildControl<engine::ui::Text>(node, txtKeys)) t->SetText(std::string(help.keys));
    if (auto* t = Util::GetChildControl<engine::ui::Text>(node, txtDoes)) t->SetText(std::string(help.does));
  }
}

}  // namespace game
