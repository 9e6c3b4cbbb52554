// The shipped tables as one game: they load without a complaint, every cell
// that names a value names one exactly, every id points at a row that exists,
// the bonus sums stay inside the ranges the rules can take, and no amount a
// player can reach overflows or is shown without its unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/CoDelegator.h"
#include "game/core/ToolMgr.h"
#include "game/data/RefDataMgr.h"
#include "game/data/RefRecords.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

constexpr int kFloorsPerFactory = 10;
constexpr int kMaxFloorLevel = 25;
constexpr int kMaxCeoLevel = 5;
constexpr double kSpeedBoost = 3.0;  // the factory speed boost's production factor

const std::vector<std::string> kTables = {"floor", "product", "units",       "world",   "map",      "ceo",
                                          "ceoskill", "boost", "shop",        "mission", "spin",     "upgrade",
                                          "achievement", "tipgift", "tipguide", "tipnews"};

std::string TableText(const std::string& name) {
  std::ifstream in(std::filesystem::path(CW_SOURCE_DIR) / "assets" / "refdata" / (name + ".txt"),
                   std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Place of a floor in its factory, 1 ... 10.
int Place(int floorId) {
  const int p = floorId % kFloorsPerFactory;
  return p == 0 ? kFloorsPerFactory : p;
}

int PlaceholderCount(const std::string& text, const std::string& placeholder) {
  int n = 0;
  for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + 1)) ++n;
  return n;
}

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override { CoDelegator::Instance().Coroutine(RefDataMgr::Instance().Init()); }

  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& l : g->Log().Lines()) {
      if (l.level == engine::LogLevel::Error) out.push_back(l.text);
    }
    return out;
  }

  // The raw cells of one column, as written, row by row.
  std::vector<std::string> Column(const std::string& table, const std::string& column) const {
    std::vector<std::string> out;
    for (const auto& [key, row] : D2TableMgr::LoadTableByText(table, TableText(table), 2, 3)) {
      auto cell = row.find(column);
      out.push_back(cell == row.end() ? std::string("<no column>") : cell->second);
    }
    return out;
  }

  static const RefWorld* WorldOfFactory(int factory) {
    for (const auto& [id, w] : RefWorld::cacheMap()) {
      if (w.StartFactory <= factory && factory <= w.EndFactory) return &w;
    }
    return nullptr;
  }

  // Summed upgrade bonus of one kind in a world with every upgrade at its top level.
  static double UpgradeSumAtMax(ProfitType kind, int world) {
    double sum = 0;
    for (const auto& [id, u] : RefUpgrade::cacheMap()) {
      if (u.ProfitType == kind && (u.WorldID == 0 || u.WorldID == world)) sum += double(u.Profit) * u.Max;
    }
    return sum;
  }

  // Summed CEO addition of one kind with every CEO at its top level, split
  // into what raises and what lowers.
  struct Addition {
    double up = 0;
    double down = 0;
  };
  static Addition CeoAdditionAtMax(CEOSkillType kind) {
    Addition a;
    for (const auto& [id, ceo] : RefCEO::cacheMap()) {
      std::stringstream list(ceo.Skills);
      for (std::string piece; std::getline(list, piece, ',');) {
        int index = 0;
        std::from_chars(piece.data(), piece.data() + piece.size(), index);
        const RefCEOSkill* skill = RefCEOSkill::cacheMap().Find(index);
        if (!skill || skill->CEOSkillType != kind) continue;
        (skill->Add > 0 ? a.up : a.down) += double(skill->Add) * kMaxCeoLevel;
      }
    }
    return a;
  }

  static double WorldAchievementSum(int world) {
    double sum = 0;
    for (const auto& [id, a] : RefAchievement::cacheMap()) {
      if (a.WorldID == world) sum += a.Profit;
    }
    return sum;
  }

  test::TempDir dir;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path());
};

