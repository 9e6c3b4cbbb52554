#pragma once
// The tip column's controls as the player reaches them: press a tip button,
// then a control of the window it opened. The screens and the headless
// driver call these.
#include <cstdint>

namespace game {

class TipActions {
 public:
  enum class Control { OK, AD, Close };
  enum class Result {
    Done,          // the button was pressed and the control acted
    Refused,       // the window has no such control, or it did not act
                   // (the take button before it appears, no advertisement)
    NoSuchButton,  // fewer tip buttons show than asked for
    Covered,       // a tip window is open over the column
    NoWindow,      // no tip window is open (the empty van opens none)
  };

  // Presses tip button `button` (1 is the top of the column, counting the
  // shown buttons only), then `control` in the window it opened. Button 0
  // presses `control` in the tip window open now, for a window left open by
  // an earlier press (a cash gift's take button appears after 2 s).
  static Result OnTipClick(std::int32_t button, Control control);

  // `control` in the tip window open now.
  static Result PressControl(Control control);
};

}  // namespace game
