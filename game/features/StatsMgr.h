#pragma once
// The player's running totals for the statistics window: time played, coins
// earned (in all and in this world), coins spent, floors and levels bought,
// prestiges, the best income per second, rewarded videos watched, time away
// credited and worlds completed. Everything is counted from what the game
// already announces (the bus, the ad adapter's reward event) plus the frame
// time, and kept under keys of its own; nothing here changes the game.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/core/Send.h"
#include "game/core/Singleton.h"

namespace game {

enum class StatId : std::int32_t {
  TimePlayed = 0,
  CoinsEarned,
  CoinsEarnedWorld,
  CoinsSpent,
  FloorsBought,
  LevelsBought,
  Prestiges,
  BestIncome,
  VideosWatched,
  TimeAway,
  WorldsCompleted,
};

// How a statistic is written: an amount (through ToolMgr, so it follows the
// notation), an amount per second, a count, or a duration.
enum class StatKind : std::int32_t { Amount, Income, Count, Duration };

struct StatRow {
  StatId id;
  std::string_view name;   // the driver's name: get stats.<name>
  std::string_view label;  // what the window says
  StatKind kind;
  std::string_view saveKey;
};

class StatsMgr : public SingletonMonoBehavior<StatsMgr> {
 public:
  static constexpr const char* kTypeName = "StatsMgr";
  static constexpr std::size_t kCount = 11;

  // Every statistic in the window's order.
  static const std::array<StatRow, kCount>& Rows();
  static const StatRow* Find(std::string_view name);

  StatsMgr();
  ~StatsMgr() override;

  // Reads the saved totals and starts counting; a second call does nothing.
  void Init();
  void Clear() {}

  // The frame's time played and the factories' income, from the scene's
  // frame walk once started.
  void Update() override;
  // That rule on its own: `dt` seconds of play while the factories earn
  // `incomePerSecond` in total. Both totals grow in memory; SaveProgress
  // writes them.
  void Tick(double dt, double incomePerSecond);
  // Writes the two totals that grow every frame, with the other values of
  // play that are saved now and then (Launch::SaveProgress) and on every
  // save of the game (SaveGame). What is announced is written at once.
  void SaveProgress();

  double Value(StatId id) const { return values_[Index(id)]; }

 private:
  static std::size_t Index(StatId id) { return static_cast<std::size_t>(id); }
  void Add(StatId id, double amount);
  void Set(StatId id, double value);

  void OnMissionValueAdd(const MsgArgs& args);
  void OnLevelUp(const MsgArgs& args);
  void OnUnlockFloorSuccess(const MsgArgs& args);
  void OnFloorPrestigeUpgrade(const MsgArgs& args);
  void OnOfflineTimeGain(const MsgArgs& args);
  void OnWorldChange(const MsgArgs& args);
  void OnSaveGame(const MsgArgs& args);

  bool inited_ = false;
  std::array<double, kCount> values_{};
  Subscriptions subscriptions_;
  // The ad adapter's reward event has no way to unsubscribe: its callback
  // holds this weakly and does nothing once the keeper is gone.
  std::shared_ptr<StatsMgr*> self_;
};

}  // namespace game
