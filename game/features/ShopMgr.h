#pragma once
// The shop's offers, grouped by kind in table order, and the purchase asked
// for through TryUnLockItem. The shop screen reads the groups; the buy
// buttons go through ShopWindow.
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "game/core/SaveKeys.h"
#include "game/core/Send.h"
#include "game/core/Singleton.h"
#include "game/data/Enums.h"
#include "game/features/ShopItemInfo.h"

namespace game {

class ShopMgr : public Singleton<ShopMgr> {
 public:
  static constexpr std::string_view USE_ITEM_ID = SaveKeys::UseItemID;

  // After the boosts: the offers, then the purchase message.
  void Init();
  void Clear();
  void InitList();

  // The item in use, read from its key; a write saves it and announces
  // UseItemChange.
  std::int32_t UseItemId() const;
  void SetUseItemId(std::int32_t value);

  // The offers of one kind in table order (an empty list for a kind with none).
  std::vector<ShopItemInfo*> GetTypeList(ItemType type) const;
  // The offer of that id, or none.
  ShopItemInfo* GetItemInfo(std::int32_t itemId) const;
  // Buys the offer when its condition holds; logs why not otherwise.
  void TryUnLockItem(std::int32_t itemId);

  std::map<ItemType, std::vector<std::unique_ptr<ShopItemInfo>>> itemInfoDic;

 private:
  void OnUnLockItem(const MsgArgs& args);
};

}  // namespace game
