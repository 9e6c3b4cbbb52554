#include "game/economy/SceneOverlays.h"

// The interface the scene's views are written against; the overlays' own
// rules are filled in beside it.

namespace game {

FloorUI::FloorUI(engine::Node* root) : root_(root) {}
void FloorUI::SetData(FloorInfo* floor) { floor_ = floor; }
void FloorUI::ClearData() { floor_ = nullptr; }
void FloorUI::Refresh() {}
void FloorUI::RefreshIncome() {}

FactoryUI::FactoryUI(engine::Node* root) : root_(root) {}
void FactoryUI::SetData(FactoryInfo* factory) { factory_ = factory; }
void FactoryUI::ClearData() { factory_ = nullptr; }
void FactoryUI::RefreshUI() {}
void FactoryUI::RefreshUnlock() {}

FactoryCollectUI::FactoryCollectUI(engine::Node* root) : root_(root) {}
void FactoryCollectUI::SetData(FactoryInfo* factory) { factory_ = factory; }
void FactoryCollectUI::ClearData() { factory_ = nullptr; }
void FactoryCollectUI::RefreshCoin() {}
void FactoryCollectUI::RefreshIncome() {}

}  // namespace game
