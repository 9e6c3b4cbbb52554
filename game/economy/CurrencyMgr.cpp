#include "game/economy/CurrencyMgr.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "game/core/LocalSave.h"
#include "game/core/Log.h"
#include "game/core/NetFormat.h"
#include "game/core/SaveKeys.h"
#include "game/core/SavedRange.h"
#include "game/core/Send.h"
#include "game/core/Util.h"

namespace game {

namespace {
double ReadAmount(std::string_view key) {
  double value = 0.0;
  Util::TryDoubleParse(LocalSave::GetString(key, "0"), value);  // unreadable text leaves 0
  // A debt is carried as written; an infinite or undefined amount is not
  // money the game can go on from.
  return SavedRange::Amount(key, value, -std::numeric_limits<double>::max(), 0.0);
}

// An infinite or undefined amount is never kept or saved: one would stay in
// the save for good. The wallet keeps its last value.
bool RefuseNonFinite(std::string_view what, double value) {
  if (std::isfinite(value)) return false;
  Log::Error(std::string(what) + " refused the amount " + netfmt::General(value) + ", it keeps its last value");
  return true;
}
}  // namespace

void CurrencyMgr::Init() {
  m_gold = ReadAmount(SaveKeys::Gold);
  m_diamond = ReadAmount(SaveKeys::Diamond);
  m_click = LocalSave::GetBool(CLICK, false);
}

void CurrencyMgr::SetGold(double value) {
  if (RefuseNonFinite("Gold", value)) return;
  const double old = m_gold;
  m_gold = netfmt::RoundHalfEven(value);
  // The written value, not the rounded one: existing saves hold it this way.
  LocalSave::SetString(SaveKeys::Gold, GoldText(value));
  Send::SendMsg(SendType::GoldChange, MakeArgs(value - old, m_gold));
}

const std::string& CurrencyMgr::GoldText(double value) {
  // Compared bit for bit: -0 and 0, or two NaNs, need not format alike.
  if (m_goldText.empty() || std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(m_goldTextOf)) {
    m_goldText = netfmt::Custom(value, "0");
    m_goldTextOf = value;
  }
  return m_goldText;
}

void CurrencyMgr::SetDiamond(double value) {
  if (RefuseNonFinite("Diamond", value)) return;
  m_diamond = netfmt::RoundHalfEven(value);
  LocalSave::SetString(SaveKeys::Diamond, netfmt::Custom(m_diamond, "0"));
  Send::SendMsg(SendType::DiamondChange);
}

void CurrencyMgr::SetClick(bool value) {
  m_click = value;
  LocalSave::SetBool(CLICK, value);
}

void CurrencyMgr::AddCoin(double value) {
  SetGold(m_gold + value);
  Send::SendMsg(SendType::MissionValueAdd, MakeArgs(MissionType::Earn, value, std::int32_t{0}));
}

void CurrencyMgr::MinusCoin(double value) {
  SetGold(m_gold - value);
  Send::SendMsg(SendType::MissionValueAdd, MakeArgs(MissionType::Spend, std::fabs(value), std::int32_t{0}));
}

void CurrencyMgr::AddDiamond(double value) { SetDiamond(m_diamond + value); }

void CurrencyMgr::MinusDiamond(double value) { SetDiamond(m_diamond - value); }

}  // namespace game
