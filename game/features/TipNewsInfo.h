#pragma once
// News bubbles: short stories from the news table. One news item is out at a
// time, and only while no gift and no guide is out, every 180 s of ticking.
// Each item keeps how often it was read and whether it may still be shown;
// reading for the first time the last item still on offer brings back every
// item read fewer than two times, so an item is read at most twice in the
// life of a save.
#include <cstdint>
#include <string>

#include "game/core/Send.h"
#include "game/data/RefRecords.h"
#include "game/features/TipInfo.h"

namespace game {

class TipNews;

class TipNewsInfo : public ReadTipInfo {
 public:
  TipNewsInfo(TipNews& group, const RefTipNews& row);

  // Takes the stored values (0 and true when absent).
  void Init();

  void Recycle() override;
  void Reset() override;
  std::string GetIconStr(bool isBtnIcon, std::int32_t factoryID) const override;

  TipNews* tipNews;
  const RefTipNews* refTipNews;
};

class TipNews : public TipGroup {
 public:
  float curTime = 0.0f;
  float spawnTime = 180.0f;

  void Init() override;
  void InitMsg() override;
  void InitDic() override;
  void m_Update() override;
  void RandomTip() override;

  // Whether some news item may still be shown.
  bool IsCanShow() const;

 private:
  void OnTryResetTipNew(const MsgArgs& args);
};

}  // namespace game
