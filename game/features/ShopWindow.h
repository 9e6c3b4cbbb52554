#pragma once
// The shop screen: a time-warp group and a boost group, one row per offer.
// The rows are rebuilt each time the screen opens (a time warp's title is
// the payment it would make at the current income) and whenever an offer
// changes. Opening it also lends the screen the top bar's close button.
//
// On screen the two groups stand one under the other in a scroll view, each
// under its title; every row is a copy of "ui/Prefab/ShopItem".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/WeakNode.h"
#include "game/core/Send.h"
#include "game/core/Types.h"
#include "game/ui/WindowMgr.h"

namespace engine {
class Template;
}

namespace engine::ui {
class ScrollView;
}

namespace game {

class ShopItemInfo;

// One row of a group. Rows are kept and reused; a row left over from a
// longer list is hidden and keeps its old texts.
struct ShopRowView {
  ShopItemInfo* info = nullptr;
  std::string title;
  std::string subTitle;
  std::string price;
  bool shown = false;
  // Where the flying coins of a time warp start: the row's place on screen
  // when it is drawn (taken as it is pressed), else left as it is.
  Vec3 position{};
  // The row's copy of the row template, when the screen has a template.
  engine::WeakNode item;
};

class ShopWindow : public BaseWindow {
 public:
  static constexpr const char* kWindowName = "ShopWindow";
  // Coin icons that fly to the wallet after a time warp.
  static constexpr std::int32_t kFlyCoinCount = 20;

  static constexpr std::string_view scrollView = "Root/BG/Scroll";
  static constexpr std::string_view timeWarpTitle = "Root/BG/Scroll/Content/TimeWarpTitle";
  static constexpr std::string_view timeWarpGroup = "Root/BG/Scroll/Content/TimeWarp";
  static constexpr std::string_view boostTitle = "Root/BG/Scroll/Content/BoostTitle";
  static constexpr std::string_view boostGroup = "Root/BG/Scroll/Content/Boost";
  // The row template ("ui/Prefab/" + name) and its controls.
  static constexpr std::string_view kRowTemplate = "ShopItem";
  static constexpr std::string_view txtTitle = "txtTitle";
  static constexpr std::string_view txtSubTitle = "txtSubTitle";
  static constexpr std::string_view txtPrice = "btnBuy/txtPrice";
  static constexpr std::string_view btnBuy = "btnBuy";
  static constexpr std::string_view imgIcon = "imgIcon";
  static constexpr const char* kTimeWarpIcon = "shop_warp";
  static constexpr const char* kBoostIcon = "icon_boost";
  // Between a group's last row and the next title.
  static constexpr float kGroupGap = 24.0f;

  ShopWindow() : BaseWindow(kWindowName) {}

  void InitCtrl() override;
  // The rows are filled before the screen shows, and the top bar's close
  // button with it.
  void OnPreOpen() override;
  void OnSettingsChange() override { RefreshGroups(); }
  void InitMsg() override;
  void ClearMsg() override;

  // Rebuilds both groups from the shop's lists.
  void RefreshGroups();
  // The buy button of a row of this screen: the purchase when its condition
  // holds; "Not much diamonds" when a diamond price cannot be paid; nothing
  // otherwise. Answers whether the offer was bought.
  bool OnBuyClick(std::vector<ShopRowView>& group, std::size_t row);

  // The row that shows the offer `itemId`, if the screen has one.
  struct RowRef {
    std::vector<ShopRowView>* group;
    std::size_t row;
  };
  std::optional<RowRef> FindRow(std::int32_t itemId);

  // What a time-warp row's title says: the payment at the current income.
  static std::string TimeWarpTitle(const ShopItemInfo& info);

  std::vector<ShopRowView> timeWarpRows;
  std::vector<ShopRowView> boostRows;
  // The scroll content's offset from its top.
  float scrollOffset = 0.0f;

 private:
  // A group on screen: its title, the node its rows are laid in, the rows'
  // picture.
  struct GroupCtrl {
    engine::WeakNode title;
    engine::WeakNode rows;
    const char* icon;
  };
  void OnItemChange(const MsgArgs& args);
  // Copies a group's rows to its row copies, making copies as needed.
  void BindGroup(std::vector<ShopRowView>& rows, const GroupCtrl& ctrl);
  // Stacks the titles and groups down the scroll content.
  void StackGroups();
  // The row's place on screen, when it has one.
  Vec3 RowPosition(const ShopRowView& row) const;
  static void RefreshTimeWarpRow(ShopRowView& row);
  static void RefreshBoostRow(ShopRowView& row);
  static void RefreshGroup(std::vector<ShopRowView>& rows, const std::vector<ShopItemInfo*>& infos,
                           void (*refresh)(ShopRowView&));

  engine::ui::ScrollView* scroll_ = nullptr;
  GroupCtrl timeWarpCtrl_{{}, {}, kTimeWarpIcon};
  GroupCtrl boostCtrl_{{}, {}, kBoostIcon};
  std::shared_ptr<const engine::Template> rowTemplate_;
};

}  // namespace game
