#pragma once
// The feature gates. A new player sees almost no buttons; they appear one
// after another as the first factory grows. One saved high-water mark says
// how far the player has come: a feature is open once the mark has reached
// its number, so reaching a later feature opens every earlier one too. The
// mark only rises (OpenFeatures, which nothing in the game calls, can set it
// anywhere).
#include <cstdint>
#include <string_view>

#include "game/core/SaveKeys.h"
#include "game/core/Send.h"
#include "game/core/Singleton.h"
#include "game/data/Enums.h"

namespace game {

class FactoryInfo;

// In the order the features open. `Achievenment` is spelt as the game has
// always spelt it.
enum class FeaturesType : std::int32_t {
  None = 0,
  Collect = 1,       // the first factory's coin store changed
  FloorUpgrade = 2,  // floor 1 of factory 1 can be upgraded
  FlyReward = 3,     // floor 1 of factory 1 above level 1
  Mission = 4,
  NextFactory = 5,
  Spin = 6,          // floor 1 of factory 1 above level 2
  Shop = 7,          // floor 2 of factory 1 open
  Upgrade = 8,
  Achievenment = 9,  // floor 3 of factory 1 open
  Tip = 10,
  Map = 11,          // floor 4 of factory 1 open
};

CW_ENUM_NAMES(FeaturesType, {None, "None"}, {Collect, "Collect"}, {FloorUpgrade, "FloorUpgrade"},
              {FlyReward, "FlyReward"}, {Mission, "Mission"}, {NextFactory, "NextFactory"}, {Spin, "Spin"},
              {Shop, "Shop"}, {Upgrade, "Upgrade"}, {Achievenment, "Achievenment"}, {Tip, "Tip"}, {Map, "Map"})

class FeaturesLimitMgr : public Singleton<FeaturesLimitMgr> {
 public:
  static constexpr std::string_view FEATURES_OPEN_ID = SaveKeys::FeaturesOpenID;

  // After the factories: reads the mark, catches up with the floors the save
  // already has, and starts listening.
  void Init();
  void Clear() { ClearMsg(); }
  void InitMsg();
  void ClearMsg();

  // The mark; saved on every write.
  std::int32_t FeaturesOpenID() const { return m_featuresOpenID; }
  void SetFeaturesOpenID(std::int32_t value);

  bool IsFeaturesOpen(FeaturesType type) const;
  // Sets the mark to `type`, lower or higher.
  void OpenFeatures(FeaturesType type);
  // Raises the mark to `type` when it is below, announcing it when asked.
  void CheckFeature(FeaturesType type, bool sendMsg);
  // The gates that follow the first factory's open floors and floor 1's level.
  void CheckFloorUnlock();
  void CheckFloorUpgrade();

  // Factory 1, whose floors drive every gate; none when it does not exist.
  FactoryInfo* factoryInfo = nullptr;

 private:
  std::int32_t FloorLevel(std::int32_t floorID) const;
  void OnFactoryCoinChange(const MsgArgs& args);
  void OnGoldChange(const MsgArgs& args);
  void OnFloorUnlock(const MsgArgs& args);
  void OnFloorUpgrade(const MsgArgs& args);

  std::int32_t m_featuresOpenID = 0;
  Subscriptions subscriptions_;
};

}  // namespace game
