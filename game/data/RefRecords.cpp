#include "game/data/RefRecords.h"

#include <cstdlib>

#include "game/core/Log.h"
#include "game/core/NetFormat.h"
#include "game/core/Send.h"

namespace game {

void RefWorld::LoadByLine(const TableRow& value, std::int32_t lineNo) {
  RefBase::LoadByLine(value, lineNo);
  Index = GetInt("Index");
  WorldID = GetInt("WorldID");
  WorldName = GetString("MapName");
  StartFactory = GetInt("StartFactory");
  EndFactory = GetInt("EndFactory");
}

void RefMap::LoadByLine(const TableRow& value, std::int32_t lineNo) {
  RefBase::LoadByLine(value, lineNo);
  Index = GetInt("Index");
  MapName = GetString("MapName");
  ShowZoo = GetBool("ShowZoo");
  FactoryType = GetEnum<::game::FactoryType>("FactoryType");
}

void RefFloor::LoadByLine(const TableRow& value, std::int32_t lineNo) {
  RefBase::LoadByLine(value, lineNo);
  FloorID = GetInt("FloorID");
  Factory = GetInt("Factory");
  GrindRate = GetInt("GrindRate");
  // Whole minutes: the column has always been read as an integer.
  UnlockTime = static_cast<float>(GetInt("UnlockTime"));
  FactoryType = GetEnum<::game::FactoryType>("FactoryType");
  ProductID = GetInt("ProductID");
  ProductType = GetEnum<::game::ProductType>("ProductType");
  TipModel = GetInt("TipModel");
  WeaponCdt = GetEnum<::game::WeaponCdt>("WeaponCdt");
  WeaponBh = GetInt("WeaponBh");
}

void RefProduct::LoadByLine(const TableRow& value, std::int32_t lineNo) {
  RefBase::LoadByLine(value, lineNo);
  Lv = GetInt("Lv");
  Speed = GetFloat("Speed");
}

void RefUnits::LoadByLine(const TableRow& value, std::int32_t lineNo) {
  RefBase::LoadByLine(value, lineNo);
  UnitsID = GetInt("UnitsID");
  Part = GetString("Part");
}

void RefUpgrade::LoadByLine(const TableRow& value, std::int32_t lineNo) {
  RefBase::LoadByLine(value, lineNo);
  Index = GetInt("Index");
  WorldID = GetInt("WorldID");
  UpgradeType = GetEnum<::game::UpgradeType>("UpgradeType");
  Name = GetString("Name");
  Icon = GetString("Icon");
  Desc = GetString("Desc");
  BaseCost = GetInt("BaseCost");
  Profit = GetFloat("Profit");
  ProfitType = GetEnum<::game::ProfitType>("ProfitType");
  Max = GetInt("Max");
  GrindRate = GetFloat("GrindRate");
}

void RefBoost::LoadByLine(const TableRow& value, std::int32_t lineNo) {
  RefBase::LoadByLine(value, lineNo);
  Index = GetInt("Index");
  BoostType = GetEnum<::game::BoostType>("BoostType");
  Multiple = GetFloat("Multiple");
  Time = GetInt("Time");
  IconStr = GetString("IconStr");
}

void RefCEO::LoadByLine(const TableRow& value, std::int32_t lineNo) {
  RefBase::LoadByLine(value, lineNo);
  Index = GetInt("Index");
  Name = GetString("Name");
  Skills = GetString("Skills");
  Probability = GetInt("Probability");
  Cost = GetInt("Cost");
  Icon = GetString("Icon");
  Desc = GetString("Desc");
  BuildingID = GetInt("BuildingID");
  BuildingName = GetString("BuildingName");
}

void RefCEOSkill::LoadByLine(const TableRow& value, std::int32_t lineNo) {
  RefBase::LoadByLine(value, lineNo);
  Index = GetInt("Index");
  CEOSkillType = GetEnum<::game::CEOSkillType>("CEOSkillType");
  Desc = GetString("Desc");
  Add = GetFloat("Add");
}

void RefMission::LoadByLine(const TableRow& value, std::int32_t lineNo) {
  RefBase::LoadByLine(value, lineNo);
  MissionId = GetInt("MissionId");
  MissionType = GetEnum<::game::MissionType>("MissionType");
  MissionMethod = GetEnum<::game::MissionMethod>("MissionMethod");
  FactorId = GetInt("FactorId");
  Condition = GetInt("Condition");
  Desc = GetString("Desc");
  RewardType = GetEnum<::game::RewardType>("RewardType");
  RewardValue = GetInt("RewardValue");
}

void RefAchievement::LoadByLine(const TableRow& value, std::int32_t lineNo) {
  RefBase::LoadByLine(value, lineNo);
  Index = GetInt("Index");
  WorldID = GetInt("WorldID");
  AchievementType = GetEnum<::game::AchievementType>("AchievementType");
  Desc = GetString("Desc");
  ProductID = GetInt("ProductID");
  Condition = GetInt("Condition");
  Profit = GetFloat("Profit");
  Difficulty = GetFloat("Difficulty");
}

void RefShop::LoadByLine(const TableRow& value, std::int32_t lineNo) {
  RefBase::LoadByLine(value, lineNo);
  ItemId = GetInt("ItemId");
  UnLockType = GetEnum<::game::UnLockType>("UnLockType");
  ItemType = GetEnum<::game::ItemType>("ItemType");
  Param = GetInt("Param");
  Value = GetInt("Value");
  Desc = GetString("Desc");
}

void RefSpin::LoadByLine(const TableRow& value, std::int32_t lineNo) {
  RefBase::LoadByLine(value, lineNo);
  Index = GetInt("Index");
  RewardType = GetEnum<::game::RewardType>("RewardType");
  Value = GetInt("Value");
  Probability = GetInt("Probability");
}

void RefTipNews::LoadByLine(const TableRow& value, std::int32_t lineNo) {
  RefBase::LoadByLine(value, lineNo);
  Index = GetInt("Index");
  Title = GetString("Title");
  Desc = GetString("Desc");
}

void RefTipGift::LoadByLine(const TableRow& value, std::int32_t lineNo) {
  RefBase::LoadByLine(value, lineNo);
  Index = GetInt("Index");
  TipGiftType = GetEnum<::game::TipGiftType>("TipGiftType");
  Desc = GetString("Desc");
}

void RefTipGuide::LoadByLine(const TableRow& value, std::int32_t lineNo) {
  RefBase::LoadByLine(value, lineNo);
  Index = GetInt("Index");
  TipGuideType = GetEnum<::game::TipGuideType>("TipGuideType");
  IconStr = GetString("IconStr");
  Desc = GetString("Desc");
  TipGuildShowType = GetEnum<::game::TipGuildShowType>("TipGuildShowType");
  Time = GetFloat("Time");
}

namespace {

// The current language belongs to the Game like the tables do.
class LanguageState : public Singleton<LanguageState> {
 public:
  std::string curLang;
};

}  // namespace

void RefLanguage::LoadByLine(const TableRow& value, std::int32_t lineNo) {
  RefBase::LoadByLine(value, lineNo);
  SetCurLang(DeviceLanguage());
  Key = GetString("Key");
  CN = GetString("CN");
}

const std::string& RefLanguage::CurLang() { return LanguageState::Instance().curLang; }

void RefLanguage::SetCurLang(std::string lang) {
  Log::Info("Set Language :" + lang);
  LanguageState::Instance().curLang = std::move(lang);
  Send::SendMsg(SendType::LangChange, {});
}

std::string RefLanguage::DeviceLanguage() {
  // The locale variables in the order the C library consults them for
  // messages; "en_US.UTF-8" gives "en".
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string_view locale(value);
    locale = locale.substr(0, locale.find_first_of("_.@-"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
    return std::string(locale);
  }
  return "en";
}

std::string RefLanguage::GetValue(std::string_view key) {
  if (key.empty()) return {};
  const RefLanguage* ref = GetRef(std::string(key));
  if (!ref) return {};
  std::string text;
  text.reserve(ref->CN.size());
  for (std::size_t i = 0; i < ref->CN.size(); ++i) {
    if (ref->CN[i] == '\\' && i + 1 < ref->CN.size() && ref->CN[i + 1] == 'n') {
      text += '\n';
      ++i;
    } else {
      text += ref->CN[i];
    }
  }
  return text;
}

std::string RefLanguage::GetValueParam(std::string_view key, std::initializer_list<std::string_view> objs) {
  return netfmt::Composite(GetValue(key), objs);
}

}  // namespace game
