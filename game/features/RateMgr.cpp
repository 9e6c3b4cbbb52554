#include "game/features/RateMgr.h"

#include <utility>

#include "game/core/Log.h"
#include "game/features/RateWindow.h"
#include "game/ui/WindowMgr.h"

namespace game {

RateMgr::RateMgr() : floorLvDic{{1, 15}} {}

void RateMgr::Init() { Send::RegisterMsg(SendType::ShowRate, BroadcastCallBack::Of(this, &RateMgr::OnShowRate)); }

void RateMgr::Clear() { Send::UnregisterMsg(SendType::ShowRate, BroadcastCallBack::Of(this, &RateMgr::OnShowRate)); }

void RateMgr::OnShowRate(const MsgArgs& args) { ShowRateWindow(ArgInt(args, 0), ArgInt(args, 1)); }

void RateMgr::ShowRateWindow(std::int32_t floorID, std::int32_t lv) {
  const auto found = floorLvDic.find(floorID);
  if (found == floorLvDic.end() || found->second != lv) return;
  WindowMgr::Instance().OpenWindow<RateWindow>();
}

void RateMgr::ShowRate() {
  Log::Info(kRequestLog);
  notice_ = std::string(kNotice);
  ++requests_;
}

std::optional<std::string> RateMgr::TakeNotice() { return std::exchange(notice_, std::nullopt); }

}  // namespace game