TEST_F(ContentTest, EveryTableLoadsEveryRowWithoutAnError) {
  const std::vector<std::string> errors = Errors();
  EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();

  // A row that shares its number with an earlier one ("5" and "05") replaces
  // it without a word, so count the rows as written against the records.
  const std::map<std::string, std::size_t> records = {
      {"floor", RefFloor::cacheMap().size()},       {"product", RefProduct::cacheMap().size()},
      {"units", RefUnits::cacheMap().size()},       {"world", RefWorld::cacheMap().size()},
      {"map", RefMap::cacheMap().size()},           {"ceo", RefCEO::cacheMap().size()},
      {"ceoskill", RefCEOSkill::cacheMap().size()}, {"boost", RefBoost::cacheMap().size()},
      {"shop", RefShop::cacheMap().size()},         {"mission", RefMission::cacheMap().size()},
      {"spin", RefSpin::cacheMap().size()},         {"upgrade", RefUpgrade::cacheMap().size()},
      {"achievement", RefAchievement::cacheMap().size()}, {"tipgift", RefTipGift::cacheMap().size()},
      {"tipguide", RefTipGuide::cacheMap().size()}, {"tipnews", RefTipNews::cacheMap().size()}};
  for (const std::string& name : kTables) {
    const std::string text = TableText(name);
    EXPECT_EQ(text.find('\r'), std::string::npos) << name << ": line ends must be LF only";
    std::size_t rows = 0;
    std::stringstream lines(text);
    int n = 0;
    for (std::string line; std::getline(lines, line);) {
      if (line.empty()) continue;
      if (++n >= 3 && line.find_first_not_of(" \t") != std::string::npos) ++rows;
    }
    EXPECT_GT(rows, 0u) << name;
    EXPECT_EQ(records.at(name), rows) << name << ": some rows share a number";
  }
}

// The loader quietly turns a misspelt value into the enumeration's 0 value
// after one log line, and accepts numbers and any letter case; the tables
// name every value exactly as the game spells it.
TEST_F(ContentTest, EnumerationCellsNameTheirValuesExactly) {
  auto exact = []<class E>(E) {
    return std::function<bool(const std::string&)>([](const std::string& cell) {
      const auto v = EnumParse<E>(cell);
      return v && EnumName(*v) == cell;
    });
  };
  const struct {
    std::string table, column;
    std::function<bool(const std::string&)> names;
  } columns[] = {
      {"map", "FactoryType", exact(FactoryType{})},
      {"floor", "FactoryType", exact(FactoryType{})},
      {"floor", "ProductType", exact(ProductType{})},
      {"floor", "WeaponCdt", exact(WeaponCdt{})},
      {"upgrade", "UpgradeType", exact(UpgradeType{})},
      {"upgrade", "ProfitType", exact(ProfitType{})},
      {"boost", "BoostType", exact(BoostType{})},
      {"ceoskill", "CEOSkillType", exact(CEOSkillType{})},
      {"mission", "MissionType", exact(MissionType{})},
      {"mission", "MissionMethod", exact(MissionMethod{})},
      {"mission", "RewardType", exact(RewardType{})},
      {"achievement", "AchievementType", exact(AchievementType{})},
      {"shop", "UnLockType", exact(UnLockType{})},
      {"shop", "ItemType", exact(ItemType{})},
      {"spin", "RewardType", exact(RewardType{})},
      {"tipgift", "TipGiftType", exact(TipGiftType{})},
      {"tipguide", "TipGuideType", exact(TipGuideType{})},
      {"tipguide", "TipGuildShowType", exact(TipGuildShowType{})},
      {"map", "ShowZoo", [](const std::string& c) { return c == "True" || c == "False"; }},
  };
  for (const auto& col : columns) {
    int row = 3;
    for (const std::string& cell : Column(col.table, col.column)) {
      EXPECT_TRUE(col.names(cell)) << col.table << " line " << row << " " << col.column << ": \"" << cell << "\"";
      ++row;
    }
  }
}

