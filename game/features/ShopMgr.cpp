#include "game/features/ShopMgr.h"

#include <string>

#include "game/core/LocalSave.h"
#include "game/core/Log.h"
#include "game/data/RefRecords.h"

namespace game {

void ShopMgr::Init() {
  InitList();
  Send::RegisterMsg(SendType::TryUnLockItem, BroadcastCallBack::Of(this, &ShopMgr::OnUnLockItem));
}

void ShopMgr::Clear() {
  Send::UnregisterMsg(SendType::TryUnLockItem, BroadcastCallBack::Of(this, &ShopMgr::OnUnLockItem));
}

void ShopMgr::InitList() {
  itemInfoDic.clear();
  for (const auto& [id, row] : RefShop::cacheMap()) {
    itemInfoDic[row.ItemType].push_back(std::make_unique<ShopItemInfo>(row));
  }
}

std::int32_t ShopMgr::UseItemId() const { return LocalSave::GetInt(USE_ITEM_ID, 0); }

void ShopMgr::SetUseItemId(std::int32_t value) {
  LocalSave::SetInt(USE_ITEM_ID, value);
  Send::SendMsg(SendType::UseItemChange, MakeArgs(value));
}

std::vector<ShopItemInfo*> ShopMgr::GetTypeList(ItemType type) const {
  std::vector<ShopItemInfo*> list;
  auto found = itemInfoDic.find(type);
  if (found == itemInfoDic.end()) return list;
  for (const auto& info : found->second) list.push_back(info.get());
  return list;
}

ShopItemInfo* ShopMgr::GetItemInfo(std::int32_t itemId) const {
  const RefShop* row = RefShop::GetRef(itemId);
  if (!row) return nullptr;
  for (ShopItemInfo* info : GetTypeList(row->ItemType)) {
    if (info->refShop->ItemId == itemId) return info;
  }
  return nullptr;
}

void ShopMgr::TryUnLockItem(std::int32_t itemId) {
  ShopItemInfo* info = GetItemInfo(itemId);
  if (!info) {
    Log::Error("iteminfo is null:" + std::to_string(itemId));
    return;
  }
  if (!info->CanUnLock()) {
    Log::Warning("Condition is Fail:" + std::to_string(itemId));
    return;
  }
  info->UnLock();
}

void ShopMgr::OnUnLockItem(const MsgArgs& args) { TryUnLockItem(ArgInt(args, 0)); }

}  // namespace game
