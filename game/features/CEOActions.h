#pragma once
// The CEO controls and what they show: the CEO screen (one card per CEO and
// the hire block), the main screen's CEO panel and the CEO detail window.
// The screens and the headless driver call these. A press answers whether it
// acted; a missing price is told with the toast "Not much diamonds", while a
// hidden button (a locked or maxed card, the hire block once everybody is
// hired) ignores presses without a word.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

class CEOInfo;

class CEOActions {
 public:
  static constexpr const char* kNoDiamonds = "Not much diamonds";

  // Hire button of the CEO screen.
  static bool OnHireClick();
  // Level-up button of the CEO card (or detail window) of CEO `index`.
  static bool OnUpgradeClick(std::int32_t index);

  // Card and detail window.
  static std::string LevelText(const CEOInfo& info);  // "Lv 3"
  // The next level's price in the big-number text; the detail window reads
  // "Max" instead once the CEO is at the top level.
  static std::string PriceText(const CEOInfo& info);
  static std::string DetailPriceText(const CEOInfo& info);
  static bool ShowUpgradeButton(const CEOInfo& info);
  static bool ShowLock(const CEOInfo& info);
  // One line per skill: its text with the running total ("+12.5"); every
  // kind but away time is shown in percent.
  static std::string SkillText(const CEOInfo& info);

  // Hire block: shown while somebody is left to hire; the first hire is free.
  static bool ShowHireBlock();
  static std::string HirePriceText();

  // The CEOs of the main screen's panel: every hired one, in table order.
  static std::vector<CEOInfo*> PanelCEOs();

  // What the headless driver reads of CEO `index`: its level and the price
  // of its next level; none for an index the table does not have.
  struct Reading {
    std::int32_t level = 0;
    double cost = 0.0;
  };
  static std::optional<Reading> Read(std::int32_t index);
  // The price of the next hire.
  static double HireCost();
};

}  // namespace game
