#pragma once
// The welcome-back window: after five minutes away it offers the game's full
// income per second times the seconds counted, paid straight into the wallet
// once (close), twice (a rewarded advertisement) or three times (50
// diamonds). The factories' own offline share is credited separately, before
// the window opens.
#include <cstdint>
#include <string>

#include "game/core/Types.h"
#include "game/ui/WindowMgr.h"

namespace game {

class OfflineWindow : public BaseWindow {
 public:
  static constexpr const char* kWindowName = "OfflineWindow";
  // How many coin icons fly to the wallet when the reward is paid.
  static constexpr std::int32_t kFlyCoinCount = 20;

  OfflineWindow() : BaseWindow(kWindowName) {}

  // Works out the reward for `t` seconds away and opens the window; a game
  // without income has nothing to offer, and the window stays shut.
  static void OpenWindow(std::int64_t t);

  // The three buttons. A window that is not open has no buttons to press, so
  // each of them does nothing then.
  void OnCloseClick();
  void OnADClick();
  void OnDiamondClick();
  // Pays `mul` times the reward and flies the coins from the window.
  void Collect(std::int32_t mul);

  // The reward on offer while the window is open, else 0.
  double OfferedReward() const { return HasOpen() ? reward : 0.0; }
  // The texts the window shows: the reward and the diamond price.
  const std::string& RewardText() const { return rewardText_; }
  const std::string& PriceText() const { return priceText_; }
  // Where the flying coins start; zero until the window has a place on screen.
  Vec3 WorldPosition() const { return {}; }

  std::int32_t diamondCost = 50;
  double reward = 0.0;

 private:
  void Close();

  std::string rewardText_;
  std::string priceText_;
};

}  // namespace game
