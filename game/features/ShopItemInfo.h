#pragma once
// One offer of the shop table. Offers are never used up: a time warp or a
// boost can be bought again and again, so their state stays Lock and the
// shop screen ignores it. The saved unlock flag and the item in use belong
// to items of other kinds, which this shop does not sell.
#include <cstdint>
#include <string_view>

#include "game/core/SaveKeys.h"
#include "game/data/Enums.h"
#include "game/data/RefRecords.h"

namespace game {

enum class ShopItemState : std::int32_t { InUse = 0, CanUse = 1, Lock = 2 };
enum class UnLockItemResult : std::int32_t { Unlocked = 0, Fail = 1, Success = 2 };

CW_ENUM_NAMES(ShopItemState, {InUse, "InUse"}, {CanUse, "CanUse"}, {Lock, "Lock"})
CW_ENUM_NAMES(UnLockItemResult, {Unlocked, "Unlocked"}, {Fail, "Fail"}, {Success, "Success"})

class ShopItemInfo {
 public:
  static constexpr std::string_view UNLOCK_KEY = "UnLockItemId";
  static constexpr std::string_view NEW_ITEM_KEY = "NewItemId";

  explicit ShopItemInfo(const RefShop& row);

  const RefShop* refShop;
  ShopItemState itemState = ShopItemState::Lock;

  // Lock, CanUse once the saved unlock flag is set, InUse when it is the
  // shop's item in use.
  void Refresh();
  // Whether the offer's condition holds now. Task and AD offers can never be
  // obtained: no task is ever registered and ads are not a way to pay here.
  bool CanUnLock() const;
  // The purchase itself; callers check CanUnLock first. A boost offer whose
  // boost row is missing is refused before anything is paid. Answers
  // whether the purchase was made.
  bool UnLock();
  // Asks the shop to buy this offer (TryUnLockItem) when it is locked and
  // its condition holds.
  UnLockItemResult TryUnLockItem();
};

}  // namespace game
