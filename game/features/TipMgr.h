#pragma once
// The tip bubbles of the main screen's left column, once the Tip feature is
// open: timed gifts, guides that point at something the player can do now,
// and news stories. Each kind has its group, which decides when one of its
// tips comes out (ShowTip). The tip panel gives it a button, the button
// opens the tip's window, and closing the window hands the tip back to its
// group. Only the news and guide rows keep anything in the save store; all
// timers and counts start from zero at every launch.
#include "game/core/Singleton.h"
#include "game/features/TipGiftInfo.h"
#include "game/features/TipGuideInfo.h"
#include "game/features/TipNewsInfo.h"

namespace game {

class TipMgr : public Singleton<TipMgr> {
 public:
  // The groups in the order they start and tick: gifts, guides, news.
  void Init();
  void Clear();
  // Each frame of play; nothing counts before the Tip feature is open.
  void Update();

  // News come out only while no gift and no guide is out.
  bool CanShowNews() const { return tipGift.curShowCount == 0 && tipGuide.curShowCount == 0; }

  TipGift tipGift;
  TipGuide tipGuide;
  TipNews tipNews;
};

}  // namespace game
