// Every record type's columns, the tables they are filed in, and lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Send.h"
#include "game/data/RefRecords.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

class RefRecordsTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path());

  // Files the rows of `text` (comment, columns, rows) as the loader does.
  template <class T>
  static void Load(std::string_view text) {
    D2TableMgr::LoadByTable(T::cacheMap(), D2TableMgr::LoadTableByText(RefAssetName<T>(), text, 2, 3));
  }

  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& l : g->Log().Lines()) {
      if (l.level == engine::LogLevel::Error) out.push_back(l.text);
    }
    return out;
  }
};

// A column name typed wrong in a record would log the missing-column error,
// so each table below is read with no error at all.
TEST_F(RefRecordsTest, WorldMapFloorProductUnitsReadTheirColumns) {
  Load<RefWorld>("c\nIndex\tWorldID\tMapName\tStartFactory\tEndFactory\n1\t100\tFarm Land\t1\t2\n");
  Load<RefMap>("c\nIndex\tMapName\tShowZoo\tFactoryType\n2\tDairy\ttrue\tSecondFactory\n");
  Load<RefFloor>(
      "c\nFloorID\tFactory\tGrindRate\tUnlockTime\tFactoryType\tProductID\tProductType\tTipModel\tWeaponCdt\t"
      "WeaponBh\n101\t1\t7\t3\tFirstFactory\t11\tmilk\t4\tBurst\t2\n");
  Load<RefProduct>("c\nLv\tSpeed\n5\t1,250.5\n");
  Load<RefUnits>("c\nUnitsID\tPart\n0\tK\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();

  const RefWorld& w = *RefWorld::GetRef(1);
  EXPECT_EQ(w.Index, 1);
  EXPECT_EQ(w.WorldID, 100);
  EXPECT_EQ(w.WorldName, "Farm Land");
  EXPECT_EQ(w.StartFactory, 1);
  EXPECT_EQ(w.EndFactory, 2);
  EXPECT_EQ(w.line, 3);

  const RefMap& m = *RefMap::GetRef(2);
  EXPECT_EQ(m.MapName, "Dairy");
  EXPECT_TRUE(m.ShowZoo);
  EXPECT_EQ(m.FactoryType, FactoryType::SecondFactory);

  const RefFloor& f = *RefFloor::GetRef(101);
  EXPECT_EQ(f.FloorID, 101);
  EXPECT_EQ(f.Factory, 1);
  EXPECT_EQ(f.GrindRate, 7);
  EXPECT_EQ(f.UnlockTime, 3.0f);
  EXPECT_EQ(f.FactoryType, FactoryType::FirstFactory);
  EXPECT_EQ(f.ProductID, 11);
  EXPECT_EQ(f.ProductType, ProductType::Milk);
  EXPECT_EQ(f.TipModel, 4);
  EXPECT_EQ(f.WeaponCdt, WeaponCdt::Burst);
  EXPECT_EQ(f.WeaponBh, 2);

  EXPECT_FLOAT_EQ(RefProduct::GetRef(5)->Speed, 1250.5f);
  EXPECT_EQ(RefUnits::GetRef(0)->Part, "K");
}

TEST_F(RefRecordsTest, UpgradeBoostCeoAndSkillReadTheirColumns) {
  Load<RefUpgrade>(
      "c\nIndex\tWorldID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGrindRate\n"
      "3\t100\tEpic\tBelt\tico_belt\t+{0}%\t500\t0.5\tRevenue\t10\t1.15\n");
  Load<RefBoost>("c\nIndex\tBoostType\tMultiple\tTime\tIconStr\n1\tBoost_x4\t4\t3600\tboost4\n");
  Load<RefCEO>(
      "c\nIndex\tName\tSkills\tProbability\tCost\tIcon\tDesc\tBuildingID\tBuildingName\n"
      "2\tAnna\t1,4\t30\t50\tceo2\tThe boss\t7\tBarn\n");
  Load<RefCEOSkill>("c\nIndex\tCEOSkillType\tDesc\tAdd\n4\tFloorTime\tFaster {0}\t0.05\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();

  const RefUpgrade& u = *RefUpgrade::GetRef(3);
  EXPECT_EQ(u.WorldID, 100);
  EXPECT_EQ(u.UpgradeType, UpgradeType::Epic);
  EXPECT_EQ(u.Name, "Belt");
  EXPECT_EQ(u.Icon, "ico_belt");
  EXPECT_EQ(u.Desc, "+{0}%");
  EXPECT_EQ(u.BaseCost, 500);
  EXPECT_FLOAT_EQ(u.Profit, 0.5f);
  EXPECT_EQ(u.ProfitType, ProfitType::Revenue);
  EXPECT_EQ(u.Max, 10);
  EXPECT_FLOAT_EQ(u.GrindRate, 1.15f);

  const RefBoost& b = *RefBoost::GetRef(1);
  EXPECT_EQ(b.BoostType, BoostType::Boost_x4);
  EXPECT_FLOAT_EQ(b.Multiple, 4.0f);
  EXPECT_EQ(b.Time, 3600);
  EXPECT_EQ(b.IconStr, "boost4");

  const RefCEO& ceo = *RefCEO::GetRef(2);
  EXPECT_EQ(ceo.Name, "Anna");
  EXPECT_EQ(ceo.Skills, "1,4");
  EXPECT_EQ(ceo.Probability, 30);
  EXPECT_EQ(ceo.Cost, 50);
  EXPECT_EQ(ceo.Icon, "ceo2");
  EXPECT_EQ(ceo.Desc, "The boss");
  EXPECT_EQ(ceo.BuildingID, 7);
  EXPECT_EQ(ceo.BuildingName, "Barn");

  const RefCEOSkill& s = *RefCEOSkill::GetRef(4);
  EXPECT_EQ(s.CEOSkillType, CEOSkillType::FloorTime);
  EXPECT_EQ(s.Desc, "Faster {0}");
  EXPECT_FLOAT_EQ(s.Add, 0.05f);
}

TEST_F(RefRecordsTest, MissionAchievementShopSpinAndTipsReadTheirColumns) {
  Load<RefMission>(
      "c\nMissionId\tMissionType\tMissionMethod\tFactorId\tCondition\tDesc\tRewardType\tRewardValue\n"
      "9\tEarn\tSingle\t2\t1000\tEarn it\tDiamond\t5\n");
  Load<RefAchievement>(
      "c\nIndex\tWorldID\tAchievementType\tDesc\tProductID\tCondition\tProfit\tDifficulty\n"
      "6\t100\tProduct\tMake eggs\t11\t500\t0.1\t1.5\n");
  Load<RefShop>("c\nItemId\tUnLockType\tItemType\tParam\tValue\tDesc\n8\tAD\tBoost\t2\t40\tFree boost\n");
  Load<RefSpin>("c\nIndex\tRewardType\tValue\tProbability\n1\tItem\t3\t25\n");
  Load<RefTipNews>("c\nIndex\tTitle\tDesc\n1\tHeadline\tBody\n");
  Load<RefTipGift>("c\nIndex\tTipGiftType\tDesc\n2\tCash\tHave some\n");
  Load<RefTipGuide>("c\nIndex\tTipGuideType\tIconStr\tDesc\tTipGuildShowType\tTime\n3\tSpin\tico\tGo\tRandom\t2.5\n");
  ASSERT_TRUE(Errors().empty()) << Errors().front();

  const RefMission& m = *RefMission::GetRef(9);
  EXPECT_EQ(m.MissionType, MissionType::Earn);
  EXPECT_EQ(m.MissionMethod, MissionMethod::Single);
  EXPECT_EQ(m.FactorId, 2);
  EXPECT_EQ(m.Condition, 1000);
  EXPECT_EQ(m.Desc, "Earn it");
  EXPECT_EQ(m.RewardType, RewardType::Diamond);
  EXPECT_EQ(m.RewardValue, 5);

  const RefAchievement& a = *RefAchievement::GetRef(6);
  EXPECT_EQ(a.WorldID, 100);
  EXPECT_EQ(a.AchievementType, AchievementType::Product);
  EXPECT_EQ(a.Desc, "Make eggs");
  EXPECT_EQ(a.ProductID, 11);
  EXPECT_EQ(a.Condition, 500);
  EXPECT_FLOAT_EQ(a.Profit, 0.1f);
  EXPECT_FLOAT_EQ(a.Difficulty, 1.5f);

  const RefShop& s = *RefShop::GetRef(8);
  EXPECT_EQ(s.UnLockType, UnLockType::AD);
  EXPECT_EQ(s.ItemType, ItemType::Boost);
  EXPECT_EQ(s.Param, 2);
  EXPECT_EQ(s.Value, 40);
  EXPECT_EQ(s.Desc, "Free boost");

  const RefSpin& spin = *RefSpin::GetRef(1);
  EXPECT_EQ(spin.RewardType, RewardType::Item);
  EXPECT_EQ(spin.Value, 3);
  EXPECT_EQ(spin.Probability, 25);

  EXPECT_EQ(RefTipNews::GetRef(1)->Title, "Headline");
  EXPECT_EQ(RefTipNews::GetRef(1)->Desc, "Body");
  EXPECT_EQ(RefTipGift::GetRef(2)->TipGiftType, TipGiftType::Cash);
  EXPECT_EQ(RefTipGift::GetRef(2)->Desc, "Have some");
  const RefTipGuide& guide = *RefTipGuide::GetRef(3);
  EXPECT_EQ(guide.TipGuideType, TipGuideType::Spin);
  EXPECT_EQ(guide.IconStr, "ico");
  EXPECT_EQ(guide.Desc, "Go");
  EXPECT_EQ(guide.TipGuildShowType, TipGuildShowType::Random);
  EXPECT_FLOAT_EQ(guide.Time, 2.5f);
}

TEST_F(RefRecordsTest, WorldNameComesOnlyFromTheMapNameColumn) {
  Load<RefWorld>("c\nIndex\tWorldID\tWorldName\tStartFactory\tEndFactory\n1\t100\tFarm\t1\t2\n2\t200\tSea\t3\t4\n");
  ASSERT_EQ(RefWorld::cacheMap().size(), 2u);
  EXPECT_EQ(RefWorld::GetRef(1)->WorldName, "");
  EXPECT_EQ(RefWorld::GetRef(2)->WorldName, "");
  EXPECT_EQ(RefWorld::GetRef(2)->EndFactory, 4);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"表\"RefWorld\"：第3行第MapName列数据填写错误: ",
                                                "表\"RefWorld\"：第4行第MapName列数据填写错误: "}));
}

