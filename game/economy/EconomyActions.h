#pragma once
// The player's economy controls, in one place: the floor buttons and the lock
// overlay in the production scene, the prestige window, and the collect,
// previous, next, portal and enter buttons of the main screen. The screens
// and the headless driver call these. Each answers whether it acted; a
// refusal the player should hear about is shown as a toast ("Not much cash",
// "Not much diamonds", "Please wait, AD not ready").
//
// The factory switch and the portal go through the installed switcher
// (FactorySwitcher.h): the model's own without the scene, the scene
// manager's slide with it.
#include <cstdint>
#include <functional>

namespace game {

class FloorInfo;

class EconomyActions {
 public:
  // Upgrade button of a floor of the current factory.
  static bool OnUpgradeClick(std::int32_t floorId);
  // Lock overlay of the current factory's next floor to buy: unlock or start
  // its building permit; skip its running timer by advertisement or diamonds.
  static bool OnUnlockClick();
  static bool OnADClick();
  static bool OnSkipClick();
  // Prestige window confirm: a rewarded advertisement, then the prestige,
  // then `done` (the window closes on it).
  static bool OnPrestigeClick(std::int32_t floorId, std::function<void()> done = {});
  // Collect button: the current factory's coins into the wallet.
  static bool OnCollectClick();
  // Factory switch buttons.
  static bool OnPreClick();
  static bool OnNextClick();
  static bool OnPortalClick();
  // New-world window enter: only once every factory of the world is complete.
  static bool OnEnterNextWorldClick();

  // The floor the lock overlay stands on, or none.
  static FloorInfo* GetLockTarget();

 private:
  static bool SwitchFactory(bool isNext);
  static bool LeavePortal();
};

}  // namespace game
