#pragma once
// Every record type of the reference tables. Each one reads its columns in
// the order written here; a field takes its column's name unless noted.
//
// Reaching a table and a record (all tables belong to the current Game):
//   for (const auto& [id, floor] : RefFloor::cacheMap()) ...   // table order
//   const RefFloor* floor = RefFloor::GetRef(101);  // nullptr (and an error) when absent
// Records are plain data, never copied and never changed after loading.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/data/Enums.h"
#include "game/data/RefBase.h"

namespace game {

class RefWorld : public RefRecord<RefWorld> {
 public:
  static constexpr std::string_view kTypeName = "RefWorld";
  std::int32_t Index = 0;
  std::int32_t WorldID = 0;
  std::string WorldName;  // column "MapName"
  std::int32_t StartFactory = 0;
  std::int32_t EndFactory = 0;

  std::string_view GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& value, std::int32_t lineNo) override;
};

// Keyed by factory id, like RefFloor::Factory.
class RefMap : public RefRecord<RefMap> {
 public:
  static constexpr std::string_view kTypeName = "RefMap";
  std::int32_t Index = 0;
  std::string MapName;
  bool ShowZoo = false;
  ::game::FactoryType FactoryType{};

  std::string_view GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& value, std::int32_t lineNo) override;
};

class RefFloor : public RefRecord<RefFloor> {
 public:
  static constexpr std::string_view kTypeName = "RefFloor";
  std::int32_t FloorID = 0;
  std::int32_t Factory = 0;
  std::int32_t GrindRate = 0;
  float UnlockTime = 0.0f;  // minutes; written as a whole number (a decimal reads as 0)
  ::game::FactoryType FactoryType{};
  std::int32_t ProductID = 0;
  ::game::ProductType ProductType{};
  std::int32_t TipModel = 0;
  ::game::WeaponCdt WeaponCdt{};
  std::int32_t WeaponBh = 0;

  std::string_view GetFirstKeyName() const override { return "FloorID"; }
  void LoadByLine(const TableRow& value, std::int32_t lineNo) override;
};

class RefProduct : public RefRecord<RefProduct> {
 public:
  static constexpr std::string_view kTypeName = "RefProduct";
  std::int32_t Lv = 0;
  float Speed = 0.0f;

  std::string_view GetFirstKeyName() const override { return "Lv"; }
  void LoadByLine(const TableRow& value, std::int32_t lineNo) override;
};

// Unit n of the big-number texts is the row keyed n - 1.
class RefUnits : public RefRecord<RefUnits> {
 public:
  static constexpr std::string_view kTypeName = "RefUnits";
  std::int32_t UnitsID = 0;
  std::string Part;

  std::string_view GetFirstKeyName() const override { return "UnitsID"; }
  void LoadByLine(const TableRow& value, std::int32_t lineNo) override;
};

class RefUpgrade : public RefRecord<RefUpgrade> {
 public:
  static constexpr std::string_view kTypeName = "RefUpgrade";
  std::int32_t Index = 0;
  std::int32_t WorldID = 0;  // 0: every world
  ::game::UpgradeType UpgradeType{};
  std::string Name;
  std::string Icon;
  std::string Desc;  // one "{0}"
  std::int32_t BaseCost = 0;
  float Profit = 0.0f;
  ::game::ProfitType ProfitType{};
  std::int32_t Max = 0;
  float GrindRate = 0.0f;

  std::string_view GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& value, std::int32_t lineNo) override;
};

class RefBoost : public RefRecord<RefBoost> {
 public:
  static constexpr std::string_view kTypeName = "RefBoost";
  std::int32_t Index = 0;
  ::game::BoostType BoostType{};
  float Multiple = 0.0f;
  std::int32_t Time = 0;  // seconds
  std::string IconStr;

  std::string_view GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& value, std::int32_t lineNo) override;
};

class RefCEO : public RefRecord<RefCEO> {
 public:
  static constexpr std::string_view kTypeName = "RefCEO";
  std::int32_t Index = 0;
  std::string Name;
  std::string Skills;  // skill ids separated by ","
  std::int32_t Probability = 0;
  std::int32_t Cost = 0;
  std::string Icon;
  std::string Desc;
  std::int32_t BuildingID = 0;
  std::string BuildingName;

  std::string_view GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& value, std::int32_t lineNo) override;
};