TEST_F(RefRecordsTest, FloorUnlockTimeIsReadAsAWholeNumber) {
  Load<RefFloor>("c\nFloorID\tUnlockTime\n1\t2.5\n2\t3\n3\t\n");
  EXPECT_EQ(RefFloor::GetRef(1)->UnlockTime, 0.0f);
  EXPECT_EQ(RefFloor::GetRef(2)->UnlockTime, 3.0f);
  EXPECT_EQ(RefFloor::GetRef(3)->UnlockTime, 0.0f);
}

TEST_F(RefRecordsTest, UpgradeProfitTypeIgnoresCaseAndUnknownNamesGiveConveyorSpeed) {
  Load<RefUpgrade>("c\nIndex\tProfitType\n1\trevenue\n2\tSpeed\n");
  EXPECT_EQ(RefUpgrade::GetRef(1)->ProfitType, ProfitType::Revenue);
  EXPECT_EQ(RefUpgrade::GetRef(2)->ProfitType, ProfitType::ConveyorSpeed);
  EXPECT_EQ(g->Log().Count("字段名ProfitType:填写错误 ProfitType枚举不存在Speed这个值, 将返回一个默认值"), 1u);
  EXPECT_EQ(g->Log().Count("ProfitType枚举不存在revenue"), 0u);
}

