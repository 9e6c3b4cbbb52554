#pragma once
// The global-upgrade controls: the buy button and the advertisement button of
// an upgrade row. The upgrade screen's rows and the headless driver call
// these, by the upgrade's table Index. A press answers whether it acted.
// A greyed-out, hidden or locked button ignores presses without a word; an
// advertisement that is not loaded is told with the toast
// "Please wait, AD not ready".
#include <cstdint>
#include <optional>
#include <string>

namespace game {

class UpgradeInfo;

class UpgradeActions {
 public:
  static constexpr const char* kNoAd = "Please wait, AD not ready";
  static constexpr const char* kAdPlacement = "FreeUpgrade";

  // The upgrade's row on the screen: a Common upgrade of the current world
  // or any Epic upgrade; none for any other index.
  static UpgradeInfo* ListedInfo(std::int32_t index);

  // Buy button: shown below the top level, active while the wallet holds
  // the price; the lock overlay of a row of another world covers it.
  static bool CanBuy(const UpgradeInfo& info);
  static bool Buy(UpgradeInfo& info);
  static bool OnBuyClick(std::int32_t index);

  // Advertisement button (Common rows only): shown while the player cannot
  // afford the next level. A completed video gives one level for nothing.
  static bool ShowAdButton(const UpgradeInfo& info);
  static bool FreeUpgrade(const UpgradeInfo& info);
  static bool OnFreeClick(std::int32_t index);

  // What the row's buy button reads: the price in the big-number text.
  static std::string CostText(const UpgradeInfo& info);

  // Upgrade `index` as its row stands: level, next price, and whether a
  // press of its buy button would buy now. None for an index of no upgrade.
  struct RowState {
    std::int32_t level = 0;
    double cost = 0.0;
    bool canBuy = false;
  };
  static std::optional<RowState> Row(std::int32_t index);
};

}  // namespace game
