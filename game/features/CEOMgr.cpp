#include "game/features/CEOMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/SavedRange.h"
#include "game/core/ToolMgr.h"
#include "game/economy/CurrencyMgr.h"

namespace game {

CEOMgr::CEOMgr() { Bonuses::Instance().Provide(this); }
CEOMgr::~CEOMgr() { Bonuses::Withdraw(this); }

void CEOMgr::Init() {
  m_hireCount = LocalSave::GetInt(HIRE_CEO_COUNT_KEY, 0);
  InitList();
  // Every hire brings one more CEO, so there are never more hires than CEOs.
  m_hireCount = SavedRange::Clamp(HIRE_CEO_COUNT_KEY, m_hireCount, 0, static_cast<std::int32_t>(infoList.size()));
  InitMsg();
}

void CEOMgr::InitList() {
  infoList.clear();
  for (const auto& [index, row] : RefCEO::cacheMap()) infoList.push_back(std::make_unique<CEOInfo>(row));
  RefreshAddition();
}

void CEOMgr::InitMsg() { subscriptions_.Add(SendType::CEOUpgrade, BroadcastCallBack::Of(this, &CEOMgr::CEOUpgrade)); }

void CEOMgr::ClearMsg() { subscriptions_.Clear(); }

void CEOMgr::SetHireCount(std::int32_t value) {
  m_hireCount = value;
  LocalSave::SetInt(HIRE_CEO_COUNT_KEY, value);
}

void CEOMgr::CEOUpgrade(const MsgArgs&) { RefreshAddition(); }

void CEOMgr::RefreshAddition() {
  for (auto& [type, sum] : additionDic) sum = 0.0f;
  for (const auto& info : infoList) {
    for (const RefCEOSkill* skill : info->skillList) additionDic[skill->CEOSkillType] += info->GetSkillAddition(*skill);
  }
}

float CEOMgr::GetTypeAddition(CEOSkillType type) const {
  const auto found = additionDic.find(type);
  return found == additionDic.end() ? 0.0f : found->second;
}

double CEOMgr::GetHireCost(std::int32_t count) const {
  if (count == 0) count = m_hireCount;
  return kHireCostStep * static_cast<double>(count);
}

bool CEOMgr::CanHire(std::int32_t count) const { return GetHireCost(count) <= CurrencyMgr::Instance().Diamond(); }

bool CEOMgr::HasCEOLock() const {
  for (const auto& info : infoList) {
    if (info->Lv() < 1) return true;
  }
  return false;
}

CEOInfo* CEOMgr::GetInfo(std::int32_t index) const {
  for (const auto& info : infoList) {
    if (info->refCEO->Index == index) return info.get();
  }
  return nullptr;
}

CEOInfo* CEOMgr::ChooseHire() {
  std::vector<CEOInfo*> candidates;
  std::int32_t total = 0;
  for (const auto& info : infoList) {
    if (info->Lv() >= 1) continue;
    candidates.push_back(info.get());
    total += info->refCEO->Probability;
  }
  if (candidates.empty()) return nullptr;
  // The very first hire always brings the head of the table.
  if (m_hireCount == 0) return infoList.front().get();
  const std::int32_t r = ToolMgr::RangeWithMax(1, total);
  std::int32_t sum = 0;
  for (CEOInfo* info : candidates) {
    sum += info->refCEO->Probability;
    if (r <= sum) return info;
  }
  // Only CEOs of weight 0 are left: nobody can be drawn.
  return nullptr;
}

CEOInfo* CEOMgr::Hire() {
  if (!CanHire(0)) return nullptr;
  // Chosen before paying, so that a hire that cannot bring anybody costs
  // nothing. The choice needs no payment, so the order changes nothing else.
  CEOInfo* chosen = ChooseHire();
  if (!chosen) return nullptr;
  CurrencyMgr::Instance().AddDiamond(-GetHireCost(0));
  SetHireCount(m_hireCount + 1);
  chosen->Upgrade(true);
  return chosen;
}

}  // namespace game
