#include "app/sim/Bots.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <optional>
#include <set>
#include <sstream>

#include "game/core/ToolMgr.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyActions.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/economy/OfflineWindow.h"
#include "game/economy/WorldInfo.h"
#include "game/features/AchievementActions.h"
#include "game/features/AchievementData.h"
#include "game/features/AchievementMgr.h"
#include "game/features/BoostActions.h"
#include "game/features/CEOActions.h"
#include "game/features/CEOInfo.h"
#include "game/features/CEOMgr.h"
#include "game/features/MissionActions.h"
#include "game/features/Payback.h"
#include "game/features/UpgradeActions.h"
#include "game/features/UpgradeInfo.h"
#include "game/features/UpgradeMgr.h"
#include "game/services/AdManager.h"
#include "game/ui/WindowMgr.h"

namespace sim {

namespace {

using game::EconomyActions;
using game::FactoryMgr;

// Collects now and then, buys nothing.
class IdleBot final : public Bot {
 public:
  void Act(SimGame& sim) override {
    const double now = sim.Game().Clock().Time();
    if (now - lastCollect_ < 60.0) return;
    lastCollect_ = now;
    if (!EconomyActions::GetLockTarget() || FactoryMgr::Instance().GetCurrentFactory()->IsUnlock()) {
      EconomyActions::OnCollectClick();
    } else {
      EconomyActions::OnUnlockClick();  // the free first floor, so there is something to collect
    }
  }

 private:
  double lastCollect_ = -1e9;
};

// The first factory of the current world that is not complete: where the
// tower grows. None once the whole world is complete.
game::FactoryInfo* Frontier() {
  FactoryMgr& factories = FactoryMgr::Instance();
  const game::RefWorld* world = factories.RefWorld;
  if (!world) return nullptr;
  for (std::int32_t id = world->StartFactory; id <= world->EndFactory; ++id) {
    const std::unique_ptr<game::FactoryInfo>* factory = factories.factoryDic.Find(id);
    if (factory && !(*factory)->IsCompleted()) return factory->get();
  }
  return nullptr;
}

// The frontier's next floor as a purchase, for when the scene does not offer
// it: the frontier is not on screen, or the floor's building timer runs (its
// second payment is still to come). readyIn is how long the timer has left;
// a timer that a video can skip is ready at once.
struct PendingFloor {
  game::Purchase purchase;
  double readyIn = 0.0;
};

std::optional<PendingFloor> FrontierFloor(game::FactoryInfo& frontier) {
  game::FloorInfo* floor = frontier.GetLastFloor(false);
  if (!floor) return std::nullopt;
  const bool waits = floor->State == game::FloorState::WaitCutDown;
  if (FactoryMgr::Instance().GetCurrentFactory() == &frontier && !waits) return std::nullopt;
  PendingFloor pending;
  game::Purchase& p = pending.purchase;
  p.kind = game::PurchaseKind::FloorUnlock;
  p.id = floor->RefFloor->FloorID;
  p.price = floor->GetUnlockCost();
  p.addedIncome = floor->IncomeAt(1);
  p.returnSeconds = p.addedIncome > 0.0 ? p.price / p.addedIncome : INFINITY;
  p.startsPermit = floor->State == game::FloorState::Lock && floor->TotalUnlockTime > 0.0f;
  if (waits && !game::AdManager::Instance().IsRewardADReady()) {
    pending.readyIn = floor->TotalUnlockTime * floor->minuteToSecond * (1.0f - floor->GetUnlockTimeProgress());
  }
  p.affordable = floor->CanUnlock() && pending.readyIn <= 0.0;
  return pending;
}

// Buys what pays back soonest (the wait to afford it plus the time it takes
// to earn its price back), collects, and takes every offer: advertisement
// skips, prestiges, free upgrade levels, flying bonuses, CEOs, missions and
// achievements, and the next factory and world as soon as they open.
//
// Only the factory on screen earns, so the bot stands where it can earn: a
// new factory with no open floor earns nothing, and while its next payment
// is out of reach the bot goes back to the last factory that earns, saves up
// there and comes back when the payment can be made.
class GreedyBot final : public Bot {
 public:
  void Act(SimGame&) override {
    auto& windows = game::WindowMgr::Instance();
    if (auto& offline = windows.GetWindow<game::OfflineWindow>(); offline.HasOpen()) offline.OnADClick();
    EconomyActions::OnCollectClick();
    SkipTimers();
    Prestige();
    TakeOffers();
    game::FactoryInfo* frontier = Frontier();
    const std::optional<PendingFloor> pending = frontier ? FrontierFloor(*frontier) : std::nullopt;
    const Choice choice = BuyBest(pending);
    canAfford_ = choice.anyAffordable;
    MoveOn(frontier, choice.pendingDue);
  }
  bool CanAffordSomething() const override { return canAfford_; }

 private:
  struct Choice {
    bool anyAffordable = false;
    // The frontier's pending floor came out best and can be paid now.
    bool pendingDue = false;
  };

  static void SkipTimers() {
    game::FloorInfo* target = EconomyActions::GetLockTarget();
    if (target && target->State == game::FloorState::WaitCutDown) EconomyActions::OnADClick();
  }