// A whole-number column with "2.5" in it, or a decimal column with "1e" or
// "fast", reads as 0 without a word.
TEST_F(ContentTest, NumberCellsReadAsWritten) {
  auto whole = [](const std::string& c) {
    std::int32_t v = 0;
    const auto [end, ec] = std::from_chars(c.data(), c.data() + c.size(), v);
    return ec == std::errc() && end == c.data() + c.size();
  };
  auto decimal = [](const std::string& c) {
    std::istringstream in(c);
    double v = 0;
    in >> v;
    return !c.empty() && !in.fail() && in.eof();
  };
  const std::map<std::string, std::vector<std::string>> wholeColumns = {
      {"floor", {"FloorID", "Factory", "GrindRate", "UnlockTime", "ProductID", "TipModel", "WeaponBh"}},
      {"product", {"Lv"}},
      {"units", {"UnitsID"}},
      {"world", {"Index", "WorldID", "StartFactory", "EndFactory"}},
      {"map", {"Index"}},
      {"ceo", {"Index", "Probability", "Cost", "BuildingID"}},
      {"ceoskill", {"Index"}},
      {"boost", {"Index", "Time"}},
      {"shop", {"ItemId", "Param", "Value"}},
      {"mission", {"MissionId", "FactorId", "Condition", "RewardValue"}},
      {"spin", {"Index", "Value", "Probability"}},
      {"upgrade", {"Index", "WorldID", "BaseCost", "Max"}},
      {"achievement", {"Index", "WorldID", "ProductID", "Condition"}},
      {"tipgift", {"Index"}},
      {"tipguide", {"Index"}},
      {"tipnews", {"Index"}}};
  const std::map<std::string, std::vector<std::string>> decimalColumns = {
      {"product", {"Speed"}},      {"upgrade", {"Profit", "GrindRate"}}, {"boost", {"Multiple"}},
      {"ceoskill", {"Add"}},       {"achievement", {"Profit", "Difficulty"}}, {"tipguide", {"Time"}}};
  for (const auto& [table, cols] : wholeColumns) {
    for (const std::string& col : cols) {
      for (const std::string& cell : Column(table, col)) {
        EXPECT_TRUE(whole(cell)) << table << "." << col << ": " << cell;
      }
    }
  }
  for (const auto& [table, cols] : decimalColumns) {
    for (const std::string& col : cols) {
      for (const std::string& cell : Column(table, col)) {
        EXPECT_TRUE(decimal(cell)) << table << "." << col << ": " << cell;
      }
    }
  }
}

TEST_F(ContentTest, WorldsFactoriesAndFloorsFitTogether) {
  // Worlds: the first is 100 (the saved default), the next world is always
  // the current id + 1, and the factory manager files worlds by WorldID while
  // upgrades and achievements look them up by Index.
  ASSERT_FALSE(RefWorld::cacheMap().empty());
  int expectIndex = 100;
  int expectStart = 1;
  for (const auto& [id, w] : RefWorld::cacheMap()) {
    EXPECT_EQ(w.Index, expectIndex++);
    EXPECT_EQ(w.WorldID, w.Index);
    EXPECT_FALSE(w.WorldName.empty()) << w.Index;
    EXPECT_EQ(w.StartFactory, expectStart) << "world " << w.Index << " must start where the last one ended";
    EXPECT_LE(w.StartFactory, w.EndFactory) << w.Index;
    expectStart = w.EndFactory + 1;
  }

  // Floors: every factory of every world has exactly ten, numbered on, in
  // table order, and a scenery row whose floor style matches its floors'.
  std::map<int, std::vector<const RefFloor*>> byFactory;
  int expectId = 1;
  for (const auto& [id, f] : RefFloor::cacheMap()) {
    EXPECT_EQ(f.FloorID, expectId++) << "floor ids run on in table order";
    EXPECT_EQ(f.Factory, (f.FloorID - 1) / kFloorsPerFactory + 1) << "floor " << f.FloorID;
    EXPECT_NE(WorldOfFactory(f.Factory), nullptr) << "floor " << f.FloorID << " lies in no world";
    EXPECT_GE(f.GrindRate, 1) << "floor " << f.FloorID;
    EXPECT_GE(f.UnlockTime, 0.0f) << "floor " << f.FloorID;
    byFactory[f.Factory].push_back(&f);
  }
  for (int factory = 1; factory < expectStart; ++factory) {
    ASSERT_EQ(byFactory[factory].size(), std::size_t(kFloorsPerFactory)) << "factory " << factory;
    const RefMap* map = RefMap::cacheMap().Find(factory);
    ASSERT_NE(map, nullptr) << "factory " << factory << " has no map row";
    EXPECT_FALSE(map->MapName.empty()) << factory;
    for (const RefFloor* f : byFactory[factory]) {
      EXPECT_EQ(f->FactoryType, map->FactoryType) << "floor " << f->FloorID;
      EXPECT_EQ(f->ProductID, byFactory[factory].front()->ProductID) << "one product per factory";
    }
  }
  EXPECT_EQ(RefMap::cacheMap().size(), byFactory.size()) << "a map row for a factory that has no floors";

  // Products: each world makes one kind (the new-world window always calls
  // the second world the dairy farm), and a product id means one kind.
  const ProductType kinds[] = {ProductType::Egg, ProductType::Milk, ProductType::Wool};
  std::map<int, ProductType> kindOfProduct;
  int world = 0;
  for (const auto& [id, w] : RefWorld::cacheMap()) {
    for (int factory = w.StartFactory; factory <= w.EndFactory; ++factory) {
      for (const RefFloor* f : byFactory[factory]) {
        if (world < 3) {
          EXPECT_EQ(f->ProductType, kinds[world]) << "floor " << f->FloorID;
        }
        auto [it, fresh] = kindOfProduct.emplace(f->ProductID, f->ProductType);
        EXPECT_EQ(it->second, f->ProductType) << "product " << f->ProductID;
        EXPECT_NE(f->ProductID, 0) << "product 0 means any product";
      }
    }
    ++world;
  }
}