TEST_F(RefRecordsTest, EqualNumericKeysReplaceInPlaceAndBadKeysFileUnderZero) {
  Load<RefProduct>("c\nLv\tSpeed\n5\t1\n7\t2\n05\t3\nx\t4\n\t5\n");
  const auto& table = RefProduct::cacheMap();
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table.KeyAt(0), 5);
  EXPECT_FLOAT_EQ(table.At(0).Speed, 3.0f);
  EXPECT_EQ(table.KeyAt(1), 7);
  EXPECT_EQ(table.KeyAt(2), 0);
  EXPECT_FLOAT_EQ(table.At(2).Speed, 5.0f);  // "x" then "" both file under 0
  EXPECT_EQ(table.At(2).line, 7);
  EXPECT_EQ(g->Log().Count("LoadTable:<product> end !!! cnt:3"), 1u);
}

TEST_F(RefRecordsTest, GetRefOfAMissingKeyLogsTheTypeAndKey) {
  Load<RefProduct>("c\nLv\tSpeed\n101\t1\n");
  EXPECT_NE(RefProduct::GetRef(101), nullptr);
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(RefFloor::GetRef(999), nullptr);
  EXPECT_EQ(RefProduct::GetRef(102), nullptr);
  EXPECT_EQ(RefCEOSkill::GetRef(-3), nullptr);
  EXPECT_EQ(RefLanguage::GetRef("hello"), nullptr);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"error RefFloor key:999", "error RefProduct key:102",
                                                "error RefCEOSkill key:-3", "error RefLanguage key:hello"}));
}

