#include "game/features/TipGiftInfo.h"

#include "game/core/Game.h"
#include "game/core/Send.h"
#include "game/core/ToolMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/features/UpgradeMgr.h"

namespace game {

TipGiftInfo::TipGiftInfo(TipGift& group, const RefTipGift& row) : tipGift(&group), refTipGift(&row) {}

void TipGiftInfo::Recycle() {
  canUse = true;
  tipGift->ChangeShowCount(-1);
}

std::string TipGiftInfo::GetIconStr(bool, std::int32_t factoryID) const {
  if (refTipGift->TipGiftType == TipGiftType::GoldProduct && RefMap::cacheMap().Contains(factoryID)) {
    return "Upgrade_Treasure";
  }
  return "chest_16";
}

double TipGiftInfo::GetRewardCount() const {
  const double n = ToolMgr::Range(10, 30);
  const double m = refTipGift->TipGiftType == TipGiftType::GoldProduct ? 3.0 : static_cast<double>(0.3f);
  return FactoryMgr::Instance().FactorysPerSecondIncome * n * m;
}

void TipGift::InitDic() {
  infoList.clear();
  for (const auto& [index, row] : RefTipGift::cacheMap()) {
    auto info = std::make_unique<TipGiftInfo>(*this, row);
    info->Init(TipType::Gift);
    infoList.push_back(std::move(info));
  }
  goldTime = baseGoldTime;
  giftTime = baseGiftTime + 10.0f;
}

void TipGift::m_Update() {
  // Checked once: a cash gift that fills the second place still lets a chest
  // due in the same frame come out.
  if (curShowCount < maxShowCount) {
    const float dt = TipFrameTime();
    curTime += dt;
    if (curTime >= giftTime) {
      curTime = 0.0f;
      giftTime = baseGiftTime;
      RandomTip();
    }
    curGoldTime += dt;
    if (curGoldTime >= goldTime) {
      curGoldTime = 0.0f;
      RandomGold();
    }
  }
  for (const auto& info : infoList) info->m_Update();
}

void TipGift::RandomTip() {
  const double threshold = firstGift ? 1.0 : 0.5;
  const double r = Game::Current().Rand().Unit();
  TipGiftInfo* tip = FirstOfKind(r <= threshold ? TipGiftType::Cash : TipGiftType::None);
  if (!tip) return;
  firstGift = false;
  Show(*tip);
}

void TipGift::RandomGold() {
  goldTime = baseGoldTime + UpgradeMgr::Instance().GetProfit(ProfitType::GoldProduct) / -0.02f;
  if (TipGiftInfo* tip = FirstOfKind(TipGiftType::GoldProduct)) Show(*tip);
}

void TipGift::Show(TipGiftInfo& tip) {
  tip.tipGift->ChangeShowCount(1);
  Send::SendMsg(SendType::ShowTip, MakeArgs(static_cast<TipInfo*>(&tip)));
}

void TipGift::ChangeShowCount(std::int32_t count) {
  curShowCount += count;
  if (curShowCount < maxShowCount) return;
  curGoldTime = 0.0f;
  curTime = 0.0f;
}

TipGiftInfo* TipGift::FirstOfKind(TipGiftType type) const {
  for (const auto& info : infoList) {
    auto* gift = static_cast<TipGiftInfo*>(info.get());
    if (gift->refTipGift->TipGiftType == type) return gift;
  }
  return nullptr;
}

}  // namespace game
