#include "game/features/TipGuideInfo.h"

#include <vector>

#include "game/core/SaveKeys.h"
#include "game/core/ToolMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/features/UpgradeMgr.h"

namespace game {

TipGuideInfo::TipGuideInfo(TipGuide& group, const RefTipGuide& row)
    : ReadTipInfo(SaveKeys::TipGuide(row.Index), SaveKeys::ShowTipGuide(row.Index), SendType::TryResetTipGuide),
      tipGuide(&group),
      refTipGuide(&row) {}

void TipGuideInfo::Init() {
  LoadSaved(TipType::Guide);
  canUse = false;
  curTime = refTipGuide->Time;
}

bool TipGuideInfo::CheckCanUse() const {
  switch (refTipGuide->TipGuideType) {
    case TipGuideType::Upgrade: {
      const FactoryMgr& factories = FactoryMgr::Instance();
      const FactoryInfo* factory = factories.GetFacotryInfoFromID(factories.CurFactoryID());
      return factory && factory->GetCanUpgradeCount() > 0;
    }
    case TipGuideType::Research: return UpgradeMgr::Instance().GetCanUpgradeCount() > 0;
    case TipGuideType::Achievement:
    case TipGuideType::Mission:
    case TipGuideType::Shop:
    case TipGuideType::GoldItem:
    case TipGuideType::Spin: return true;
    case TipGuideType::Farm: return false;
  }
  return false;
}

void TipGuideInfo::Use() {
  canUse = false;
  tipGuide->ChangeShowCount(1);
  Send::SendMsg(SendType::ShowTip, MakeArgs(static_cast<TipInfo*>(this)));
}

// Cools down again before it may come back; it stays unusable meanwhile.
void TipGuideInfo::Recycle() {
  curTime = refTipGuide->Time;
  tipGuide->ChangeShowCount(-1);
}

void TipGuideInfo::m_Update() {
  if (!m_isShow || canUse || curTime <= 0.0f) return;
  curTime -= TipFrameTime();
  if (curTime > 0.0f) return;
  canUse = true;
  curTime = 0.0f;
}

void TipGuideInfo::Reset() {
  canUse = true;
  SetIsShow(true);
}

std::string TipGuideInfo::GetIconStr(bool isBtnIcon, std::int32_t) const {
  return isBtnIcon ? "tip!03" : refTipGuide->IconStr;
}

void TipGuide::InitMsg() {
  subscriptions_.Add(SendType::TryResetTipGuide, BroadcastCallBack::Of(this, &TipGuide::OnTryResetTipGuide));
}

void TipGuide::InitDic() {
  infoList.clear();
  lastGuideInfo = nullptr;
  for (const auto& [index, row] : RefTipGuide::cacheMap()) {
    if (row.TipGuideType == TipGuideType::Farm) continue;
    auto info = std::make_unique<TipGuideInfo>(*this, row);
    info->Init();
    infoList.push_back(std::move(info));
  }
}

bool TipGuide::IsCanShow() const {
  for (const auto& info : infoList) {
    if (info->IsShowTip()) return true;
  }
  return false;
}

void TipGuide::m_Update() {
  if (curShowCount >= maxShowCount || !IsCanShow()) return;
  for (const auto& info : infoList) info->m_Update();
  curRandomTime += TipFrameTime();
  if (curRandomTime < randomTime) return;
  curRandomTime = 0.0f;
  RandomTip();
}

void TipGuide::RandomTip() {
  std::vector<TipGuideInfo*> candidates;
  for (const auto& info : infoList) {
    auto* guide = static_cast<TipGuideInfo*>(info.get());
    if (guide != lastGuideInfo && guide->canUse && guide->CheckCanUse() && guide->IsShow()) {
      candidates.push_back(guide);
    }
  }
  if (candidates.empty()) return;
  lastGuideInfo = candidates[static_cast<std::size_t>(ToolMgr::Range(0, static_cast<int>(candidates.size())))];
  lastGuideInfo->Use();
}

void TipGuide::OnTryResetTipGuide(const MsgArgs&) {
  if (IsCanShow()) return;
  for (const auto& info : infoList) {
    if (info->IsCanReset()) info->Reset();
  }
}

}  // namespace game
