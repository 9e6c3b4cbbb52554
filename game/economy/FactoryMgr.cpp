#include "game/economy/FactoryMgr.h"

#include <string>
#include <vector>

#include "game/core/Game.h"
#include "game/core/LocalSave.h"
#include "game/core/Log.h"
#include "game/core/SaveKeys.h"
#include "game/economy/Bonuses.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FloorInfo.h"
#include "game/economy/WorldInfo.h"

namespace game {

FactoryMgr::FactoryMgr() = default;
FactoryMgr::~FactoryMgr() = default;

void FactoryMgr::Init() {
  DropModels();
  m_curFactoryID = LocalSave::GetInt(CURRENT_FACTORY_ID_KEY, 1);
  m_curWorldID = LocalSave::GetInt(CUR_WORLD_ID_KEY, 100);

  const auto& worlds = ::game::RefWorld::cacheMap();
  std::size_t counter = 1;
  for (const auto& [key, row] : worlds) {
    if (m_curWorldID == 0) SetCurWorldID(key);
    if (counter == 1) startWorldID = key;
    if (counter == worlds.size()) lastWorldID = key;
    if (!worldDic.contains(key)) worldDic.emplace(key, std::make_unique<WorldInfo>(&row));
    ++counter;
  }
  if (lastWorldID < m_curWorldID) SetCurWorldID(startWorldID);
  InitRefWorld();
  if (!RefWorld && !refWorldDic.empty()) {
    // A saved world the tables do not have: the game starts in the first.
    Log::Warning("Saved " + std::string(CUR_WORLD_ID_KEY) + " = " + std::to_string(m_curWorldID) +
                 " is no world, read as " + std::to_string(startWorldID));
    SetCurWorldID(startWorldID);
    InitRefWorld();
  }
  // The saved world follows the saved factory: a save whose world id was
  // moved away from the factory on screen would otherwise start a world in
  // which the current factory never produces.
  if (RefWorld && !InCurrentWorld(m_curFactoryID)) {
    const auto owner = refWorldDic.find(GetWorldID(m_curFactoryID));
    if (owner != refWorldDic.end() && owner->second->StartFactory <= m_curFactoryID &&
        m_curFactoryID <= owner->second->EndFactory) {
      SetCurWorldID(owner->first);
      RefWorld = owner->second;
    }
  }
  maxWorldID = worlds.empty() ? 0 : worlds.At(worlds.size() - 1).Index;
  InitDic();
  HoldCurrentFactory();
  RefreshProfit();
  InitMsg();
}

void FactoryMgr::HoldCurrentFactory() {
  if (factoryDic.empty() || factoryDic.Contains(m_curFactoryID)) return;
  // Only the factory on screen produces and can be collected: a saved id the
  // tables do not have would leave the player with nothing that earns.
  std::int32_t held = factoryDic.At(0).first;
  if (RefWorld && factoryDic.Contains(RefWorld->StartFactory)) held = RefWorld->StartFactory;
  Log::Warning("Saved " + std::string(CURRENT_FACTORY_ID_KEY) + " = " + std::to_string(m_curFactoryID) +
               " is no factory, read as " + std::to_string(held));
  m_curFactoryID = held;
  LocalSave::SetInt(CURRENT_FACTORY_ID_KEY, held);
}

void FactoryMgr::DropModels() {
  // A second Init builds everything again; the old floors stop listening
  // as they go.
  factoryDic.Clear();
  worldDic.clear();
  refWorldDic.clear();
  RefWorld = nullptr;
}

void FactoryMgr::InitRefWorld() {
  for (const auto& [key, row] : ::game::RefWorld::cacheMap()) refWorldDic[row.WorldID] = &row;
  const auto found = refWorldDic.find(m_curWorldID);
  RefWorld = found == refWorldDic.end() ? nullptr : found->second;
}

void FactoryMgr::InitDic() {
  std::vector<std::int32_t> order;
  std::map<std::int32_t, std::vector<const ::game::RefFloor*>> rows;
  for (const auto& [key, row] : ::game::RefFloor::cacheMap()) {
    auto& list = rows[row.Factory];
    if (list.empty()) order.push_back(row.Factory);
    list.push_back(&row);
  }
  for (std::int32_t id : order) factoryDic.Insert(id, std::make_unique<FactoryInfo>(id, rows[id]));
  RefreshTotalPerSecondIncome();
}

void FactoryMgr::InitMsg() {
  subscriptions_.Add(SendType::SaveGame, BroadcastCallBack::Of(this, &FactoryMgr::OnSaveGame));
  subscriptions_.Add(SendType::OpenBoost, BroadcastCallBack::Of(this, &FactoryMgr::OnOpenBoost));
  subscriptions_.Add(SendType::OpenAutoCollect, BroadcastCallBack::Of(this, &FactoryMgr::OnOpenAutoCollect));
  subscriptions_.Add(SendType::OfflineTimeGain, BroadcastCallBack::Of(this, &FactoryMgr::OnOfflineTimeGain));
  subscriptions_.Add(SendType::TrySetTotalSecondIncome,
                     BroadcastCallBack::Of(this, &FactoryMgr::OnTrySetTotalSecondIncome));
  subscriptions_.Add(SendType::CEOUpgrade, BroadcastCallBack::Of(this, &FactoryMgr::OnCEOUpgrade));
  subscriptions_.Add(SendType::ResearchRefresh, BroadcastCallBack::Of(this, &FactoryMgr::OnResearchRefresh));
  subscriptions_.Add(SendType::AchievementProfitChange,
                     BroadcastCallBack::Of(this, &FactoryMgr::OnAchievementProfitChange));
  subscriptions_.Add(SendType::CameraStopFloor, BroadcastCallBack::Of(this, &FactoryMgr::OnCameraStopFloor));
}

void FactoryMgr::ClearMsg() {
  subscriptions_.Clear();
}

void FactoryMgr::SetCurFactoryID(std::int32_t value) {
  m_curFactoryID = value;
  LocalSave::SetInt(CURRENT_FACTORY_ID_KEY, value);
  Send::SendMsg(SendType::FactoryChange);
  Send::SendMsg(SendType::RecycleMini);
}

void FactoryMgr::SetCurWorldID(std::int32_t value) {
  m_curWorldID = value;
  LocalSave::SetInt(CUR_WORLD_ID_KEY, value);
}

void FactoryMgr::Update() {
  if (cameraWait_) return;
  UpdateInfo();
  UpdateBoost();
  UpdateAutoCollect();
}

bool FactoryMgr::InCurrentWorld(std::int32_t factoryID) const {
  if (!RefWorld) return true;
  return RefWorld->StartFactory <= factoryID && factoryID <= RefWorld->EndFactory;
}

void FactoryMgr::UpdateInfo() {
  // Only the factory on screen produces (FactoryInfo::Update): it is found
  // once a frame rather than every factory of the world asking for itself.
  if (!InCurrentWorld(m_curFactoryID)) return;
  const std::unique_ptr<FactoryInfo>* current = factoryDic.Find(m_curFactoryID);
  if (current) (*current)->Update(GetBoostSpeedMul());
}

void FactoryMgr::UpdateBoost() {
  if (!BoostOpen) return;
  boostTime += static_cast<float>(Game::Current().Clock().DeltaTime());
  if (boostTime < MAX_BOOST_TIME) return;
  BoostOpen = false;
  boostTime = 0.0f;
  Send::SendMsg(SendType::SpeedBoostOpen, MakeArgs(false));
}

void FactoryMgr::UpdateAutoCollect() {
  if (!AutoCollect) return;
  collectTime += static_cast<float>(Game::Current().Clock().DeltaTime());
  if (collectTime - lastCollectTime >= offsetCollectTime) {
    lastCollectTime = collectTime;
    // The coins it moves were earned on their own, as the uncollected ones
    // are: they go with the next commit, not with one of their own each second.
    LocalSave::ProgressWrites progress;
    TotalCollect();
  }
  if (collectTime >= MAX_COLLEC_TIME) {
    collectTime = 0.0f;
    lastCollectTime = 0.0f;
    AutoCollect = false;
    Send::SendMsg(SendType::AutoCollectOpen, MakeArgs(false));
  }
}

void FactoryMgr::TotalCollect() {
  for (const auto& [id, factory] : factoryDic) {
    if (InCurrentWorld(id)) factory->CollectCoin();
  }
  Send::SendMsg(SendType::FactoryCoinChange, MakeArgs(m_curFactoryID));
}

void FactoryMgr::RefreshTotalPerSecondIncome() {
  double sum = 0.0;
  for (const auto& [id, factory] : factoryDic) sum += factory->FloorsPerSecondIncome;
  FactorysPerSecondIncome = sum;
}

void FactoryMgr::RefreshProfit() {
  const Bonuses& bonuses = Bonuses::Instance();
  extraAutoTime = bonuses.UpgradeProfit(ProfitType::AutoCollectTime) * 60.0f;
  extraBoostTime = bonuses.UpgradeProfit(ProfitType::BoostTime) * 60.0f;
  for (const auto& [id, factory] : factoryDic) factory->RefreshProfit();
  RefreshTotalPerSecondIncome();
}

std::int32_t FactoryMgr::GetBoostTime() const { return static_cast<std::int32_t>(MAX_BOOST_TIME - boostTime); }

std::int32_t FactoryMgr::GetCollectTime() const { return static_cast<std::int32_t>(MAX_COLLEC_TIME - collectTime); }

FactoryInfo* FactoryMgr::GetCurrentFactory() const { return GetFacotryInfoFromID(m_curFactoryID); }

FactoryInfo* FactoryMgr::GetFacotryInfoFromID(std::int32_t id) const {
  if (const std::unique_ptr<FactoryInfo>* found = factoryDic.Find(id)) return found->get();
  Log::Error("FactoryInfo is null: " + std::to_string(id));
  return nullptr;
}

WorldInfo* FactoryMgr::GetWorldInfoFormID(std::int32_t id) const {
  const auto found = worldDic.find(id);
  if (found != worldDic.end()) return found->second.get();
  Log::Error("worldInfo is null: " + std::to_string(id));
  return nullptr;
}

const RefMap* FactoryMgr::GetCurrentMap() const { return RefMap::GetRef(m_curFactoryID); }

const RefMap* FactoryMgr::GetMapFromID(std::int32_t id) const { return RefMap::GetRef(id); }

std::int32_t FactoryMgr::GetWorldID(std::int32_t factoryID) const {
  const auto& worlds = ::game::RefWorld::cacheMap();
  if (worlds.empty()) return 0;
  for (const auto& [key, row] : worlds) {
    if (row.EndFactory >= factoryID) return key;
  }
  return worlds.KeyAt(worlds.size() - 1);
}

std::int32_t FactoryMgr::GetUnlcokFloorCount() const {
  const std::unique_ptr<FactoryInfo>* factory = factoryDic.Find(m_curFactoryID);
  if (!factory) return 0;
  std::int32_t count = 0;
  for (const auto& [id, floor] : (*factory)->floorDic) {
    if (floor->State == FloorState::Unlock) ++count;
  }
  return count;
}

bool FactoryMgr::IsLastFloorCanUnlock() const {
  const std::unique_ptr<FactoryInfo>* factory = factoryDic.Find(m_curFactoryID);
  if (!factory) return false;
  const FloorInfo* next = (*factory)->GetLastFloor(false);
  return next && next->CanUnlock() && next->UnlockTime() < 1;
}

void FactoryMgr::UnlockAll() {
  for (const auto& [id, factory] : factoryDic) factory->UnlockAll();
  Send::SendMsg(SendType::RefreshNewWorld);
}

std::int32_t FactoryMgr::GetNextFactoryID(bool isNext) const {
  const std::int32_t c = m_curFactoryID;
  if (!isNext) {
    const std::int32_t lower = RefWorld ? RefWorld->StartFactory - 1 : 0;
    return c - 1 > lower ? c - 1 : 0;
  }
  const std::int32_t n = c + 1;
  const std::int32_t upper = RefWorld ? RefWorld->EndFactory : static_cast<std::int32_t>(factoryDic.size());
  const std::unique_ptr<FactoryInfo>* current = factoryDic.Find(c);
  if (n <= upper && factoryDic.Contains(n) && current && (*current)->IsUnlock()) return n;
  return 0;
}

bool FactoryMgr::IsShowPreWorld() const { return GetNextFactoryID(false) > 0 || InPortal; }

std::int32_t FactoryMgr::NextWorldID() const {
  const std::int32_t w = m_curWorldID + 1;
  return w > lastWorldID ? startWorldID : w;
}

bool FactoryMgr::IsShowNextWorld() const {
  const auto world = worldDic.find(NextWorldID());
  if (world != worldDic.end() && world->second->WorldUnlock()) return true;
  return GetNextFactoryID(true) != 0;
}

bool FactoryMgr::IShowPortalworld() const {
  if (!RefWorld) {
    Log::Error("RefWorld is null!");
    return false;
  }
  const auto world = worldDic.find(NextWorldID());
  if (world != worldDic.end() && world->second->WorldUnlock()) return false;
  return !IsShowNextWorld() && m_curFactoryID == RefWorld->EndFactory && !InPortal && m_curWorldID < maxWorldID;
}

std::int32_t FactoryMgr::GetPortalID() const {
  if (!RefWorld) {
    Log::Error("refWorld is Null");
    return 100;
  }
  return RefWorld->Index;
}

void FactoryMgr::SetNextWorldID(bool isNext) {
  // A slide never leaves the current world (the neighbour lookup stays in
  // its range), so the saved world id becomes the world of the factory slid
  // to. Moving it by one on every slide would make the next start open a
  // world that does not hold the current factory.
  const std::int32_t target = GetNextFactoryID(isNext);
  if (target == 0) return;
  const std::int32_t world = GetWorldID(target);
  if (world != 0 && world != m_curWorldID) SetCurWorldID(world);
}

std::int32_t FactoryMgr::GetPointCount() const {
  if (!RefWorld) return 0;
  return RefWorld->EndFactory + 1 - RefWorld->StartFactory;
}

bool FactoryMgr::IsFactoryInfoComplete(std::int32_t index) const {
  const std::int32_t id = (RefWorld ? RefWorld->StartFactory : 1) + index;
  const std::unique_ptr<FactoryInfo>* factory = factoryDic.Find(id);
  if (!factory) {
    Log::Error("factoryInfo is null : " + std::to_string(id));
    return false;
  }
  return (*factory)->IsCompleted();
}

void FactoryMgr::EnterNextWorld() {
  const std::int32_t next = m_curWorldID + 1;
  const auto row = refWorldDic.find(next);
  WorldInfo* world = GetWorldInfoFormID(next);
  if (row == refWorldDic.end() || !world) return;  // there is no world after the last
  // The factories left behind can never be shown again: their uncollected
  // coins go to the wallet now instead of being stranded.
  bool collected = false;
  for (const auto& [id, factory] : factoryDic) {
    if (InCurrentWorld(id) && factory->Coin() > 0.0) {
      factory->CollectCoin();
      collected = true;
    }
  }
  if (collected) Send::SendMsg(SendType::FactoryCoinChange, MakeArgs(m_curFactoryID));
  SetCurWorldID(next);
  world->Unlock();
  RefWorld = row->second;
  Send::SendMsg(SendType::WorldChange, MakeArgs(RefWorld->StartFactory));
  SetCurFactoryID(RefWorld->StartFactory);
}

void FactoryMgr::SaveData() const {
  for (const auto& [id, factory] : factoryDic) factory->SaveData();
}

void FactoryMgr::SaveProgress() const {
  // Play changes the coins of the factory on screen alone: only it produces,
  // and collections and offline credits save what they change.
  if (const std::unique_ptr<FactoryInfo>* current = factoryDic.Find(m_curFactoryID)) (*current)->SaveData();
}

void FactoryMgr::OnSaveGame(const MsgArgs&) { SaveData(); }

void FactoryMgr::OnOpenBoost(const MsgArgs&) {
  boostTime = 0.0f;  // opening it again restarts it: no stacking
  BoostOpen = true;
  Send::SendMsg(SendType::SpeedBoostOpen, MakeArgs(true));
}

void FactoryMgr::OnOpenAutoCollect(const MsgArgs&) {
  AutoCollect = true;
  collectTime = 0.0f;
  lastCollectTime = 0.0f;
  TotalCollect();
  Send::SendMsg(SendType::AutoCollectOpen, MakeArgs(true));
}

void FactoryMgr::OnOfflineTimeGain(const MsgArgs& args) {
  const std::int64_t seconds = ArgLong(args, 0);
  // Each credited factory is saved: a kill must not take the credit back.
  for (const auto& [id, factory] : factoryDic)
    if (factory->OffTimeGain(seconds)) factory->SaveData();
}

void FactoryMgr::OnTrySetTotalSecondIncome(const MsgArgs&) { RefreshTotalPerSecondIncome(); }

void FactoryMgr::OnCEOUpgrade(const MsgArgs&) {
  for (const auto& [id, factory] : factoryDic) factory->RefreshFloorData();
  RefreshTotalPerSecondIncome();
}

void FactoryMgr::OnResearchRefresh(const MsgArgs&) { RefreshProfit(); }

void FactoryMgr::OnAchievementProfitChange(const MsgArgs&) { RefreshProfit(); }

void FactoryMgr::OnCameraStopFloor(const MsgArgs& args) {
  // The camera announces −1 when it starts waiting for the first tap, and the
  // floor in view once the tap came.
  cameraWait_ = ArgInt(args, 0) == -1;
}

}  // namespace game