TEST_F(ContentTest, SpeedRowsCoverEveryLevelAndRise) {
  float last = 0.0f;
  for (int lv = 1; lv <= kMaxFloorLevel; ++lv) {
    const RefProduct* row = RefProduct::cacheMap().Find(lv);
    ASSERT_NE(row, nullptr) << "level " << lv;
    EXPECT_GT(row->Speed, last) << "level " << lv;
    last = row->Speed;
  }
  EXPECT_FLOAT_EQ(RefProduct::cacheMap().Find(1)->Speed, 0.55f) << "level 1 runs at the base speed";
  EXPECT_LT(2.0f / last, 1.0f) << "a top-level floor cycles in under a second";
}

TEST_F(ContentTest, UpgradesCoverEveryKindInEveryWorldAndStayInRange) {
  std::map<int, std::set<ProfitType>> commonKinds;
  std::set<ProfitType> allKinds;
  for (const auto& [id, u] : RefUpgrade::cacheMap()) {
    EXPECT_EQ(PlaceholderCount(u.Desc, "{0}"), 1) << u.Index;
    EXPECT_FALSE(u.Name.empty()) << u.Index;
    EXPECT_GT(u.BaseCost, 0) << u.Index;
    EXPECT_GT(u.Max, 0) << u.Index;
    EXPECT_GT(u.Profit, 0.0f) << u.Index;
    EXPECT_GT(u.GrindRate, 0.0f) << u.Index;
    allKinds.insert(u.ProfitType);
    if (u.UpgradeType == UpgradeType::Common) {
      // A Common price reads its world's first factory.
      EXPECT_NE(RefWorld::cacheMap().Find(u.WorldID), nullptr) << "Common upgrade " << u.Index;
      commonKinds[u.WorldID].insert(u.ProfitType);
      // A player who pays in coins buys the main income upgrade only if a
      // level climbs no more decades of price (0.86 × GrindRate) than one
      // floor climbs in gain; at 2 it fell behind and that player stalled.
      if (u.ProfitType == ProfitType::ProductPrice) {
        EXPECT_LE(0.86 * u.GrindRate, 1.0) << u.Index;
      }
    } else {
      EXPECT_TRUE(u.WorldID == 0 || RefWorld::cacheMap().Find(u.WorldID)) << "Epic upgrade " << u.Index;
    }
  }
  EXPECT_EQ(allKinds.size(), std::size(EnumNames<ProfitType>::values));
  for (const auto& [id, w] : RefWorld::cacheMap()) {
    EXPECT_EQ(commonKinds[w.Index].size(), std::size(EnumNames<ProfitType>::values)) << "world " << w.Index;
    // Price × (1 − research) must stay above 0, and the chest wait
    // 180 − 50 × gold luck above a minute.
    EXPECT_LT(UpgradeSumAtMax(ProfitType::ResearchCost, w.Index), 0.9) << w.Index;
    EXPECT_LT(UpgradeSumAtMax(ProfitType::GoldProduct, w.Index), 2.4) << w.Index;
  }
}

