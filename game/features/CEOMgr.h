#pragma once
// CEOs and their skills. The economy asks for the summed addition of one
// skill kind and applies it as a factor 1 + addition (or extra away minutes);
// every level gained announces CEOUpgrade, on which the sums are recomputed
// before the factories refresh their floors (we subscribe first).
//
// Hiring draws one of the CEOs not yet hired, weighted by the table's
// Probability. The first hire is free and always brings the table's first
// CEO; each later one costs 20 diamonds more than the one before.
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "game/core/Send.h"
#include "game/core/Singleton.h"
#include "game/data/Enums.h"
#include "game/economy/Bonuses.h"
#include "game/features/CEOInfo.h"

namespace game {

class CEOMgr : public Singleton<CEOMgr>, public Bonuses::CEOs {
 public:
  static constexpr std::string_view HIRE_CEO_COUNT_KEY = "HireCEOCount";
  // Diamonds each hire costs more than the one before.
  static constexpr double kHireCostStep = 20.0;

  // Answers the economy's CEO skill questions for as long as it lives.
  CEOMgr();
  ~CEOMgr() override;

  void Init();
  void InitList();
  void InitMsg();
  void ClearMsg();
  void Clear() { ClearMsg(); }

  // Hires made so far (the free first one included); saved on every write.
  std::int32_t HireCount() const { return m_hireCount; }
  void SetHireCount(std::int32_t value);

  void RefreshAddition();
  // The summed addition of `type`; 0 for a kind no skill has.
  float GetTypeAddition(CEOSkillType type) const override;

  // 20 × `count` diamonds, where 0 stands for the hires made so far: the
  // price of the next hire.
  double GetHireCost(std::int32_t count = 0) const;
  bool CanHire(std::int32_t count = 0) const;
  // Whether some CEO is still to be hired.
  bool HasCEOLock() const;
  CEOInfo* GetInfo(std::int32_t index) const;

  // Pays for the next hire and brings in the CEO drawn (level 1), or does
  // nothing and answers none when the price is missing or nobody can be
  // drawn. The price check is the hire button's, repeated here so that no
  // caller can hire on credit.
  CEOInfo* Hire();

  std::vector<std::unique_ptr<CEOInfo>> infoList;  // table order
  std::map<CEOSkillType, float> additionDic;

 private:
  // The CEO the next hire brings, drawing from the random source when it is
  // not the first hire; none when no candidate can be drawn.
  CEOInfo* ChooseHire();
  void CEOUpgrade(const MsgArgs& args);

  std::int32_t m_hireCount = 0;
  Subscriptions subscriptions_;
};

}  // namespace game
