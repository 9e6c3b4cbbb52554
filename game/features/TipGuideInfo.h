#pragma once
// Guide bubbles: each points at something the player can do now. Every
// 120 s of ticking one guide that has cooled down, is still on offer and
// whose condition holds comes out, never the same one twice in a row; at
// most two are out. Reading a guide takes it off offer; reading for the
// first time the last guide still on offer brings back every guide read
// fewer than two times. At launch each guide starts on its cool-down.
#include <cstdint>
#include <string>

#include "game/core/Send.h"
#include "game/data/RefRecords.h"
#include "game/features/TipInfo.h"

namespace game {

class TipGuide;

class TipGuideInfo : public ReadTipInfo {
 public:
  TipGuideInfo(TipGuide& group, const RefTipGuide& row);

  // Takes the stored values and starts the cool-down of the row's Time.
  void Init();
  // Whether the guide's kind has something to point at now.
  bool CheckCanUse() const;

  void Use() override;
  void Recycle() override;
  // The cool-down, counted only while the guide is on offer and not usable.
  void m_Update() override;
  void Reset() override;
  std::string GetIconStr(bool isBtnIcon, std::int32_t factoryID) const override;

  TipGuide* tipGuide;
  const RefTipGuide* refTipGuide;
  float curTime = 0.0f;  // seconds of cool-down left
};

class TipGuide : public TipGroup {
 public:
  float curRandomTime = 0.0f;
  float randomTime = 120.0f;
  TipGuideInfo* lastGuideInfo = nullptr;

  void InitMsg() override;
  // Every row but those of the Farm kind, which is never offered.
  void InitDic() override;
  void m_Update() override;
  void RandomTip() override;

  // Whether some guide is still on offer.
  bool IsCanShow() const;

 private:
  void OnTryResetTipGuide(const MsgArgs& args);
};

}  // namespace game
