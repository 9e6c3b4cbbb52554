#pragma once
// The start-up load of every reference table into its record type's table.
// Nothing is loaded later, and nothing is ever unloaded or reloaded.
#include <cstdint>

#include "engine/base/Routine.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/Log.h"
#include "game/core/Singleton.h"
#include "game/data/D2TableMgr.h"

namespace game {

template <class T>
class BaseRefDataMgr : public Singleton<T> {
 public:
  // Tables whose text was asked for but not yet filed.
  std::int32_t pendings = 0;

  // Loads one table into `table` and ends once nothing is pending.
  template <class TKey, class TValue>
  engine::Routine Co_LoadGeneric(RefTable<TKey, TValue>& table) {
    Request(table);
    // The asset read is synchronous, so this normally never waits.
    while (pendings > 0) co_await engine::NextFrame{};
  }

  // The same without waiting.
  template <class TKey, class TValue>
  void LoadGeneric(RefTable<TKey, TValue>& table) {
    Log::Info("LoadTable:<" + RefAssetName<TValue>() + "> start ...");
    Request(table);
  }

 private:
  template <class TKey, class TValue>
  void Request(RefTable<TKey, TValue>& table) {
    ++pendings;
    LocalAssetMgr::Instance().Load_RefData(RefAssetName<TValue>(), [this, &table](const TextAsset* asset) {
      const TableRows rows = D2TableMgr::LoadTable(asset, 2, 3);
      if (D2TableMgr::LoadByTable(table, rows)) --pendings;
    });
  }
};

class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
 public:
  void InitBasic() {}
  // Loads the game's sixteen tables one after another; the units then become
  // the big-number texts.
  engine::Routine Init();

 private:
  void HandUnitTexts();
};

}  // namespace game
