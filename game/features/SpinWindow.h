#pragma once
// The prize wheel screen. The spin button shows a rewarded advertisement
// ("Spin"); when it has been watched the wheel draws a slot, turns three
// extra full turns onto it in 3 s and then pays it. A spin paid for while
// the wheel is still turning starts as soon as the wheel stops, so no
// watched advertisement goes unrewarded.
//
// On screen the slots are copies of "ui/Prefab/SpinSlot" laid around the
// wheel, which turns under a fixed pointer on top.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/WeakNode.h"
#include "engine/base/Routine.h"
#include "game/core/Types.h"
#include "game/ui/WindowMgr.h"

namespace engine {
class Template;
}

namespace game {

class SpinInfo;

struct SpinSlotView {
  const SpinInfo* info = nullptr;
  float angle = 0.0f;  // degrees around the wheel's centre
  std::string icon;    // from the "UI" sprite set; empty: the template's look
  std::string text;
  bool shown = false;
  // The slot's copy of the slot template, when the screen has a template.
  engine::WeakNode item;
};

class SpinWindow : public BaseWindow {
 public:
  static constexpr const char* kWindowName = "SpinWindow";
  static constexpr float kTurnSeconds = 3.0f;
  static constexpr float kExtraTurnDegrees = 1080.0f;
  static constexpr std::int32_t kFlyCoinCount = 20;

  static constexpr std::string_view imgWheel = "Root/BG/Wheel";
  static constexpr std::string_view slotParent = "Root/BG/Wheel/Slots";
  static constexpr std::string_view btnSpin = "Root/BG/btnSpin";
  static constexpr std::string_view btnClose = "Root/BG/btnClose";
  // The slot template ("ui/Prefab/" + name) and its controls.
  static constexpr std::string_view kSlotTemplate = "SpinSlot";
  static constexpr std::string_view imgIcon = "imgIcon";
  static constexpr std::string_view txtCount = "txtCount";

  SpinWindow() : BaseWindow(kWindowName) {}

  void InitCtrl() override;
  // The slots are laid before the wheel shows.
  void OnPreOpen() override;

  // Places the slots around the wheel and writes their current values.
  void Layout();
  enum class ClickResult { AdNotReady, AdShown };
  // The spin button.
  ClickResult OnSpinClick();
  // A spin the player has paid for: draws the slot and turns onto it.
  void StartSpin();

  // Slot i of n sits at -360 / n × i degrees.
  static float SlotAngle(std::size_t i, std::size_t n);
  // Where the wheel must stop for slot `index` to face the pointer: the
  // negated angle of that slot, 0 when no slot has that index.
  static float TargetAngle(std::int32_t index);

  bool Turning() const { return turning_; }
  // Spins paid for during a turn, waiting for the wheel to stop.
  std::int32_t QueuedSpins() const { return queuedSpins_; }
  // The slot the last spin drew (0 before the first spin).
  std::int32_t LastIndex() const { return lastIndex_; }

  std::vector<SpinSlotView> slots;
  // The wheel's turn in degrees, in [0, 360) whenever it stands still.
  float wheelAngle = 0.0f;
  // Where the flying currency starts: the wheel's place on screen when it
  // is drawn (taken as the turn ends), else left as it is.
  Vec3 position{};

 private:
  // Copies the slots to their copies on the wheel, making copies as needed.
  void BindSlots();
  // Turns the drawn wheel to wheelAngle.
  void ShowWheelAngle();
  Vec3 WheelPosition() const;
  engine::Routine Turn(float from, float by, std::int32_t index);
  void OnTurnEnd(std::int32_t index);

  bool turning_ = false;
  std::int32_t queuedSpins_ = 0;
  std::int32_t lastIndex_ = 0;
  engine::WeakNode wheel_;
  engine::WeakNode slotParent_;
  std::shared_ptr<const engine::Template> slotTemplate_;
};

}  // namespace game
