#include "game/data/RefDataMgr.h"

#include <string>
#include <vector>

#include "game/core/CoDelegator.h"
#include "game/core/ToolMgr.h"
#include "game/data/RefRecords.h"

namespace game {

engine::Routine RefDataMgr::Init() {
  Log::Info("RefDataMgr Init Start!!!");
  // The order matters to nobody but the log; it is the order the game has
  // always loaded in. RefLanguage is not among them.
  std::vector<engine::Routine> loads;
  loads.push_back(Co_LoadGeneric(RefFloor::cacheMap()));
  loads.push_back(Co_LoadGeneric(RefProduct::cacheMap()));
  loads.push_back(Co_LoadGeneric(RefUnits::cacheMap()));
  loads.push_back(Co_LoadGeneric(RefWorld::cacheMap()));
  loads.push_back(Co_LoadGeneric(RefMap::cacheMap()));
  loads.push_back(Co_LoadGeneric(RefCEO::cacheMap()));
  loads.push_back(Co_LoadGeneric(RefCEOSkill::cacheMap()));
  loads.push_back(Co_LoadGeneric(RefBoost::cacheMap()));
  loads.push_back(Co_LoadGeneric(RefShop::cacheMap()));
  loads.push_back(Co_LoadGeneric(RefMission::cacheMap()));
  loads.push_back(Co_LoadGeneric(RefSpin::cacheMap()));
  loads.push_back(Co_LoadGeneric(RefUpgrade::cacheMap()));
  loads.push_back(Co_LoadGeneric(RefAchievement::cacheMap()));
  loads.push_back(Co_LoadGeneric(RefTipGift::cacheMap()));
  loads.push_back(Co_LoadGeneric(RefTipGuide::cacheMap()));
  loads.push_back(Co_LoadGeneric(RefTipNews::cacheMap()));
  for (engine::Routine& load : loads) co_await CoDelegator::Instance().Coroutine(std::move(load));
  HandUnitTexts();
  Log::Info("RefDataMgr Init End!!!");
}

void RefDataMgr::HandUnitTexts() {
  // Unit n is the row keyed n - 1, so the list runs over the keys 0, 1, 2, ...
  // whatever order the rows were written in; a key left out gives no text.
  const RefTable<std::int32_t, RefUnits>& units = RefUnits::cacheMap();
  std::vector<std::string> texts;
  texts.reserve(units.size());
  for (std::int32_t key = 0; static_cast<std::size_t>(key) < units.size(); ++key) {
    const RefUnits* unit = units.Find(key);
    texts.push_back(unit ? unit->Part : std::string());
  }
  ToolMgr::Instance().SetUnitTexts(std::move(texts));
}

}  // namespace game