  static void Prestige() {
    game::FactoryInfo* factory = FactoryMgr::Instance().GetCurrentFactory();
    if (!factory) return;
    for (const auto& [id, floor] : factory->floorDic) {
      if (floor->IsMax() && !floor->IsPrestigeMax()) EconomyActions::OnPrestigeClick(id);
    }
  }

  static void TakeOffers() {
    if (game::BoostActions::FlyOut() != "none") {
      game::BoostActions::OnFlyClick();
      game::BoostActions::OnFlyRewardClick();
    }
    for (game::UpgradeInfo* info : game::UpgradeMgr::Instance().GetTypeList(game::UpgradeType::Common)) {
      if (game::UpgradeActions::ShowAdButton(*info)) {
        game::UpgradeActions::OnFreeClick(info->refUpgrade->Index);
        break;  // one video at a time
      }
    }
    for (std::int32_t slot = 0; slot < 3; ++slot) game::MissionActions::OnCollectClick(slot);
    for (game::AchievementData* data : game::AchievementMgr::Instance().GetDataList()) {
      if (data->CanComplete()) game::AchievementActions::OnCollectClick(data->refAchievement->Index);
    }
    if (game::AchievementActions::PanelShown()) game::AchievementActions::OnPanelOkClick();
    // Diamonds: hire first, then level the CEOs.
    if (game::CEOActions::ShowHireBlock() && game::CurrencyMgr::Instance().Diamond() >= game::CEOActions::HireCost()) {
      game::CEOActions::OnHireClick();
    }
    for (const auto& info : game::CEOMgr::Instance().infoList) {
      const auto r = game::CEOActions::Read(info->refCEO->Index);
      if (r && r->level > 0 && game::CurrencyMgr::Instance().Diamond() >= r->cost) {
        game::CEOActions::OnUpgradeClick(info->refCEO->Index);
      }
    }
  }

  // Buys the best purchase on screen. The pending floor competes with them
  // but is bought by going to it (or, while its timer runs out on screen, by
  // the game itself), so here it only holds the coins back.
  static Choice BuyBest(const std::optional<PendingFloor>& pending) {
    const double gold = game::CurrencyMgr::Instance().Gold();
    const double income = std::max(game::Payback::TotalIncome(), 1e-9);
    const auto score = [&](const game::Purchase& p, double readyIn) {
      const double wait = std::max(readyIn, p.affordable ? 0.0 : (p.price - gold) / income);
      // A permit pays now and again at its end: count both payments.
      return wait + (p.startsPermit ? 2.0 : 1.0) * p.returnSeconds;
    };
    const std::vector<game::Purchase> all = game::Payback::Candidates(game::Payback::Order::Return);
    const game::Purchase* best = nullptr;
    double bestScore = INFINITY;
    Choice choice;
    for (const game::Purchase& p : all) {
      choice.anyAffordable = choice.anyAffordable || p.affordable;
      if (const double s = score(p, 0.0); s < bestScore) {
        bestScore = s;
        best = &p;
      }
    }
    if (pending) {
      choice.anyAffordable = choice.anyAffordable || pending->purchase.affordable;
      if (score(pending->purchase, pending->readyIn) < bestScore) {
        choice.pendingDue = pending->purchase.affordable;
        return choice;
      }
    }
    if (best && best->affordable) game::Payback::Buy(*best);
    return choice;
  }

  // Where to stand next: the frontier once it earns or its payment is due,
  // else the last factory behind it that earns. A complete world goes on
  // through its portal.
  static void MoveOn(game::FactoryInfo* frontier, bool pendingDue) {
    FactoryMgr& factories = FactoryMgr::Instance();
    game::FactoryInfo* factory = factories.GetCurrentFactory();
    if (!factory) return;
    if (!frontier) {
      if (factories.GetNextFactoryID(true) != 0) {
        EconomyActions::OnNextClick();
      } else if (factories.IShowPortalworld()) {
        EconomyActions::OnPortalClick();
        EconomyActions::OnEnterNextWorldClick();
      }
      return;
    }
    if (frontier->IsUnlock() || pendingDue || (factory == frontier && CanPayHere())) {
      while (factories.GetCurrentFactory() != frontier && EconomyActions::OnNextClick()) {
      }
      return;
    }
    while (!factories.GetCurrentFactory()->IsUnlock() && EconomyActions::OnPreClick()) {
    }
  }

  // Whether the factory on screen's next floor can be paid or skipped now.
  static bool CanPayHere() {
    const game::FloorInfo* target = EconomyActions::GetLockTarget();
    if (!target) return false;
    if (target->State != game::FloorState::WaitCutDown) return target->CanUnlock();
    if (game::AdManager::Instance().IsRewardADReady()) return true;
    return target->GetUnlockTimeProgress() >= 1.0f && target->CanUnlock();
  }

