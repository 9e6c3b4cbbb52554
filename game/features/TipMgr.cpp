#include "game/features/TipMgr.h"

#include "game/features/FeaturesLimitMgr.h"

namespace game {

void TipMgr::Init() {
  tipGift.Init();
  tipGuide.Init();
  tipNews.Init();
}

void TipMgr::Clear() {
  tipGift.Clear();
  tipGuide.Clear();
  tipNews.Clear();
}

void TipMgr::Update() {
  if (!FeaturesLimitMgr::Instance().IsFeaturesOpen(FeaturesType::Tip)) return;
  tipGift.m_Update();
  tipGuide.m_Update();
  tipNews.m_Update();
}

}  // namespace game
