#pragma once
// The enumerations the tables, saves and messages share, each with its names:
// table cells name values (matched ignoring case), the headless driver prints
// them, and enumeration save keys are the value's name.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "game/core/MissionType.h"

namespace game {

enum class FactoryType : std::int32_t { FirstFactory = 1, SecondFactory = 2 };
enum class ProductType : std::int32_t { Egg = 1, Milk = 2, Wool = 3 };
enum class WeaponCdt : std::int32_t { Cut = 0, Burst = 1 };
enum class UpgradeType : std::int32_t { Common = 0, Epic = 1 };
enum class ProfitType : std::int32_t {
  ConveyorSpeed = 0, ProductPrice = 1, Efficiency = 2, Revenue = 3, AutoCollectTime = 4,
  BoostTime = 5, ResearchCost = 6, GoldProduct = 7, FreeCash = 8
};
enum class BoostType : std::int32_t {
  Boost_x2 = 0, Boost_x4 = 1, Boost_x5 = 2, Boost_x10 = 3, Boost_x20 = 4, Boost_x50 = 5,
  Boost_x100 = 6, Boost_x500 = 7, Boost_x1000 = 8
};
enum class CEOSkillType : std::int32_t {
  AwayTime = 0, AwayProfit = 1, UpgradePrice1 = 2, UpgradePrice2 = 3, Profits = 4, FactorTime = 5,
  FloorTime = 6
};
enum class MissionMethod : std::int32_t { Global = 0, Single = 1 };
enum class RewardType : std::int32_t { Coin = 0, Item = 1, Diamond = 2 };
enum class AchievementType : std::int32_t { Product = 0 };
enum class UnLockType : std::int32_t { None = 0, Gold = 1, Task = 2, AD = 3, Diamond = 4 };
enum class ItemType : std::int32_t { TimeWarp = 0, Boost = 1 };
enum class TipGiftType : std::int32_t { None = 0, Cash = 1, GoldProduct = 2 };
enum class TipGuideType : std::int32_t {
  Upgrade = 0, Research = 1, Achievement = 2, Mission = 3, Farm = 4, Shop = 5, GoldItem = 6, Spin = 7
};
enum class TipGuildShowType : std::int32_t { Sigle = 0, Random = 1 };

template <class E>
struct EnumNames;  // specialised below: `values` (value and name) and `typeName`

#define CW_ENUM_NAMES(E, ...)                                                  \
  template <>                                                                  \
  struct EnumNames<E> {                                                        \
    using enum E;                                                              \
    static constexpr std::string_view typeName = #E;                           \
    static constexpr std::pair<E, std::string_view> values[] = {__VA_ARGS__}; \
  };

CW_ENUM_NAMES(FactoryType, {FirstFactory, "FirstFactory"}, {SecondFactory, "SecondFactory"})
CW_ENUM_NAMES(ProductType, {Egg, "Egg"}, {Milk, "Milk"}, {Wool, "Wool"})
CW_ENUM_NAMES(WeaponCdt, {Cut, "Cut"}, {Burst, "Burst"})
CW_ENUM_NAMES(UpgradeType, {Common, "Common"}, {Epic, "Epic"})
CW_ENUM_NAMES(ProfitType, {ConveyorSpeed, "ConveyorSpeed"}, {ProductPrice, "ProductPrice"},
              {Efficiency, "Efficiency"}, {Revenue, "Revenue"}, {AutoCollectTime, "AutoCollectTime"},
              {BoostTime, "BoostTime"}, {ResearchCost, "ResearchCost"}, {GoldProduct, "GoldProduct"},
              {FreeCash, "FreeCash"})
CW_ENUM_NAMES(BoostType, {Boost_x2, "Boost_x2"}, {Boost_x4, "Boost_x4"}, {Boost_x5, "Boost_x5"},
              {Boost_x10, "Boost_x10"}, {Boost_x20, "Boost_x20"}, {Boost_x50, "Boost_x50"},
              {Boost_x100, "Boost_x100"}, {Boost_x500, "Boost_x500"}, {Boost_x1000, "Boost_x1000"})
CW_ENUM_NAMES(CEOSkillType, {AwayTime, "AwayTime"}, {AwayProfit, "AwayProfit"},
              {UpgradePrice1, "UpgradePrice1"}, {UpgradePrice2, "UpgradePrice2"}, {Profits, "Profits"},
              {FactorTime, "FactorTime"}, {FloorTime, "FloorTime"})
CW_ENUM_NAMES(MissionType, {Null, "Null"}, {UnlockFactory, "UnlockFactory"}, {ReachFloor, "ReachFloor"},
              {ReachFloorAny, "ReachFloorAny"}, {PlayTime, "PlayTime"}, {Earn, "Earn"}, {Spend, "Spend"})
CW_ENUM_NAMES(MissionMethod, {Global, "Global"}, {Single, "Single"})
CW_ENUM_NAMES(RewardType, {Coin, "Coin"}, {Item, "Item"}, {Diamond, "Diamond"})
CW_ENUM_NAMES(AchievementType, {Product, "Product"})
CW_ENUM_NAMES(UnLockType, {None, "None"}, {Gold, "Gold"}, {Task, "Task"}, {AD, "AD"}, {Diamond, "Diamond"})
CW_ENUM_NAMES(ItemType, {TimeWarp, "TimeWarp"}, {Boost, "Boost"})
CW_ENUM_NAMES(TipGiftType, {None, "None"}, {Cash, "Cash"}, {GoldProduct, "GoldProduct"})
CW_ENUM_NAMES(TipGuideType, {Upgrade, "Upgrade"}, {Research, "Research"}, {Achievement, "Achievement"},
              {Mission, "Mission"}, {Farm, "Farm"}, {Shop, "Shop"}, {GoldItem, "GoldItem"}, {Spin, "Spin"})
CW_ENUM_NAMES(TipGuildShowType, {Sigle, "Sigle"}, {Random, "Random"})

// The value's name; a value with no name prints as its number.
template <class E>
constexpr std::string_view EnumName(E value) {
  for (const auto& [v, name] : EnumNames<E>::values) {
    if (v == value) return name;
  }
  return {};
}

// The enumeration's own name ("ProfitType"), which table error lines quote.
template <class E>
constexpr std::string_view EnumTypeName() {
  return EnumNames<E>::typeName;
}

// The value named `text`, ignoring case, or none.
template <class E>
constexpr std::optional<E> EnumParse(std::string_view text) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (const auto& [v, name] : EnumNames<E>::values) {
    if (name.size() != text.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) same = lower(name[i]) == lower(text[i]);
    if (same) return v;
  }
  return std::nullopt;
}

}  // namespace game