  bool canAfford_ = false;
};

// Watches the model for the milestones worth reporting.
class MilestoneWatch {
 public:
  void Check(double time, std::vector<Milestone>& out) {
    FactoryMgr& factories = FactoryMgr::Instance();
    for (const auto& [id, factory] : factories.factoryDic) {
      if (factory->IsUnlock() && opened_.insert(id).second) {
        out.push_back({time, id == 1 ? "first floor" : "factory " + std::to_string(id) + " opened"});
      }
      if (factory->IsCompleted() && completed_.insert(id).second) {
        out.push_back({time, "factory " + std::to_string(id) + " completed"});
      }
    }
    for (const auto& [id, world] : factories.worldDic) {
      if (world->WorldUnlock() && id != factories.startWorldID && entered_.insert(id).second) {
        out.push_back({time, "world " + std::to_string(id) + " entered"});
      }
    }
  }

 private:
  std::set<std::int32_t> opened_, completed_, entered_;
};

int FloorsOpen() {
  int n = 0;
  for (const auto& [id, factory] : FactoryMgr::Instance().factoryDic) {
    for (const auto& [fid, floor] : factory->floorDic) n += floor->Level() > 0 ? 1 : 0;
  }
  return n;
}

void DrawProgress(double fraction) {
  const int width = 40;
  const int filled = static_cast<int>(fraction * width);
  std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(static_cast<std::size_t>(filled), '#').c_str(),
               std::string(static_cast<std::size_t>(width - filled), ' ').c_str(), static_cast<int>(fraction * 100));
  std::fflush(stderr);
}

std::string Clock(double seconds) {
  const long long s = static_cast<long long>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

}  // namespace

std::unique_ptr<Bot> MakeBot(const std::string& name) {
  if (name == "idle") return std::make_unique<IdleBot>();
  if (name == "greedy") return std::make_unique<GreedyBot>();
  return nullptr;
}

BotReport RunBot(SimGame& sim, const BotRun& run) {
  BotReport report;
  std::unique_ptr<Bot> bot = MakeBot(run.bot);
  const auto wallStart = std::chrono::steady_clock::now();
  const std::uint64_t total = static_cast<std::uint64_t>(std::llround(run.hours * 3600.0 / run.dt));
  const std::uint64_t actEvery = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::llround(1.0 / run.dt)));
  MilestoneWatch watch;
  double nextSample = 0.0;
  double waitStart = -1.0;
  int lastPercent = -1;
  const std::int32_t firstWorld = FactoryMgr::Instance().startWorldID;
  for (std::uint64_t i = 0; i < total; ++i) {
    sim.Tick(run.dt);
    const double now = sim.Game().Clock().Time();
    if (i % actEvery == 0) {
      bot->Act(sim);
      sim.Game().Store().Commit();  // what an act changes commits at once, as a tap does at the end of its frame
      watch.Check(now, report.milestones);
      if (FactoryMgr::Instance().CurWorldID() == firstWorld) {
        if (bot->CanAffordSomething()) {
          if (waitStart >= 0.0) report.longestWait = std::max(report.longestWait, now - waitStart);
          waitStart = -1.0;
        } else if (waitStart < 0.0) {
          waitStart = now;
        }
      }
    }
    if (now >= nextSample) {
      report.samples.push_back({now, game::CurrencyMgr::Instance().Gold(),
                                FactoryMgr::Instance().FactorysPerSecondIncome, FloorsOpen(),
                                FactoryMgr::Instance().CurWorldID()});
      nextSample += 60.0;
    }
    if (run.progress) {
      const int percent = static_cast<int>(100 * (i + 1) / std::max<std::uint64_t>(total, 1));
      if (percent != lastPercent) DrawProgress(percent / 100.0);
      lastPercent = percent;
    }
  }
  if (run.progress) std::fputc('\n', stderr);
  report.frames = total;
  report.floorsOpen = FloorsOpen();
  report.coins = game::CurrencyMgr::Instance().Gold();
  report.income = FactoryMgr::Instance().FactorysPerSecondIncome;
  report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return report;
}

std::string Summary(const BotRun& run, const BotReport& report) {
  std::ostringstream out;
  out << "bot " << run.bot << ", " << run.hours << " h of game time in frames of " << run.dt << " s\n";
  out << "milestones:\n";
  for (const Milestone& m : report.milestones) out << "  " << Clock(m.time) << "  " << m.what << '\n';
  out << "final coins: " << game::ToolMgr::ACNum(report.coins) << " (" << std::setprecision(6) << report.coins << ")\n";
  out << "final income: " << game::ToolMgr::ACNum(report.income) << "/s\n";
  out << "longest wait with nothing affordable in the first world: " << Clock(report.longestWait) << '\n';
  out << "floors open: " << report.floorsOpen << '\n';
  out << "frames simulated: " << report.frames << '\n';
  return out.str();
}

bool WriteCsv(const std::string& path, const BotReport& report) {
  std::ofstream out(path);
  out << "time,coins,income,floors_open,world\n";
  out << std::setprecision(10);
  for (const Sample& s : report.samples) {
    out << s.time << ',' << s.coins << ',' << s.income << ',' << s.floorsOpen << ',' << s.world << '\n';
  }
  out.close();
  return !out.fail();
}

}  // namespace sim
