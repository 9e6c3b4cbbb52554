#pragma once
// One CEO of the CEO table: its saved level (0 until hired, 5 at most) and
// the skills it carries. Each skill adds its per-level amount times the level
// to one bonus kind; CEOMgr sums them for the economy.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/RefRecords.h"

namespace game {

class CEOInfo {
 public:
  static constexpr std::string_view CEO_LV_KEY = "CEOLv_";
  // Levels run from 1 (hired) to this.
  static constexpr std::int32_t kMaxLv = 5;

  // Reads the saved level and looks up the skills named in the row.
  explicit CEOInfo(const RefCEO& row);

  const RefCEO* refCEO;
  // The skill rows of `Skills`, in the order written; ids without a row are
  // left out.
  std::vector<const RefCEOSkill*> skillList;

  // 0 = not hired. Every write is saved at once.
  std::int32_t Lv() const { return m_lv; }
  void SetLv(std::int32_t value);

  // Diamonds for the next level: Cost at level 1, two more per level after.
  double GetCost() const;
  // Only the price: the level cap is the screens' business.
  bool CanUpgrade() const;
  bool IsMax() const { return m_lv > kMaxLv - 1; }
  // One level up, paid unless `free` (the hire); announces CEOUpgrade.
  // Refused when neither free nor affordable.
  bool Upgrade(bool free);
  float GetSkillAddition(const RefCEOSkill& skill) const { return skill.Add * static_cast<float>(m_lv); }

  const std::string& GetName() const { return refCEO->Name; }
  const std::string& GetCEOIcon() const { return refCEO->Icon; }

 private:
  std::int32_t m_lv = 0;
};

}  // namespace game
