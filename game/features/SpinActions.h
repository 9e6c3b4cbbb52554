#pragma once
// The prize wheel's controls as the player reaches them: the spin button of
// the top panel opens the wheel, and the wheel's own button spins it for a
// rewarded advertisement. The screens and the headless driver call these.
#include "game/features/SpinWindow.h"

namespace game {

class SpinActions {
 public:
  // Opens the wheel when it is not open and presses its spin button. With
  // no advertisement ready the toast "Please wait, AD not ready" shows;
  // otherwise the spin starts once the advertisement has been watched.
  static SpinWindow::ClickResult OnSpinClick();
};

}  // namespace game
