#pragma once
// The owner of every world, factory and floor. It knows which world and which
// factory the player is looking at (both saved), drives production every
// frame, runs the two timed bonuses that act on all factories (the speed
// boost and the automatic collection), keeps the game's total income per
// second and moves the player on to the next world.
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "game/core/Send.h"
#include "game/core/Singleton.h"
#include "game/data/D2TableMgr.h"
#include "game/data/RefRecords.h"

namespace game {

class FactoryInfo;
class WorldInfo;

class FactoryMgr : public Singleton<FactoryMgr> {
 public:
  static constexpr std::string_view CURRENT_FACTORY_ID_KEY = "CURRENT_FACTORY_ID_KEY";
  static constexpr std::string_view CUR_WORLD_ID_KEY = "CUR_WORLD_ID_KEY";
  static constexpr float MAX_BOOST_TIME = 300.0f;
  static constexpr float MAX_COLLEC_TIME = 600.0f;

  FactoryMgr();
  ~FactoryMgr() override;

  void Init();
  void InitMsg();
  void ClearMsg();

  // The factory on screen; every write saves and announces FactoryChange,
  // then RecycleMini.
  std::int32_t CurFactoryID() const { return m_curFactoryID; }
  void SetCurFactoryID(std::int32_t value);
  // Saved, announced to nobody.
  std::int32_t CurWorldID() const { return m_curWorldID; }
  void SetCurWorldID(std::int32_t value);

  bool InPortal = false;  // the portal to the next world is shown instead of a factory
  float BoostMul = 3.0f;
  bool BoostOpen = false;
  bool AutoCollect = false;
  const ::game::RefWorld* RefWorld = nullptr;
  double FactorysPerSecondIncome = 0.0;
  float collectTime = 0.0f;
  float lastCollectTime = 0.0f;
  float offsetCollectTime = 1.0f;
  float boostTime = 0.0f;
  std::int32_t maxWorldID = 0;
  float extraAutoTime = 0.0f;
  float extraBoostTime = 0.0f;
  std::map<std::int32_t, const ::game::RefWorld*> refWorldDic;  // by the WorldID column
  std::map<std::int32_t, std::unique_ptr<WorldInfo>> worldDic;
  OrderedMap<std::int32_t, std::unique_ptr<FactoryInfo>> factoryDic;  // in order of first appearance
  std::int32_t startWorldID = 0;  // key of the first world row
  std::int32_t lastWorldID = 0;   // key of the last world row

  // From the main tick; stands still while the camera waits for the first tap.
  void Update();
  void UpdateInfo();
  void UpdateBoost();
  void UpdateAutoCollect();
  // Every factory of the current world pays into the wallet.
  void TotalCollect();
  // A saved current factory the tables do not have becomes the current
  // world's first factory (logged).
  void HoldCurrentFactory();
  // Every factory's uncollected coins to the save store.
  void SaveData() const;
  // The coins play changes between two saves: the current factory's.
  void SaveProgress() const;
  void RefreshTotalPerSecondIncome();
  bool HasIncome() const { return FactorysPerSecondIncome > 0.0; }
  void RefreshProfit();
  float GetBoostSpeedMul() const { return BoostOpen ? BoostMul : 1.0f; }
  // Whole seconds left of the speed boost and of the automatic collection.
  std::int32_t GetBoostTime() const;
  std::int32_t GetCollectTime() const;

  FactoryInfo* GetCurrentFactory() const;
  FactoryInfo* GetFacotryInfoFromID(std::int32_t id) const;
  WorldInfo* GetWorldInfoFormID(std::int32_t id) const;
  const RefMap* GetCurrentMap() const;
  const RefMap* GetMapFromID(std::int32_t id) const;
  // The world whose range holds the factory (the last world when none does).
  std::int32_t GetWorldID(std::int32_t factoryID) const;
  bool IsCurrntChooseFactory(std::int32_t id) const { return m_curFactoryID == id; }
  std::int32_t GetUnlcokFloorCount() const;
  bool IsLastFloorCanUnlock() const;
  void UnlockAll();

  // World navigation: the neighbour factory (0 when none), which of the
  // previous / next / portal buttons show, and the world change.
  std::int32_t GetNextFactoryID(bool isNext) const;
  bool IsShowPreWorld() const;
  bool IsShowNextWorld() const;
  bool IShowPortalworld() const;
  std::int32_t GetPortalID() const;
  void SetNextWorldID(bool isNext);
  std::int32_t GetPointCount() const;
  bool IsFactoryInfoComplete(std::int32_t index) const;
  void EnterNextWorld();

  // Whether the camera is waiting for the player's first tap.
  bool CameraWait() const { return cameraWait_; }

 private:
  void InitRefWorld();
  void InitDic();
  bool InCurrentWorld(std::int32_t factoryID) const;
  std::int32_t NextWorldID() const;
  void DropModels();

  void OnSaveGame(const MsgArgs& args);
  void OnOpenBoost(const MsgArgs& args);
  void OnOpenAutoCollect(const MsgArgs& args);
  void OnOfflineTimeGain(const MsgArgs& args);
  void OnTrySetTotalSecondIncome(const MsgArgs& args);
  void OnCEOUpgrade(const MsgArgs& args);
  void OnResearchRefresh(const MsgArgs& args);
  void OnAchievementProfitChange(const MsgArgs& args);
  void OnCameraStopFloor(const MsgArgs& args);

  std::int32_t m_curFactoryID = 1;
  std::int32_t m_curWorldID = 100;
  bool cameraWait_ = false;
  Subscriptions subscriptions_;
};

}  // namespace game
