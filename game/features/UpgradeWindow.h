#pragma once
// The upgrade screen: one list per upgrade family, each with a title button
// that makes it the list shown. Common comes first; the screen then keeps the
// last chosen list for as long as the game runs. Rows follow the wallet and
// the levels while the screen is open: coins refresh the Common list,
// diamonds the Epic list, a level gained both.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/WeakNode.h"
#include "game/core/Send.h"
#include "game/data/Enums.h"
#include "game/features/Payback.h"
#include "game/features/PaybackAdvice.h"
#include "game/ui/WindowMgr.h"

namespace engine {
class Template;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class UpgradeInfo;

// One row: what it shows of its upgrade, and its two buttons. Headless it is
// the fields alone; bound to a copy of the row template it also writes them
// into that copy's widgets.
class UpgradeView {
 public:
  // Child paths inside a row.
  static constexpr std::string_view imgIcon = "imgIcon";
  static constexpr std::string_view txtName = "txtName";
  static constexpr std::string_view txtDesc = "txtDesc";
  static constexpr std::string_view txtLv = "txtLv";
  static constexpr std::string_view imgFill = "Progress/imgFill";
  static constexpr std::string_view txtFill = "Progress/txtFill";
  static constexpr std::string_view imgMax = "imgMax";
  static constexpr std::string_view btnBuy = "btnBuy";
  static constexpr std::string_view txtCost = "btnBuy/txtCost";
  static constexpr std::string_view imgUnActive = "btnBuy/unactive";
  static constexpr std::string_view btnAD = "btnAD";
  static constexpr std::string_view txtAD = "btnAD/txtLevel";
  static constexpr std::string_view imgLock = "lock";
  // The payback advisor's line under the buy button, and its best-buy tag.
  static constexpr std::string_view txtPayback = "txtPayback";
  static constexpr std::string_view imgBest = "txtPayback/imgBest";

  // The row's widgets from `item`; the next SetData writes every text.
  void Bind(engine::Node* item);
  engine::Node* Item() const { return item_.Get(); }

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
  // The payback advisor's, set by the window: "pays back in 3m 20s" or
  // empty, and whether this row is the best buy. Shown with the buy button.
  std::string paybackText;
  bool paybackBest = false;

 private:
  void DrawNames();
  void Draw();

  engine::WeakNode item_;
  engine::ui::Image* iconImage_ = nullptr;
  engine::ui::Text* nameText_ = nullptr;
  engine::ui::Text* descText_ = nullptr;
  engine::ui::Text* lvText_ = nullptr;
  engine::ui::Image* fillImage_ = nullptr;
  engine::ui::Text* fillText_ = nullptr;
  engine::ui::Text* costText_ = nullptr;
  engine::ui::Text* adLevelText_ = nullptr;
  engine::ui::Text* paybackText_ = nullptr;
  engine::WeakNode paybackBest_;
  engine::WeakNode max_;
  engine::WeakNode buy_;
  engine::WeakNode unActive_;
  engine::WeakNode ad_;
  engine::WeakNode lock_;
};

class UpgradeWindow : public BaseWindow {
 public:
  static constexpr const char* kWindowName = "UpgradeWindow";

  static constexpr std::string_view btnClose = "Root/BG/btnClose";
  static constexpr std::string_view btnCommon = "Root/BG/Titles/btnCommon";
  static constexpr std::string_view btnEpic = "Root/BG/Titles/btnEpic";
  static constexpr std::string_view commonList = "Root/BG/CommonList";
  static constexpr std::string_view epicList = "Root/BG/EpicList";
  // Each list's row template, the first row of that list.
  static constexpr std::string_view commonItem = "Root/BG/CommonList/Content/item";
  static constexpr std::string_view epicItem = "Root/BG/EpicList/Content/item";
  // The title button's look while its list is shown, and while it is not.
  static constexpr const char* kTabOn = "upg_tab_on";
  static constexpr const char* kTabOff = "upg_tab_off";

  UpgradeWindow() : BaseWindow(kWindowName) {}

  void InitCtrl() override;
  // Fills both lists from the upgrades of the moment, before the window
  // shows, so it opens on its rows and not on an empty frame.
  void OnPreOpen() override;
  void OnSettingsChange() override {
    RefreshList(UpgradeType::Common);
    RefreshList(UpgradeType::Epic);
  }
  void InitMsg() override;
  void ClearMsg() override;
  // The payback lines, worked out again when something they show changed.
  void Update(double dt) override;

  // The title button of a list. The list already shown ignores it.
  bool OnTitleClick(UpgradeType type);
  void OnCloseClick();
  UpgradeType ShownType() const { return shownType_; }

  std::vector<UpgradeView>& Rows(UpgradeType type) { return type == UpgradeType::Epic ? epicRows : commonRows; }
  // The row showing upgrade `index`, or none.
  UpgradeView* FindRow(std::int32_t index);

  void RefreshList(UpgradeType type);
  // The payback advisor's lines of the coin rows and the best buy among
  // them: only while their list is shown, and with the advisor on.
  void RefreshPayback();
  const std::optional<Purchase>& BestBuy() const { return bestBuy_; }

  std::vector<UpgradeView> commonRows;
  std::vector<UpgradeView> epicRows;

 private:
  // The drawn rows of one list: the template's own row first, then copies
  // of it made as a world needs more, never fewer (leftovers are hidden).
  struct ListCtrl {
    engine::WeakNode view;
    engine::WeakNode tab;
    engine::WeakNode content;
    std::shared_ptr<const engine::Template> rowCopy;
    std::vector<engine::WeakNode> items;
  };
  ListCtrl& Ctrl(UpgradeType type) { return type == UpgradeType::Epic ? epicCtrl_ : commonCtrl_; }
  void InitList(UpgradeType type, std::string_view list, std::string_view item, std::string_view tab);
  engine::Node* AddItem(UpgradeType type);
  // Takes `item` as the list's next row and wires its buttons to that place.
  void WireItem(UpgradeType type, engine::Node* item);
  void Fill(UpgradeType type);
  void ShowList();
  void OnGoldChange(const MsgArgs& args);
  void OnDiamondChange(const MsgArgs& args);
  void OnResearchRefresh(const MsgArgs& args);
  void OnPaybackChange(const MsgArgs& args);

  UpgradeType shownType_ = UpgradeType::Common;
  std::optional<Purchase> bestBuy_;
  PaybackPacer paybackPacer_;
  Subscriptions paybackSubscriptions_;
  ListCtrl commonCtrl_;
  ListCtrl epicCtrl_;
};

}  // namespace game
