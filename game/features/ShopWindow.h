#pragma once
// The shop screen: a time-warp group and a boost group, one row per offer.
// The rows are rebuilt each time the screen opens (a time warp's title is
// the payment it would make at the current income) and whenever an offer
// changes. Opening it also lends the screen the top bar's close button.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Send.h"
#include "game/core/Types.h"
#include "game/ui/WindowMgr.h"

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
  // Where the flying coins of a time warp start; the rows have no place on
  // screen in a game without a window.
  Vec3 position{};
};

class ShopWindow : public BaseWindow {
 public:
  static constexpr const char* kWindowName = "ShopWindow";
  // Coin icons that fly to the wallet after a time warp.
  static constexpr std::int32_t kFlyCoinCount = 20;

  ShopWindow() : BaseWindow(kWindowName) {}

  void OnOpen() override;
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
  void OnItemChange(const MsgArgs& args);
  static void RefreshTimeWarpRow(ShopRowView& row);
  static void RefreshBoostRow(ShopRowView& row);
  static void RefreshGroup(std::vector<ShopRowView>& rows, const std::vector<ShopItemInfo*>& infos,
                           void (*refresh)(ShopRowView&));
};

}  // namespace game
