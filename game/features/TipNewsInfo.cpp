#include "game/features/TipNewsInfo.h"

#include <vector>

#include "game/core/SaveKeys.h"
#include "game/core/ToolMgr.h"
#include "game/features/TipMgr.h"

namespace game {

TipNewsInfo::TipNewsInfo(TipNews& group, const RefTipNews& row)
    : ReadTipInfo(SaveKeys::TipNews(row.Index), SaveKeys::ShowTipNews(row.Index), SendType::TryResetTipNew),
      tipNews(&group),
      refTipNews(&row) {}

void TipNewsInfo::Init() { LoadSaved(TipType::News); }

// The item stays used until a reset or the next launch.
void TipNewsInfo::Recycle() { tipNews->ChangeShowCount(-1); }

void TipNewsInfo::Reset() {
  canUse = true;
  SetIsShow(true);
}

std::string TipNewsInfo::GetIconStr(bool, std::int32_t) const { return "iconNews"; }

void TipNews::Init() {
  TipGroup::Init();
  maxShowCount = 1;
}

void TipNews::InitMsg() {
  subscriptions_.Add(SendType::TryResetTipNew, BroadcastCallBack::Of(this, &TipNews::OnTryResetTipNew));
}

void TipNews::InitDic() {
  infoList.clear();
  for (const auto& [index, row] : RefTipNews::cacheMap()) {
    auto info = std::make_unique<TipNewsInfo>(*this, row);
    info->Init();
    infoList.push_back(std::move(info));
  }
}

bool TipNews::IsCanShow() const {
  for (const auto& info : infoList) {
    if (info->IsShowTip()) return true;
  }
  return false;
}

void TipNews::m_Update() {
  if (!TipMgr::Instance().CanShowNews() || !IsCanShow() || curShowCount >= maxShowCount) return;
  curTime += TipFrameTime();
  if (curTime < spawnTime) return;
  curTime = 0.0f;
  RandomTip();
}

void TipNews::RandomTip() {
  std::vector<TipNewsInfo*> candidates;
  for (const auto& info : infoList) {
    auto* news = static_cast<TipNewsInfo*>(info.get());
    if (news->canUse && news->IsShow()) candidates.push_back(news);
  }
  if (candidates.empty()) return;
  TipNewsInfo* tip = candidates[static_cast<std::size_t>(ToolMgr::Range(0, static_cast<int>(candidates.size())))];
  tip->Use();
  ChangeShowCount(1);
  Send::SendMsg(SendType::ShowTip, MakeArgs(static_cast<TipInfo*>(tip)));
}

void TipNews::OnTryResetTipNew(const MsgArgs&) {
  if (IsCanShow()) return;
  for (const auto& info : infoList) {
    if (info->IsCanReset()) info->Reset();
  }
}

}  // namespace game
