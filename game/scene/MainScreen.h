#pragma once
// The screens over the factory: the main window with its bars, the currency
// bar, the loading window and the sponsor card. Their classes are known to
// the window stack before the first state switch opens them by name.

namespace game {

// Registers the main screen's window classes with the window stack.
void RegisterMainScreen();

}  // namespace game
