#include "game/features/StatsMgr.h"

#include <cmath>

#include "game/core/Game.h"
#include "game/core/LocalSave.h"
#include "game/core/MissionType.h"
#include "game/core/SaveKeys.h"
#include "game/economy/FactoryMgr.h"
#include "game/services/AdsHandler.h"

namespace game {

const std::array<StatRow, StatsMgr::kCount>& StatsMgr::Rows() {
  static const std::array<StatRow, kCount> rows{{
      {StatId::TimePlayed, "time_played", "Time played", StatKind::Duration, SaveKeys::StatsTimePlayed},
      {StatId::CoinsEarned, "coins_earned", "Coins earned", StatKind::Amount, SaveKeys::StatsCoinsEarned},
      {StatId::CoinsEarnedWorld, "coins_earned_world", "Coins earned this world", StatKind::Amount,
       SaveKeys::StatsCoinsEarnedWorld},
      {StatId::CoinsSpent, "coins_spent", "Coins spent", StatKind::Amount, SaveKeys::StatsCoinsSpent},
      {StatId::FloorsBought, "floors_bought", "Floors bought", StatKind::Count, SaveKeys::StatsFloorsBought},
      {StatId::LevelsBought, "levels_bought", "Levels bought", StatKind::Count, SaveKeys::StatsLevelsBought},
      {StatId::Prestiges, "prestiges", "Prestiges", StatKind::Count, SaveKeys::StatsPrestiges},
      {StatId::BestIncome, "best_income", "Best income", StatKind::Income, SaveKeys::StatsBestIncome},
      {StatId::VideosWatched, "videos_watched", "Videos watched", StatKind::Count, SaveKeys::StatsVideosWatched},
      {StatId::TimeAway, "time_away", "Time away credited", StatKind::Duration, SaveKeys::StatsTimeAway},
      {StatId::WorldsCompleted, "worlds_completed", "Worlds completed", StatKind::Count,
       SaveKeys::StatsWorldsCompleted},
  }};
  return rows;
}

const StatRow* StatsMgr::Find(std::string_view name) {
  for (const StatRow& row : Rows()) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

StatsMgr::StatsMgr() : self_(std::make_shared<StatsMgr*>(this)) {}
StatsMgr::~StatsMgr() = default;

void StatsMgr::Init() {
  if (inited_) return;
  inited_ = true;
  for (const StatRow& row : Rows()) {
    const double v = LocalSave::GetDouble(row.saveKey);
    // A damaged or hand-edited total starts again from nothing rather than
    // showing a negative or endless count.
    values_[Index(row.id)] = std::isfinite(v) && v > 0.0 ? v : 0.0;
  }
  subscriptions_.Add(SendType::MissionValueAdd, BroadcastCallBack::Of(this, &StatsMgr::OnMissionValueAdd));
  // Sent once by every level a floor gains, its first (the purchase) included.
  subscriptions_.Add(SendType::TrySetTotalSecondIncome, BroadcastCallBack::Of(this, &StatsMgr::OnLevelUp));
  subscriptions_.Add(SendType::UnlockFloorSuccess, BroadcastCallBack::Of(this, &StatsMgr::OnUnlockFloorSuccess));
  subscriptions_.Add(SendType::FloorPrestigeUpgrade, BroadcastCallBack::Of(this, &StatsMgr::OnFloorPrestigeUpgrade));
  subscriptions_.Add(SendType::OfflineTimeGain, BroadcastCallBack::Of(this, &StatsMgr::OnOfflineTimeGain));
  subscriptions_.Add(SendType::WorldChange, BroadcastCallBack::Of(this, &StatsMgr::OnWorldChange));
  subscriptions_.Add(SendType::SaveGame, BroadcastCallBack::Of(this, &StatsMgr::OnSaveGame));
  AdsHandler::Instance().OnRVRewardUserEvent.Add([weak = std::weak_ptr<StatsMgr*>(self_)] {
    if (const auto self = weak.lock()) (*self)->Add(StatId::VideosWatched, 1.0);
  });
}

void StatsMgr::Update() {
  if (!inited_) return;
  Tick(Game::Current().Clock().DeltaTime(), FactoryMgr::Instance().FactorysPerSecondIncome);
}

void StatsMgr::Tick(double dt, double incomePerSecond) {
  if (std::isfinite(dt) && dt > 0.0) values_[Index(StatId::TimePlayed)] += dt;
  if (std::isfinite(incomePerSecond) && incomePerSecond > Value(StatId::BestIncome))
    values_[Index(StatId::BestIncome)] = incomePerSecond;
}

void StatsMgr::SaveProgress() {
  if (!inited_) return;
  Set(StatId::TimePlayed, Value(StatId::TimePlayed));
  Set(StatId::BestIncome, Value(StatId::BestIncome));
}

void StatsMgr::Add(StatId id, double amount) { Set(id, Value(id) + amount); }

void StatsMgr::Set(StatId id, double value) {
  values_[Index(id)] = value;
  LocalSave::SetDoubleGeneral(Rows()[Index(id)].saveKey, value);
}

void StatsMgr::OnMissionValueAdd(const MsgArgs& args) {
  const auto type = ArgEnum<MissionType>(args, 0);
  const double amount = ArgDouble(args, 1);
  if (!std::isfinite(amount) || amount <= 0.0) return;
  if (type == MissionType::Earn) {
    Add(StatId::CoinsEarned, amount);
    Add(StatId::CoinsEarnedWorld, amount);
  } else if (type == MissionType::Spend) {
    Add(StatId::CoinsSpent, amount);
  }
}

void StatsMgr::OnLevelUp(const MsgArgs&) { Add(StatId::LevelsBought, 1.0); }

// A floor's first level is its purchase, counted under floors: the level
// the same purchase announced just before is taken back.
void StatsMgr::OnUnlockFloorSuccess(const MsgArgs&) {
  Add(StatId::FloorsBought, 1.0);
  if (Value(StatId::LevelsBought) >= 1.0) Add(StatId::LevelsBought, -1.0);
}

void StatsMgr::OnFloorPrestigeUpgrade(const MsgArgs&) { Add(StatId::Prestiges, 1.0); }

void StatsMgr::OnOfflineTimeGain(const MsgArgs& args) {
  const std::int64_t seconds = ArgLong(args, 0);
  if (seconds > 0) Add(StatId::TimeAway, static_cast<double>(seconds));
}

void StatsMgr::OnSaveGame(const MsgArgs&) { SaveProgress(); }

void StatsMgr::OnWorldChange(const MsgArgs&) {
  Add(StatId::WorldsCompleted, 1.0);
  Set(StatId::CoinsEarnedWorld, 0.0);
}

}  // namespace game