TEST_F(ContentTest, BoostsShopAndSpinPointAtRealRows) {
  // One row per kind with the multiple its name promises; the offline
  // earnings key boost timers by multiple, so the multiples differ.
  std::set<BoostType> kinds;
  std::set<float> multiples;
  for (const auto& [id, b] : RefBoost::cacheMap()) {
    kinds.insert(b.BoostType);
    multiples.insert(b.Multiple);
    const std::string name(EnumName(b.BoostType));
    EXPECT_EQ(b.Multiple, std::stof(name.substr(name.find('x') + 1))) << name;
    EXPECT_GT(b.Time, 0) << name;
  }
  EXPECT_EQ(kinds.size(), std::size(EnumNames<BoostType>::values));
  EXPECT_EQ(multiples.size(), RefBoost::cacheMap().size());

  std::set<int> boostsSold;
  for (const auto& [id, s] : RefShop::cacheMap()) {
    EXPECT_EQ(s.UnLockType, UnLockType::Diamond) << "offer " << s.ItemId << " could never be bought";
    EXPECT_GT(s.Param, 0) << "offer " << s.ItemId;
    EXPECT_GT(s.Value, 0) << "offer " << s.ItemId;
    EXPECT_FALSE(s.Desc.empty()) << "offer " << s.ItemId;
    if (s.ItemType == ItemType::Boost) {
      EXPECT_NE(RefBoost::cacheMap().Find(s.Value), nullptr) << "offer " << s.ItemId << " sells no boost";
      boostsSold.insert(s.Value);
    }
  }
  EXPECT_EQ(boostsSold.size(), RefBoost::cacheMap().size()) << "a boost the shop never sells";

  EXPECT_EQ(RefSpin::cacheMap().size(), 8u);
  for (const auto& [id, s] : RefSpin::cacheMap()) {
    EXPECT_NE(s.RewardType, RewardType::Item) << "an item slot pays nothing";
    EXPECT_GT(s.Value, 0) << "slot " << s.Index;
    EXPECT_GT(s.Probability, 0) << "slot " << s.Index;
  }
}

TEST_F(ContentTest, CeosCarryRealSkillsOfEveryKind) {
  std::set<CEOSkillType> kinds;
  for (const auto& [id, ceo] : RefCEO::cacheMap()) {
    EXPECT_GT(ceo.Probability, 0) << ceo.Name;
    EXPECT_GT(ceo.Cost, 0) << ceo.Name;
    std::stringstream list(ceo.Skills);
    int count = 0;
    for (std::string piece; std::getline(list, piece, ',');) {
      int skill = 0;
      const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), skill);
      ASSERT_TRUE(ec == std::errc() && end == piece.data() + piece.size()) << ceo.Name << ": " << ceo.Skills;
      const RefCEOSkill* row = RefCEOSkill::cacheMap().Find(skill);
      ASSERT_NE(row, nullptr) << ceo.Name << " names skill " << skill;
      kinds.insert(row->CEOSkillType);
      ++count;
    }
    EXPECT_GT(count, 0) << ceo.Name;
  }
  EXPECT_EQ(kinds.size(), std::size(EnumNames<CEOSkillType>::values));
  for (const auto& [id, s] : RefCEOSkill::cacheMap()) EXPECT_EQ(PlaceholderCount(s.Desc, "{0}"), 1) << s.Index;
  // Prices and timers are multiplied by 1 + the summed addition.
  for (CEOSkillType kind : {CEOSkillType::UpgradePrice1, CEOSkillType::UpgradePrice2, CEOSkillType::FactorTime,
                            CEOSkillType::FloorTime}) {
    EXPECT_GT(CeoAdditionAtMax(kind).down, -0.9) << EnumName(kind);
  }
}

// Scripted missions read counters that only the factory and floor openings
// keep: UnlockFactory and ReachFloorAny under their bare names, ReachFloor
// per factory. Any other kind, or a counter key nobody writes, never moves.
TEST_F(ContentTest, MissionsCountSomethingTheGameCounts) {
  const int floors = int(RefFloor::cacheMap().size());
  const int factories = floors / kFloorsPerFactory;
  EXPECT_GE(RefMission::cacheMap().size(), 25u);
  for (const auto& [id, m] : RefMission::cacheMap()) {
    EXPECT_EQ(m.RewardType, RewardType::Diamond) << m.MissionId;
    EXPECT_GT(m.RewardValue, 0) << m.MissionId;
    switch (m.MissionType) {
      case MissionType::UnlockFactory:
        EXPECT_EQ(m.FactorId, 0) << m.MissionId;
        EXPECT_TRUE(m.Condition >= 1 && m.Condition <= factories) << m.MissionId;
        break;
      case MissionType::ReachFloorAny:
        EXPECT_EQ(m.FactorId, 0) << m.MissionId;
        EXPECT_TRUE(m.Condition >= 1 && m.Condition <= floors) << m.MissionId;
        break;
      case MissionType::ReachFloor:
        EXPECT_TRUE(m.FactorId >= 1 && m.FactorId <= factories) << m.MissionId;
        EXPECT_TRUE(m.Condition >= 1 && m.Condition <= kFloorsPerFactory) << m.MissionId;
        break;
      default:
        ADD_FAILURE() << "mission " << m.MissionId << " is of a kind no counter follows: " << EnumName(m.MissionType);
    }
    // The text gets (factory, target) when the mission names a factory, else (target).
    EXPECT_EQ(PlaceholderCount(m.Desc, "{0}"), 1) << m.MissionId;
    EXPECT_EQ(PlaceholderCount(m.Desc, "{1}"), m.FactorId != 0 ? 1 : 0) << m.MissionId;
  }
}