TEST_F(RefRecordsTest, TablesBelongToTheirGame) {
  Load<RefFloor>("c\nFloorID\n101\n");
  const RefFloor* mine = RefFloor::cacheMap().Find(101);
  ASSERT_NE(mine, nullptr);
  {
    test::TempDir otherDir;
    auto other = test::MakeGame(otherDir.Path());
    EXPECT_TRUE(RefFloor::cacheMap().empty());
    Load<RefFloor>("c\nFloorID\n202\n");
    EXPECT_EQ(RefFloor::cacheMap().Find(101), nullptr);
  }
  EXPECT_EQ(RefFloor::cacheMap().Find(101), mine);
  EXPECT_EQ(RefFloor::cacheMap().Find(202), nullptr);
}

TEST(RefAssetName, DropsRefAndLowersTheRest) {
  EXPECT_EQ(RefAssetName<RefFloor>(), "floor");
  EXPECT_EQ(RefAssetName<RefCEOSkill>(), "ceoskill");
  EXPECT_EQ(RefAssetName<RefTipNews>(), "tipnews");
  EXPECT_EQ(RefAssetName<RefCEO>(), "ceo");
  EXPECT_EQ(RefAssetName<RefTipGuide>(), "tipguide");
  EXPECT_EQ(RefAssetName<RefLanguage>(), "language");
}

TEST_F(RefRecordsTest, LanguageTextsTurnBackslashNIntoLineFeedsAndFillParameters) {
  Load<RefLanguage>("c\nKey\tCN\nhi\tline1\\nline2\\\\n\ncoins\t{0} 金币 {1}\n");
  ASSERT_EQ(RefLanguage::cacheMap().size(), 2u);
  EXPECT_EQ(RefLanguage::GetValue("hi"), "line1\nline2\\\n");
  EXPECT_EQ(RefLanguage::GetValueParam("coins", {"5", "!"}), "5 金币 !");
  EXPECT_TRUE(Errors().empty());

  EXPECT_EQ(RefLanguage::GetValue(""), "");
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(RefLanguage::GetValue("bye"), "");
  EXPECT_EQ(Errors(), std::vector<std::string>{"error RefLanguage key:bye"});
}

TEST_F(RefRecordsTest, ReadingALanguageRowSetsTheDeviceLanguage) {
  EXPECT_EQ(RefLanguage::CurLang(), "");
  Load<RefLanguage>("c\nKey\tCN\nhi\tx\n");
  EXPECT_EQ(RefLanguage::CurLang(), RefLanguage::DeviceLanguage());
  EXPECT_FALSE(RefLanguage::CurLang().empty());
  EXPECT_EQ(g->Log().Count("Set Language :" + RefLanguage::DeviceLanguage()), 1u);
  EXPECT_EQ(Send::SentCount(SendType::LangChange), 1u);

  RefLanguage::SetCurLang("zh");
  EXPECT_EQ(RefLanguage::CurLang(), "zh");
  EXPECT_EQ(g->Log().Count("Set Language :zh"), 1u);
  EXPECT_EQ(Send::SentCount(SendType::LangChange), 2u);
}

// A record type keyed by an enumeration: the one kind of key whose text can
// fail to convert, which is how a row fails as a whole.
class RefTestKind : public RefRecord<RefTestKind, RewardType> {
 public:
  static constexpr std::string_view kTypeName = "RefTestKind";
  std::int32_t Value = 0;
  std::string_view GetFirstKeyName() const override { return "Kind"; }
  void LoadByLine(const TableRow& value, std::int32_t lineNo) override {
    RefBase::LoadByLine(value, lineNo);
    Value = GetInt("Value");
  }
};

TEST_F(RefRecordsTest, FailedRowIsLoggedWithItsRowCountAndLeftOut) {
  // The blank text line does not count: the failure names the row's place.
  Load<RefTestKind>("c\nKind\tValue\ncoin\t1\n\t\nGems\t2\n2\t3\n");
  const auto& table = RefTestKind::cacheMap();
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table.Find(RewardType::Coin)->Value, 1);
  EXPECT_EQ(table.Find(RewardType::Diamond)->Value, 3);
  EXPECT_EQ(table.Find(RewardType::Diamond)->line, 5);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Requested value 'Gems' was not found.",
                                                "testkind表第4行解析错误 字段填写错误或是枚举不存在或是存在空行"}));
  EXPECT_EQ(g->Log().Count("LoadTable:<testkind> end !!! cnt:2"), 1u);
}

}  // namespace
}  // namespace game
