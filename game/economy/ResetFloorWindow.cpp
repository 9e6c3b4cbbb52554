#include "game/economy/ResetFloorWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/NetFormat.h"
#include "game/core/SettingsMgr.h"
#include "game/core/Util.h"
#include "game/economy/EconomyActions.h"
#include "game/economy/FloorInfo.h"
#include "game/ui/ConfirmWindow.h"

namespace game {

void ResetFloorWindow::Open(FloorInfo* floor) {
  if (!floor) return;
  WindowMgr& windows = WindowMgr::Instance();
  windows.GetWindow<ResetFloorWindow>().SetData(floor);
  windows.OpenWindow<ResetFloorWindow>();
}

void ResetFloorWindow::SetData(FloorInfo* floor) {
  floorInfo_ = floor;
  Refresh();
}

void ResetFloorWindow::Refresh() {
  if (!floorInfo_) return;
  const std::int32_t lv = floorInfo_->PrestigeLv();
  const std::string next = std::to_string(lv + 1);
  curStage_ = netfmt::Composite("Stage {0} - {1}", {std::to_string(lv), "MAX"});
  nextStage_ = netfmt::Composite("Stage {0}", {next});
  // What the next stage adds on top of today's income: doubling each stage,
  // so +100% before the first prestige, +300% before the second.
  profit_ = netfmt::Composite("Profit + {0}", {netfmt::Custom(floorInfo_->GetPrestigeProfit(lv + 1) - 1.0, "0%")});
  icon_ = "ranking" + next;
  if (curStageText_) curStageText_->SetText(curStage_);
  if (nextStageText_) nextStageText_->SetText(nextStage_);
  if (profitText_) profitText_->SetText(profit_);
  if (iconImage_ && iconImage_->Sprite() != icon_) Util::SetSprite(iconImage_, icon_, "UI", false);
}

bool ResetFloorWindow::OnResetClick() {
  if (!HasOpen() || !floorInfo_) return false;
  if (!SettingsMgr::Instance().ConfirmPrestige()) return Prestige();
  const std::int32_t floorId = floorInfo_->RefFloor->FloorID;
  ConfirmWindow::Ask(ConfirmText(floorId), [this, floorId] {
    // Answered later: only for the floor still shown, in a window still open.
    if (HasOpen() && floorInfo_ && floorInfo_->RefFloor->FloorID == floorId) Prestige();
  });
  return true;
}

std::string ResetFloorWindow::ConfirmText(std::int32_t floorId) {
  return netfmt::Composite("Prestige floor {0}? Its level starts again from 1.", {std::to_string(floorId)});
}

bool ResetFloorWindow::Prestige() {
  return EconomyActions::OnPrestigeClick(floorInfo_->RefFloor->FloorID, [] {
    // The video ends a while later: the window found again, closed only if
    // the player left it open.
    WindowMgr& windows = WindowMgr::Instance();
    if (windows.IsOpen<ResetFloorWindow>()) windows.CloseWindow<ResetFloorWindow>();
  });
}

void ResetFloorWindow::OnCloseClick() { Close(); }

void ResetFloorWindow::Close() { WindowMgr::Instance().CloseWindow<ResetFloorWindow>(); }

void ResetFloorWindow::InitCtrl() {
  const engine::Node* root = Root();
  if (!root) return;
  curStageText_ = Util::GetChildControl<engine::ui::Text>(root, txtCurStage);
  nextStageText_ = Util::GetChildControl<engine::ui::Text>(root, txtNextStage);
  profitText_ = Util::GetChildControl<engine::ui::Text>(root, txtProfit);
  iconImage_ = Util::GetChildControl<engine::ui::Image>(root, imgIcon);
  // The window and its buttons live as long as the game: wired once.
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnReset)) b->AddListener([this] { OnResetClick(); });
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnClose)) b->AddListener([this] { OnCloseClick(); });
}

}  // namespace game