TEST_F(ContentTest, AchievementsCountProductsOfTheirOwnWorld) {
  std::map<int, std::set<int>> productsOfWorld;
  for (const auto& [id, f] : RefFloor::cacheMap()) {
    if (const RefWorld* w = WorldOfFactory(f.Factory)) productsOfWorld[w->Index].insert(f.ProductID);
  }
  std::set<int> worldsWithAchievements;
  for (const auto& [id, a] : RefAchievement::cacheMap()) {
    ASSERT_NE(RefWorld::cacheMap().Find(a.WorldID), nullptr) << "achievement " << a.Index;
    worldsWithAchievements.insert(a.WorldID);
    if (a.ProductID != 0) {
      EXPECT_TRUE(productsOfWorld[a.WorldID].contains(a.ProductID))
          << "achievement " << a.Index << " counts product " << a.ProductID << ", made nowhere in world "
          << a.WorldID;
    }
    EXPECT_GE(int(float(a.Condition) * a.Difficulty), 1) << a.Index;
    EXPECT_GT(a.Profit, 0.0f) << a.Index;
    EXPECT_EQ(PlaceholderCount(a.Desc, "{0}"), 1) << a.Index;
  }
  EXPECT_EQ(worldsWithAchievements.size(), RefWorld::cacheMap().size());
  // A world's multiplier counts only once it passes 1, so its first
  // achievement must pay on its own.
  for (int w : worldsWithAchievements) {
    for (const auto& [id, a] : RefAchievement::cacheMap()) {
      if (a.WorldID != w) continue;
      EXPECT_GT(a.Profit, 1.0f) << "the first achievement of world " << w;
      break;
    }
  }
}

TEST_F(ContentTest, TipsCoverEveryGuideAndGiftKind) {
  std::set<TipGuideType> guides;
  for (const auto& [id, t] : RefTipGuide::cacheMap()) {
    guides.insert(t.TipGuideType);
    EXPECT_GT(t.Time, 0.0f) << "guide " << t.Index << " would never be offered";
    EXPECT_FALSE(t.Desc.empty()) << t.Index;
  }
  for (const auto& [value, name] : EnumNames<TipGuideType>::values) {
    EXPECT_EQ(guides.contains(value), value != TipGuideType::Farm) << name;
  }
  std::set<TipGiftType> gifts;
  for (const auto& [id, t] : RefTipGift::cacheMap()) gifts.insert(t.TipGiftType);
  EXPECT_EQ(gifts.size(), std::size(EnumNames<TipGiftType>::values));
  for (const auto& [id, t] : RefTipNews::cacheMap()) {
    EXPECT_FALSE(t.Title.empty()) << t.Index;
    EXPECT_FALSE(t.Desc.empty()) << t.Index;
  }
}

// Unit n is the row keyed n − 1, shown only while n is below the row count:
// every power of 1000 up to the largest double needs a distinct text.
TEST_F(ContentTest, EveryAmountUpToTheLargestDoubleHasItsUnit) {
  int divisions = 0;
  for (double x = DBL_MAX; x >= 1000.0; x /= 1000.0) ++divisions;
  std::set<std::string> seen;
  for (int n = 1; n <= divisions; ++n) {
    const std::string unit = ToolMgr::GetUnit(n);
    EXPECT_FALSE(unit.empty()) << "unit " << n;
    EXPECT_TRUE(seen.insert(unit).second) << "unit " << n << " repeats \"" << unit << "\"";
  }
  const std::string biggest = ToolMgr::ACNum(DBL_MAX);
  const std::string last = ToolMgr::GetUnit(divisions);
  EXPECT_TRUE(biggest.size() > last.size() && biggest.ends_with(last)) << biggest;
  EXPECT_EQ(ToolMgr::ACNum(1234.0), "1.23" + ToolMgr::GetUnit(1));
}

