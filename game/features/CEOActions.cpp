#include "game/features/CEOActions.h"

#include <string_view>

#include "game/core/NetFormat.h"
#include "game/core/ToolMgr.h"
#include "game/core/Util.h"
#include "game/features/CEOInfo.h"
#include "game/features/CEOMgr.h"
#include "game/ui/MsgTipWindow.h"

namespace game {

bool CEOActions::OnHireClick() {
  CEOMgr& ceos = CEOMgr::Instance();
  if (!ShowHireBlock()) return false;
  if (!ceos.CanHire(0)) {
    MsgTipWindow::ShowTip(kNoDiamonds);
    return false;
  }
  return ceos.Hire() != nullptr;
}

bool CEOActions::OnUpgradeClick(std::int32_t index) {
  CEOInfo* info = CEOMgr::Instance().GetInfo(index);
  if (!info || !ShowUpgradeButton(*info)) return false;
  if (!info->CanUpgrade()) {
    MsgTipWindow::ShowTip(kNoDiamonds);
    return false;
  }
  return info->Upgrade(false);
}

std::string CEOActions::LevelText(const CEOInfo& info) {
  return Util::FormatText("Lv {0}", {std::to_string(info.Lv())});
}

std::string CEOActions::PriceText(const CEOInfo& info) { return ToolMgr::ACNum(info.GetCost(), false, 3); }

std::string CEOActions::DetailPriceText(const CEOInfo& info) {
  return info.Lv() >= CEOInfo::kMaxLv ? std::string("Max") : PriceText(info);
}

bool CEOActions::ShowUpgradeButton(const CEOInfo& info) { return info.Lv() > 0 && info.Lv() < CEOInfo::kMaxLv; }

bool CEOActions::ShowLock(const CEOInfo& info) { return info.Lv() <= 0; }

std::string CEOActions::SkillText(const CEOInfo& info) {
  std::string text;
  for (std::size_t i = 0; i < info.skillList.size(); ++i) {
    const RefCEOSkill& skill = *info.skillList[i];
    float v = info.GetSkillAddition(skill);
    if (skill.CEOSkillType != CEOSkillType::AwayTime) v *= 100.0f;
    const std::string value = v >= 0.0f ? "+" + netfmt::General(v) : netfmt::General(v);
    if (i > 0) text += '\n';
    text += Util::FormatText(skill.Desc, {value});
  }
  return text;
}

bool CEOActions::ShowHireBlock() { return CEOMgr::Instance().HasCEOLock(); }

std::string CEOActions::HirePriceText() {
  const double cost = CEOMgr::kHireCostStep * static_cast<double>(CEOMgr::Instance().HireCount());
  return cost < 1.0 ? std::string("Free") : ToolMgr::ACNum(cost, false, 3);
}

std::vector<CEOInfo*> CEOActions::PanelCEOs() {
  std::vector<CEOInfo*> hired;
  for (const auto& info : CEOMgr::Instance().infoList) {
    if (info->Lv() > 0) hired.push_back(info.get());
  }
  return hired;
}

std::optional<CEOActions::Reading> CEOActions::Read(std::int32_t index) {
  const CEOInfo* info = CEOMgr::Instance().GetInfo(index);
  if (!info) return std::nullopt;
  return Reading{info->Lv(), info->GetCost()};
}

double CEOActions::HireCost() { return CEOMgr::Instance().GetHireCost(0); }

}  // namespace game
