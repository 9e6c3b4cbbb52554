#pragma once
// The upgrade screen: one list per upgrade family, each with a title button
// that makes it the list shown. Common comes first; the screen then keeps the
// last chosen list for as long as the game runs. Rows follow the wallet and
// the levels while the screen is open: coins refresh the Common list,
// diamonds the Epic list, a level gained both.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/Send.h"
#include "game/data/Enums.h"
#include "game/ui/WindowMgr.h"

namespace game {

class UpgradeInfo;

// One row: what it shows of its upgrade, and its two buttons.
class UpgradeView {
 public:
  // Binds the row to `info` and refreshes it. The name, icon and description
  // are set only when the row changes to another upgrade.
  void SetData(UpgradeInfo* info);
  void Refresh();
  // The buy button: buys only when the upgrade was affordable at the last
  // refresh (the button was not greyed out) and still is.
  bool OnBuyClick();
  // The advertisement button of a Common row: one free level for a video.
  bool OnADClick();

  UpgradeInfo* info = nullptr;
  std::int32_t boundIndex = -1;  // Index of the upgrade the texts were set for
  std::string name;
  std::string icon;  // from the "UI" sprite set
  std::string desc;
  std::string levelText;  // "LV 3"
  float fill = 0.0f;
  std::string fillText;  // the current total bonus, empty at level 0
  bool maxShown = false;
  bool buyShown = true;
  std::string buyText;  // the price
  bool buyInactive = false;
  bool lockShown = false;
  bool adShown = false;
  std::string adText;  // "level+1"
  bool canUpgrade = false;  // kept from the last refresh
};

class UpgradeWindow : public BaseWindow {
 public:
  static constexpr const char* kWindowName = "UpgradeWindow";

  UpgradeWindow() : BaseWindow(kWindowName) {}

  // Fills both lists from the upgrades of the moment.
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  // The title button of a list. The list already shown ignores it.
  bool OnTitleClick(UpgradeType type);
  UpgradeType ShownType() const { return shownType_; }

  std::vector<UpgradeView>& Rows(UpgradeType type) { return type == UpgradeType::Epic ? epicRows : commonRows; }
  // The row showing upgrade `index`, or none.
  UpgradeView* FindRow(std::int32_t index);

  void RefreshList(UpgradeType type);

  std::vector<UpgradeView> commonRows;
  std::vector<UpgradeView> epicRows;

 private:
  void Fill(UpgradeType type);
  void OnGoldChange(const MsgArgs& args);
  void OnDiamondChange(const MsgArgs& args);
  void OnResearchRefresh(const MsgArgs& args);

  UpgradeType shownType_ = UpgradeType::Common;
};

}  // namespace game
