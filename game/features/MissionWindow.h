#pragma once
// The mission screen: a row per slot that holds a mission (its text, its
// diamonds, its progress bar and its collect button, covered until the
// mission is done). A collect flies the diamonds from the button to the
// currency bar; the row then slides out to the right, takes the slot's next
// mission and slides back in from the left. The bottom bar's mission button
// opens it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/TweenRunner.h"
#include "engine/anim/WeakNode.h"
#include "game/core/Send.h"
#include "game/ui/WindowMgr.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class MissionInfo;

// One slot's row. What it shows is kept as plain fields, copied to the
// controls when it has them (a window without a template has none).
class MissionView {
 public:
  static constexpr std::string_view txtDesc = "Item/txtDesc";
  static constexpr std::string_view txtReward = "Item/Reward/txtCount";
  static constexpr std::string_view imgFill = "Item/Progress/Fill";
  static constexpr std::string_view btnCollect = "Item/btnCollect";
  static constexpr std::string_view imgLock = "Item/btnCollect/lock";

  MissionView(std::int32_t slot, engine::Node* row);

  // The slot's mission of the moment: shown, or the row hidden for an
  // empty slot.
  void Refresh();
  bool OnCollectClick();

  // The part of the row that slides, at `x` units right of its rest.
  void SetSlide(float x);
  engine::Node* Row() const { return row_.Get(); }

  std::int32_t slot;
  bool shown = false;
  std::string desc;
  std::string reward;
  float fill = 0.0f;
  bool lockShown = true;
  // Set while the row slides out with its finished mission, so a progress
  // refresh meanwhile does not show the next one early.
  bool leaving = false;

 private:
  engine::WeakNode row_;
  engine::WeakNode item_;
  engine::WeakNode lock_;
  engine::WeakNode button_;
  engine::ui::Text* descText_ = nullptr;
  engine::ui::Text* rewardText_ = nullptr;
  engine::ui::Image* fillImage_ = nullptr;
};

class MissionWindow : public BaseWindow {
 public:
  static constexpr const char* kWindowName = "MissionWindow";
  static constexpr const char* kRowTemplate = "MissionItem";  // under ui/Prefab/
  static constexpr std::string_view listPath = "Root/BG/List";
  static constexpr std::string_view btnClose = "Root/BG/btnClose";
  // How far a row slides, and how long each way takes.
  static constexpr float kSlideDistance = 750.0f;
  static constexpr double kSlideSeconds = 0.5;

  MissionWindow();

  void InitCtrl() override;
  void OnPreOpen() override { RefreshRows(); }
  void OnSettingsChange() override { RefreshRows(); }
  void OnClose() override;
  void InitMsg() override;
  void ClearMsg() override { subscriptions_.Clear(); }

  // Every row again from the slots.
  void RefreshRows();
  MissionView& Row(std::int32_t slot) { return rows_.at(static_cast<std::size_t>(slot)); }

 private:
  void OnMissionComplete(const MsgArgs& args);
  void OnMissionValueChange(const MsgArgs& args);
  void SlideIn(std::int32_t slot);
  void StopSlides();

  std::array<MissionView, 3> rows_;
  std::array<engine::TweenId, 3> slides_{};
  Subscriptions subscriptions_;
};

}  // namespace game