// The dearest thing anywhere: the top floor of the last world at the top
// level and every prestige, with every upgrade, CEO and achievement at its
// top, all boosts running at once and the speed boost on; then ten years of
// that income in the wallet. Gains grow as 10^(FloorID − 1) and prices as
// 10^(FloorID + 1), so the number of factories is what keeps this finite.
TEST_F(ContentTest, WorstCaseAmountsStayFarFromOverflow) {
  double boostSum = 0;
  for (const auto& [id, b] : RefBoost::cacheMap()) boostSum += b.Multiple;
  const double profits = CeoAdditionAtMax(CEOSkillType::Profits).up;
  const double priceUp = std::max(CeoAdditionAtMax(CEOSkillType::UpgradePrice1).up,
                                  CeoAdditionAtMax(CEOSkillType::UpgradePrice2).up);
  const double fastest = RefProduct::cacheMap().Find(kMaxFloorLevel)->Speed;
  int maxGrind = 0;
  for (const auto& [id, f] : RefFloor::cacheMap()) maxGrind = std::max(maxGrind, f.GrindRate);

  double worst = 0;
  for (const auto& [id, f] : RefFloor::cacheMap()) {
    const RefWorld* w = WorldOfFactory(f.Factory);
    ASSERT_NE(w, nullptr);
    const int p = Place(f.FloorID);
    const double revenue = p <= 3 ? UpgradeSumAtMax(ProfitType::Revenue, w->Index) : 0.0;
    const double gain = std::pow(10.0, f.FloorID - 1) * (10 + 7 * (kMaxFloorLevel - 1)) * 2 * (1 + profits) *
                        std::pow(2.0, p) * (1 + UpgradeSumAtMax(ProfitType::ProductPrice, w->Index)) *
                        (1 + revenue) * std::max(1.0, WorldAchievementSum(w->Index));
    // A factory's ten floors together earn less than ten top floors.
    const double income = gain * boostSum / (2.0 / fastest) * kSpeedBoost * kFloorsPerFactory;
    const double upgrade = std::pow(2.0, p) * std::pow(10.0, f.FloorID) * 4 * f.GrindRate * 3 *
                           (kMaxFloorLevel - 1) * (1 + priceUp);
    const double unlock = std::pow(10.0, f.FloorID + 1) * 2 * (1 + 3 * maxGrind);
    const double tenYears = income * 3600.0 * 24 * 365 * 10;
    worst = std::max({worst, gain * boostSum, income, upgrade, unlock, tenYears});
  }
  for (const auto& [id, u] : RefUpgrade::cacheMap()) {
    if (u.UpgradeType != UpgradeType::Common) continue;
    const RefWorld* w = RefWorld::cacheMap().Find(u.WorldID);
    ASSERT_NE(w, nullptr);
    const int decades = int(double(u.Max) * 0.43 * u.GrindRate * 2);
    const double price =
        std::pow(10.0, decades) * std::pow(10.0, kFloorsPerFactory * (w->StartFactory - 1)) * u.BaseCost * 2;
    worst = std::max(worst, price);
  }
  EXPECT_TRUE(std::isfinite(worst));
  EXPECT_LT(worst, 1e300);
}

// The first minute decides whether a player stays: floor 1 at level 1 must
// pay for its first level-up within half a minute.
TEST_F(ContentTest, TheFirstUpgradeIsAffordableWithinHalfAMinute) {
  const RefFloor* first = RefFloor::cacheMap().Find(1);
  ASSERT_NE(first, nullptr);
  const double price = 10.0 * 4 * first->GrindRate * 3 * 1;  // level 1 to 2
  const double gain = 10.0 * 2;                              // per product at level 1
  const double period = 2.0 / RefProduct::cacheMap().Find(1)->Speed;
  // The first cycle pays at once, then one per period.
  const double seconds = (std::ceil(price / gain) - 1) * period;
  EXPECT_LE(seconds, 30.0);
}

}  // namespace
}  // namespace game