class RefCEOSkill : public RefRecord<RefCEOSkill> {
 public:
  static constexpr std::string_view kTypeName = "RefCEOSkill";
  std::int32_t Index = 0;
  ::game::CEOSkillType CEOSkillType{};
  std::string Desc;  // one "{0}"
  float Add = 0.0f;

  std::string_view GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& value, std::int32_t lineNo) override;
};

class RefMission : public RefRecord<RefMission> {
 public:
  static constexpr std::string_view kTypeName = "RefMission";
  std::int32_t MissionId = 0;
  ::game::MissionType MissionType{};
  ::game::MissionMethod MissionMethod{};
  std::int32_t FactorId = 0;
  std::int32_t Condition = 0;
  std::string Desc;
  ::game::RewardType RewardType{};
  std::int32_t RewardValue = 0;

  std::string_view GetFirstKeyName() const override { return "MissionId"; }
  void LoadByLine(const TableRow& value, std::int32_t lineNo) override;
};

class RefAchievement : public RefRecord<RefAchievement> {
 public:
  static constexpr std::string_view kTypeName = "RefAchievement";
  std::int32_t Index = 0;
  std::int32_t WorldID = 0;
  ::game::AchievementType AchievementType{};
  std::string Desc;
  std::int32_t ProductID = 0;
  std::int32_t Condition = 0;
  float Profit = 0.0f;
  float Difficulty = 0.0f;

  std::string_view GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& value, std::int32_t lineNo) override;
};

class RefShop : public RefRecord<RefShop> {
 public:
  static constexpr std::string_view kTypeName = "RefShop";
  std::int32_t ItemId = 0;
  ::game::UnLockType UnLockType{};
  ::game::ItemType ItemType{};
  std::int32_t Param = 0;
  std::int32_t Value = 0;
  std::string Desc;

  std::string_view GetFirstKeyName() const override { return "ItemId"; }
  void LoadByLine(const TableRow& value, std::int32_t lineNo) override;
};

class RefSpin : public RefRecord<RefSpin> {
 public:
  static constexpr std::string_view kTypeName = "RefSpin";
  std::int32_t Index = 0;
  ::game::RewardType RewardType{};
  std::int32_t Value = 0;
  std::int32_t Probability = 0;

  std::string_view GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& value, std::int32_t lineNo) override;
};

class RefTipNews : public RefRecord<RefTipNews> {
 public:
  static constexpr std::string_view kTypeName = "RefTipNews";
  std::int32_t Index = 0;
  std::string Title;
  std::string Desc;

  std::string_view GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& value, std::int32_t lineNo) override;
};

class RefTipGift : public RefRecord<RefTipGift> {
 public:
  static constexpr std::string_view kTypeName = "RefTipGift";
  std::int32_t Index = 0;
  ::game::TipGiftType TipGiftType{};
  std::string Desc;

  std::string_view GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& value, std::int32_t lineNo) override;
};

class RefTipGuide : public RefRecord<RefTipGuide> {
 public:
  static constexpr std::string_view kTypeName = "RefTipGuide";
  std::int32_t Index = 0;
  ::game::TipGuideType TipGuideType{};
  std::string IconStr;
  std::string Desc;
  ::game::TipGuildShowType TipGuildShowType{};
  float Time = 0.0f;

  std::string_view GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& value, std::int32_t lineNo) override;
};

// Display texts by text id. The start-up load leaves this table empty.
class RefLanguage : public RefRecord<RefLanguage, std::string> {
 public:
  static constexpr std::string_view kTypeName = "RefLanguage";
  std::string Key;
  std::string CN;

  std::string_view GetFirstKeyName() const override { return "Key"; }
  // Also sets the current language to the device's.
  void LoadByLine(const TableRow& value, std::int32_t lineNo) override;

  // The current language (a language code such as "en"), "" until set.
  static const std::string& CurLang();
  // Logs "Set Language :<lang>" and sends LangChange.
  static void SetCurLang(std::string lang);
  // The device's language code, from the process locale ("en" when none).
  static std::string DeviceLanguage();

  // "" for an empty key; else the text under `key` with each "\n" (backslash,
  // n) turned into a line feed, or "" after "error RefLanguage key:<key>".
  static std::string GetValue(std::string_view key);
  // GetValue(key) with "{0}", "{1}", ... filled from `objs`.
  static std::string GetValueParam(std::string_view key, std::initializer_list<std::string_view> objs);
};

}  // namespace game
