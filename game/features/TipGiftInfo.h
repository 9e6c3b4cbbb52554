#pragma once
// Gift bubbles: a cash gift about every two minutes (the first after 130 s,
// and certain to be cash; later ones are cash or, as often, the empty van of
// a None row) and a treasure chest about every three minutes, sooner with
// the GoldProduct upgrades. At most two gifts are out; while two are out
// both timers stand still at 0. Nothing here is saved.
#include <cstdint>
#include <string>

#include "game/data/RefRecords.h"
#include "game/features/TipInfo.h"

namespace game {

class TipGift;

class TipGiftInfo : public TipInfo {
 public:
  TipGiftInfo(TipGift& group, const RefTipGift& row);

  void Use() override {}
  void Recycle() override;
  std::string GetIconStr(bool isBtnIcon, std::int32_t factoryID) const override;

  // The income per second × a whole number from 10 to 29 × 3.0 for a chest,
  // × the single-precision 0.3 otherwise. A new draw at each call.
  double GetRewardCount() const;

  TipGift* tipGift;
  const RefTipGift* refTipGift;
};

class TipGift : public TipGroup {
 public:
  float curTime = 0.0f;
  float giftTime = 0.0f;
  float baseGiftTime = 120.0f;
  float curGoldTime = 0.0f;
  float goldTime = 0.0f;
  float baseGoldTime = 180.0f;
  bool firstGift = true;

  void InitDic() override;
  void m_Update() override;
  // The cash gift, or nothing for the None kind.
  void RandomTip() override;
  // The treasure chest; its next wait follows the GoldProduct upgrades.
  void RandomGold();
  void ChangeShowCount(std::int32_t count) override;

 private:
  // The first gift of that kind in table order, or none.
  TipGiftInfo* FirstOfKind(TipGiftType type) const;
  static void Show(TipGiftInfo& tip);
};

}  // namespace game
