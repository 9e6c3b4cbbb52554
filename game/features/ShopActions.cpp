#include "game/features/ShopActions.h"

#include "game/features/BoostMgr.h"
#include "game/features/ShopItemInfo.h"
#include "game/features/ShopMgr.h"
#include "game/features/ShopWindow.h"
#include "game/ui/WindowMgr.h"

namespace game {

ShopActions::BuyResult ShopActions::OnBuyClick(std::int32_t itemId) {
  ShopWindow& shop = WindowMgr::Instance().OpenWindow<ShopWindow>();
  const auto row = shop.FindRow(itemId);
  if (!row) return BuyResult::NoSuchOffer;
  return shop.OnBuyClick(*row->group, row->row) ? BuyResult::Bought : BuyResult::Refused;
}

std::optional<std::string> ShopActions::Title(std::int32_t itemId) {
  WindowMgr& windows = WindowMgr::Instance();
  if (windows.IsOpen<ShopWindow>()) {
    ShopWindow& shop = windows.GetWindow<ShopWindow>();
    if (const auto row = shop.FindRow(itemId)) return (*row->group)[row->row].title;
    return std::nullopt;
  }
  const RefShop* row = RefShop::cacheMap().Find(itemId);
  const ShopItemInfo* info = row ? ShopMgr::Instance().GetItemInfo(itemId) : nullptr;
  if (!info) return std::nullopt;
  switch (row->ItemType) {
    case ItemType::TimeWarp: return ShopWindow::TimeWarpTitle(*info);
    case ItemType::Boost:
      // A boost row whose boost is missing keeps the template's text.
      return BoostMgr::Instance().GetInfo(row->Value) ? row->Desc : std::string();
  }
  return std::nullopt;
}

}  // namespace game
