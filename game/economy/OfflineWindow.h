#pragma once
// The welcome-back window: after five minutes away it offers the game's full
// income per second times the seconds counted, paid straight into the wallet
// once (close), twice (a rewarded advertisement) or three times (50
// diamonds). The factories' own offline share is credited separately, before
// the window opens.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/Types.h"
#include "game/ui/WindowMgr.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace game {

class OfflineWindow : public BaseWindow {
 public:
  static constexpr const char* kWindowName = "OfflineWindow";
  // How many coin icons fly to the wallet when the reward is paid.
  static constexpr std::int32_t kFlyCoinCount = 20;
  static constexpr std::string_view bg = "Root/BG";
  static constexpr std::string_view btnClose = "Root/BG/btnClose";
  static constexpr std::string_view btnAD = "Root/BG/btnAD";
  static constexpr std::string_view btnDiamond = "Root/BG/btnDiamond";
  static constexpr std::string_view txtPrice = "Root/BG/btnDiamond/txtCount";
  static constexpr std::string_view txtReward = "Root/BG/missionsBg/txtCount";

  OfflineWindow() : BaseWindow(kWindowName) {}

  // Works out the reward for `t` seconds away and opens the window; a game
  // without income has nothing to offer, and the window stays shut.
  static void OpenWindow(std::int64_t t);

  // The three buttons. A window that is not open has no buttons to press, so
  // each of them does nothing then.
  void OnCloseClick();
  // Escape is the close button: it takes the plain reward, never drops it.
  void OnEscape() override { OnCloseClick(); }
  void OnADClick();
  void OnDiamondClick();
  // Pays `mul` times the reward and flies the coins from the window.
  void Collect(std::int32_t mul);

  // The reward on offer while the window is open, else 0.
  double OfferedReward() const { return HasOpen() ? reward : 0.0; }
  // The texts the window shows: the reward and the diamond price.
  const std::string& RewardText() const { return rewardText_; }
  const std::string& PriceText() const { return priceText_; }
  // Where the flying coins start: the middle of the window's panel, in the
  // interface's world units (the currency bar's receiver flies them from
  // there); zero for a window without a template.
  Vec3 WorldPosition() const;

  void InitCtrl() override;

  std::int32_t diamondCost = 50;
  double reward = 0.0;

 private:
  void Close();

  std::string rewardText_;
  std::string priceText_;
  engine::ui::Text* rewardLabel_ = nullptr;
  engine::ui::Text* priceLabel_ = nullptr;
};

}  // namespace game
