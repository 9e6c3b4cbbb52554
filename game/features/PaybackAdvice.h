#pragma once
// The payback advisor's rules, shared by the screens that show it (the
// tower's floor and lock buttons, the upgrade window's rows): the line under
// a coin purchase's button ("pays back in 3m 20s"), which of the purchases on
// a screen is the best buy, and when a screen works them out again.
//
// The time is what the purchase needs to earn its own price back
// (Purchase::returnSeconds). A building permit is paid once to start the
// timer and once more to open the floor, and only the opened floor earns, so
// its line counts both payments: the time the opening takes to pay for
// itself. A purchase that adds no income, or costs nothing, has no line (a
// free floor's button already says "Free"), and only a purchase with a line
// can be the best buy.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/SendType.h"
#include "game/features/Payback.h"

namespace game {

class PaybackAdvice {
 public:
  static constexpr std::string_view kPrefix = "pays back in ";
  // The messages after which a shown line may be out of date: a level, a
  // floor, a price or an income changed, or the screen shows another
  // factory. The coins in the wallet change none of the lines.
  static constexpr std::array kRefreshOn = {
      SendType::FloorUpgrade,         SendType::FloorUnlock,         SendType::TrySetTotalSecondIncome,
      SendType::ResearchRefresh,      SendType::RefreshFloorView,    SendType::RefreshAllFloorGain,
      SendType::FloorPrestigeUpgrade, SendType::CEOUpgrade,          SendType::AchievementProfitChange,
      SendType::UnlockAllView,        SendType::FactoryChange,       SendType::WorldChange,
  };

  // Seconds until the purchase has earned back what it costs; none without
  // a line.
  static std::optional<double> Seconds(const Purchase& purchase);
  // "pays back in 3m 20s", or empty.
  static std::string Text(const Purchase& purchase);
  // Among the purchases of one screen, the place of the best buy: the
  // quickest to pay back, then the cheapest; none when no purchase has a
  // line.
  static std::optional<std::size_t> Best(const std::vector<Purchase>& shown);
  // "FloorLevel 3": a purchase named as the driver names it.
  static std::string Name(const Purchase& purchase);
};

// When a screen works its lines out again: after something it listens to
// changed, at most once in kInterval seconds; and at once when the settings
// changed (the advisor may have been switched off). A screen calls Due every
// frame with the frame's seconds and refreshes when it answers true.
class PaybackPacer {
 public:
  static constexpr double kInterval = 0.25;

  void MarkDirty() { dirty_ = true; }
  bool Due(double dt);
  // Refreshed by other means (a window filled on opening): the pause starts
  // again and nothing is owed.
  void Done();

 private:
  bool dirty_ = true;
  double since_ = kInterval;  // the first refresh is owed at once
  std::uint64_t revision_ = 0;
  bool revisionSeen_ = false;
};

}  // namespace game
