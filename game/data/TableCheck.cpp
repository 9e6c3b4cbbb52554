#include "game/data/TableCheck.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <span>
#include <variant>

#include "game/core/LocalAssetMgr.h"
#include "game/core/Log.h"
#include "game/core/NetFormat.h"
#include "game/data/RefRecords.h"

namespace game {

namespace {

// What a number cell must hold. Every rule also wants a finite number.
enum class Need {
  Positive,     // above 0: ids, speeds, multiples
  NotNegative,  // 0 or more: prices, counts, times, weights, bonuses
  Lowering,     // above -1 and at most 0: a bonus that takes off a share
};

template <class T>
struct NumberRule {
  std::string_view column;
  std::variant<std::int32_t T::*, float T::*> field;
  Need need;
  bool (*applies)(const T&) = nullptr;  // null: every row
};

// One table: whether the game needs rows in it, and its number rules.
template <class T>
struct TableRules {
  bool required;
  std::initializer_list<NumberRule<T>> numbers;
};

bool RaisesIncome(const RefCEOSkill& s) {
  return s.CEOSkillType == CEOSkillType::Profits || s.CEOSkillType == CEOSkillType::AwayProfit ||
         s.CEOSkillType == CEOSkillType::AwayTime;
}
bool LowersCost(const RefCEOSkill& s) { return !RaisesIncome(s); }

template <class T>
std::string FileOf() {
  return std::string(LocalAssetMgr::basic_refdata) + RefAssetName<T>() + ".txt";
}

std::optional<std::string> Breaks(double v, Need need) {
  if (!std::isfinite(v)) return "is not a finite number";
  switch (need) {
    case Need::Positive:
      if (v <= 0) return netfmt::General(v) + " is not above 0";
      break;
    case Need::NotNegative:
      if (v < 0) return netfmt::General(v) + " is below 0";
      break;
    case Need::Lowering:
      if (v <= -1 || v > 0) return netfmt::General(v) + " is not above -1 and at most 0";
      break;
  }
  return std::nullopt;
}

template <class T>
std::optional<TableFault> Check(const TableRules<T>& rules) {
  const auto& table = T::cacheMap();
  if (table.empty()) {
    Log::Warning("Table " + FileOf<T>() + " has no rows");
    if (rules.required) return TableFault{FileOf<T>(), 0, "", "has no rows, and the game cannot run without it"};
    return std::nullopt;
  }
  for (std::size_t i = 0; i < table.size(); ++i) {
    const T& record = table.At(i);
    for (const NumberRule<T>& rule : rules.numbers) {
      if (rule.applies && !rule.applies(record)) continue;
      const double v = std::visit([&](auto member) { return static_cast<double>(record.*member); }, rule.field);
      if (auto problem = Breaks(v, rule.need)) {
        return TableFault{FileOf<T>(), record.line, std::string(rule.column), std::move(*problem)};
      }
    }
  }
  return std::nullopt;
}

// The rules that tie tables together: every world's first factory has its
// scenery, every floor's factory too and lies in a world, and there is a
// speed for level 1. The worlds go first: a broken world leaves every floor
// outside it, and the world is the place to mend.
std::optional<TableFault> CheckLinks() {
  for (const auto& [index, world] : RefWorld::cacheMap()) {
    if (world.EndFactory < world.StartFactory) {
      return TableFault{FileOf<RefWorld>(), world.line, "EndFactory", "ends before its StartFactory"};
    }
    if (!RefMap::cacheMap().Contains(world.StartFactory)) {
      return TableFault{FileOf<RefWorld>(), world.line, "StartFactory",
                        "factory " + std::to_string(world.StartFactory) + " has no row in " + FileOf<RefMap>()};
    }
  }
  for (const auto& [id, floor] : RefFloor::cacheMap()) {
    bool inWorld = false;
    for (const auto& [index, world] : RefWorld::cacheMap()) {
      inWorld = inWorld || (world.StartFactory <= floor.Factory && floor.Factory <= world.EndFactory);
    }
    if (!inWorld || !RefMap::cacheMap().Contains(floor.Factory)) {
      return TableFault{FileOf<RefFloor>(), floor.line, "Factory",
                        "factory " + std::to_string(floor.Factory) + " is in no world or has no row in " +
                            FileOf<RefMap>()};
    }
  }
  if (!RefProduct::cacheMap().Contains(1)) {
    return TableFault{FileOf<RefProduct>(), 0, "Lv", "has no row for level 1"};
  }
  return std::nullopt;
}

}  // namespace

std::string TableFault::Text() const {
  std::string text = file;
  if (row > 0) text += ", row " + std::to_string(row);
  if (!column.empty()) text += ", column " + column;
  return text + ": " + problem;
}

std::optional<TableFault> CheckTables() {
  using N = Need;
  // clang-format off
  const std::optional<TableFault> faults[] = {
      Check<RefFloor>({true, {{"FloorID", &RefFloor::FloorID, N::Positive}, {"Factory", &RefFloor::Factory, N::Positive},
                              {"GrindRate", &RefFloor::GrindRate, N::NotNegative},
                              {"UnlockTime", &RefFloor::UnlockTime, N::NotNegative}}}),
      Check<RefProduct>({true, {{"Lv", &RefProduct::Lv, N::Positive}, {"Speed", &RefProduct::Speed, N::Positive}}}),
      Check<RefWorld>({true, {{"WorldID", &RefWorld::WorldID, N::Positive},
                              {"StartFactory", &RefWorld::StartFactory, N::Positive}}}),
      Check<RefMap>({true, {{"Index", &RefMap::Index, N::Positive}}}),
      Check<RefUnits>({false, {}}),
      Check<RefCEO>({false, {{"Probability", &RefCEO::Probability, N::NotNegative},
                             {"Cost", &RefCEO::Cost, N::NotNegative}}}),
      Check<RefCEOSkill>({false, {{"Add", &RefCEOSkill::Add, N::NotNegative, RaisesIncome},
                                  {"Add", &RefCEOSkill::Add, N::Lowering, LowersCost}}}),
      Check<RefBoost>({false, {{"Multiple", &RefBoost::Multiple, N::Positive}, {"Time", &RefBoost::Time, N::NotNegative}}}),
      Check<RefShop>({false, {{"Param", &RefShop::Param, N::NotNegative}, {"Value", &RefShop::Value, N::NotNegative}}}),
      Check<RefMission>({false, {{"Condition", &RefMission::Condition, N::NotNegative},
                                 {"RewardValue", &RefMission::RewardValue, N::NotNegative}}}),
      Check<RefSpin>({false, {{"Value", &RefSpin::Value, N::NotNegative},
                              {"Probability", &RefSpin::Probability, N::NotNegative}}}),
      Check<RefUpgrade>({false, {{"BaseCost", &RefUpgrade::BaseCost, N::NotNegative},
                                 {"Profit", &RefUpgrade::Profit, N::NotNegative}, {"Max", &RefUpgrade::Max, N::NotNegative},
                                 {"GrindRate", &RefUpgrade::GrindRate, N::NotNegative}}}),
      Check<RefAchievement>({false, {{"Condition", &RefAchievement::Condition, N::NotNegative},
                                     {"Profit", &RefAchievement::Profit, N::NotNegative},
                                     {"Difficulty", &RefAchievement::Difficulty, N::NotNegative}}}),
      Check<RefTipGift>({false, {}}),
      Check<RefTipGuide>({false, {{"Time", &RefTipGuide::Time, N::NotNegative}}}),
      Check<RefTipNews>({false, {}}),
  };
  // clang-format on
  for (const auto& fault : faults) {
    if (fault) return fault;
  }
  return CheckLinks();
}

}  // namespace game
