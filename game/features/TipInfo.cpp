#include "game/features/TipInfo.h"

#include "game/core/Game.h"
#include "game/core/LocalSave.h"

namespace game {

std::string TipInfo::GetIconStr(bool /*isBtnIcon*/, std::int32_t /*factoryID*/) const { return "tip!03"; }

void ReadTipInfo::SetShowCount(std::int32_t value) {
  m_showCount = value;
  LocalSave::SetInt(countKey_, value);
}

void ReadTipInfo::SetIsShow(bool value) {
  m_isShow = value;
  LocalSave::SetBool(showKey_, value);
}

void ReadTipInfo::LoadSaved(TipType type) {
  TipInfo::Init(type);
  m_showCount = LocalSave::GetInt(countKey_, 0);
  m_isShow = LocalSave::GetBool(showKey_, true);
}

void ReadTipInfo::Click() {
  SetIsShow(false);
  SetShowCount(ShowCount() + 1);
  if (ShowCount() == 1) Send::SendMsg(firstReadMsg_);
}

float TipFrameTime() { return static_cast<float>(Game::Current().Clock().DeltaTime()); }

}  // namespace game
