#pragma once
// Simulation mode: a bot plays the whole game for hours of game time in
// frames of a fixed length, deterministically for a seed, and reports the
// milestones it reached.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/sim/SimGame.h"

namespace sim {

struct Milestone {
  double time;       // game seconds since the start
  std::string what;  // "first floor", "factory 2 opened", ...
};

struct Sample {  // one row per game minute
  double time;
  double coins;
  double income;
  int floorsOpen;
  int world;
};

struct BotRun {
  std::string bot;
  double hours = 0.0;
  double dt = 1.0 / 60.0;
  std::string csvPath;
  std::string svgPath;
  bool progress = false;  // draw a progress bar on standard error
};

struct BotReport {
  std::vector<Milestone> milestones;
  std::vector<Sample> samples;
  double coins = 0.0;
  double income = 0.0;
  std::uint64_t frames = 0;
  int floorsOpen = 0;
  double wallSeconds = 0.0;
  // Longest stretch (game seconds) in the first world in which the greedy
  // bot could afford nothing.
  double longestWait = 0.0;
};

// A player: Act is called once per game second.
class Bot {
 public:
  virtual ~Bot() = default;
  virtual void Act(SimGame& sim) = 0;
  // Whether something could be bought right now (for the waiting figure).
  virtual bool CanAffordSomething() const { return false; }
};

std::unique_ptr<Bot> MakeBot(const std::string& name);
BotReport RunBot(SimGame& sim, const BotRun& run);
// The milestone summary, the same for the same seed and options.
std::string Summary(const BotRun& run, const BotReport& report);
// Each answers whether the whole file was written.
bool WriteCsv(const std::string& path, const BotReport& report);
bool WriteSvg(const std::string& path, const BotRun& run, const BotReport& report);

}  // namespace sim
