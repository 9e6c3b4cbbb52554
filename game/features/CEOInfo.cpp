#include "game/features/CEOInfo.h"

#include <charconv>
#include <string>

#include "game/core/LocalSave.h"
#include "game/core/Log.h"
#include "game/core/SaveKeys.h"
#include "game/core/SavedRange.h"
#include "game/core/Send.h"
#include "game/economy/CurrencyMgr.h"

namespace game {

namespace {
// The pieces of "1,2,9" as numbers. The tables only hold numeric lists; a
// piece that is not one is reported and left out rather than read as 0.
std::vector<std::int32_t> SplitIds(std::string_view text) {
  std::vector<std::int32_t> ids;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(start, end - start);
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    if (!piece.empty()) {
      std::int32_t id = 0;
      const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
      if (ec == std::errc() && ptr == piece.data() + piece.size()) {
        ids.push_back(id);
      } else {
        Log::Error("CEO skill id is not a number:" + std::string(piece));
      }
    }
    start = end + 1;
  }
  return ids;
}
}  // namespace

CEOInfo::CEOInfo(const RefCEO& row) : refCEO(&row) {
  const std::string key = SaveKeys::CEOLv(row.Index);
  m_lv = SavedRange::Clamp(key, LocalSave::GetInt(key, 0), 0, kMaxLv);
  for (std::int32_t id : SplitIds(row.Skills)) {
    if (const RefCEOSkill* skill = RefCEOSkill::cacheMap().Find(id)) skillList.push_back(skill);
  }
}

void CEOInfo::SetLv(std::int32_t value) {
  m_lv = value;
  LocalSave::SetInt(SaveKeys::CEOLv(refCEO->Index), value);
}

double CEOInfo::GetCost() const { return static_cast<double>(refCEO->Cost + 2 * m_lv - 2); }

bool CEOInfo::CanUpgrade() const { return GetCost() <= CurrencyMgr::Instance().Diamond(); }

bool CEOInfo::Upgrade(bool free) {
  if (!free && !CanUpgrade()) return false;
  if (!free) CurrencyMgr::Instance().AddDiamond(-GetCost());
  SetLv(m_lv + 1);
  Send::SendMsg(SendType::CEOUpgrade);
  return true;
}

}  // namespace game
