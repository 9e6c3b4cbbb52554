#include "game/features/ShopItemInfo.h"

#include <string>

#include "game/core/LocalSave.h"
#include "game/core/Log.h"
#include "game/core/Send.h"
#include "game/core/ToolMgr.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/features/BoostMgr.h"
#include "game/features/ShopMgr.h"
#include "game/ui/MsgTipWindow.h"

namespace game {

namespace {

// An unknown kind read from the table as a number prints as that number.
std::string TypeName(UnLockType type) {
  const std::string_view name = EnumName(type);
  return name.empty() ? std::to_string(static_cast<std::int32_t>(type)) : std::string(name);
}

}  // namespace

ShopItemInfo::ShopItemInfo(const RefShop& row) : refShop(&row) { Refresh(); }

void ShopItemInfo::Refresh() {
  itemState =
      LocalSave::GetBool(SaveKeys::UnLockItemId(refShop->ItemId), false) ? ShopItemState::CanUse : ShopItemState::Lock;
  if (refShop->ItemId == ShopMgr::Instance().UseItemId()) itemState = ShopItemState::InUse;
}

bool ShopItemInfo::CanUnLock() const {
  switch (refShop->UnLockType) {
    case UnLockType::None: return true;
    case UnLockType::Gold: return CurrencyMgr::Instance().Gold() >= refShop->Param;
    case UnLockType::Task:
      // The task registry is empty in this game, so the lookup always fails.
      Log::Error("taskinfo is null:" + std::to_string(refShop->Param));
      return false;
    case UnLockType::Diamond: return CurrencyMgr::Instance().Diamond() >= refShop->Param;
    case UnLockType::AD:
    default: Log::Error("not define type:" + TypeName(refShop->UnLockType)); return false;
  }
}

bool ShopItemInfo::UnLock() {
  // A boost offer naming a boost row that does not exist would take the
  // price and grant nothing: it is not sold at all.
  if (refShop->ItemType == ItemType::Boost && !BoostMgr::Instance().GetInfo(refShop->Value)) {
    Log::Error("BoostInfo is null!");
    return false;
  }
  if (refShop->UnLockType == UnLockType::Diamond) CurrencyMgr::Instance().MinusDiamond(refShop->Param);
  switch (refShop->ItemType) {
    case ItemType::Boost:
      BoostMgr::Instance().AddBoost(refShop->Value, true, true);
      MsgTipWindow::ShowTip("Get {0} Boost!", {refShop->Desc});
      break;
    case ItemType::TimeWarp: {
      const double amount = FactoryMgr::Instance().FactorysPerSecondIncome * refShop->Value;
      CurrencyMgr::Instance().AddCoin(amount);
      MsgTipWindow::ShowTip("Get {0} Cash!", {ToolMgr::ACNum(amount, false, 3)});
      break;
    }
    default:
      LocalSave::SetBool(SaveKeys::UnLockItemId(refShop->ItemId), true);
      Refresh();
      break;
  }
  Send::SendMsg(SendType::UnLockItemSuccess, MakeArgs(itemState));
  return true;
}

UnLockItemResult ShopItemInfo::TryUnLockItem() {
  if (itemState != ShopItemState::Lock) return UnLockItemResult::Unlocked;
  if (!CanUnLock()) return UnLockItemResult::Fail;
  Send::SendMsg(SendType::TryUnLockItem, MakeArgs(refShop->ItemId));
  return UnLockItemResult::Success;
}

}  // namespace game
