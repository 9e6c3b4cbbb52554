#pragma once
// The achievement screen: the current world's achievements as rows, their
// texts and markers, the collect button and the completion panel. The screen
// and the headless driver call these. Only the rows on the list can be
// pressed, and a covered button (the goal not reached yet) does nothing.
#include <cstdint>
#include <optional>
#include <string>

#include "game/core/Singleton.h"

namespace game {

class AchievementData;

class AchievementActions : public Singleton<AchievementActions> {
 public:
  // Collect button of the row of achievement `index`: completes it and shows
  // the completion panel.
  static bool OnCollectClick(std::int32_t index);
  // The panel's OK button: hides it and asks for an interstitial.
  static bool OnPanelOkClick();
  static bool PanelShown() { return Instance().panelShown_; }
  static const std::string& PanelText() { return Instance().panelText_; }

  // "Reward: FirstFactory profit X2", named after the kind of the factory
  // on screen.
  static std::string RewardText(const AchievementData& data);
  // The row's text with the required count, and "count/required".
  static std::string DescText(const AchievementData& data);
  static std::string FillText(const AchievementData& data);
  static float Fill(const AchievementData& data);
  static bool ShowCompleted(const AchievementData& data);
  static bool ShowCollect(const AchievementData& data);
  static bool ShowCover(const AchievementData& data);
  // The main screen's badge: achievements of this world ready to collect.
  static std::int32_t BadgeCount();

  // What the headless driver reads of achievement `index` (any world): the
  // state's name, the products counted and the count required; none for an
  // index the table does not have.
  struct Reading {
    std::string state;
    std::int32_t count = 0;
    std::int32_t condition = 0;
  };
  static std::optional<Reading> Read(std::int32_t index);

 private:
  bool panelShown_ = false;
  std::string panelText_;
};

}  // namespace game
