#pragma once

class QPushButton;

namespace tesvora::app {

// Lets Enter (Return or the keypad's Enter) press `button` while it has the focus, as the space
// bar does, without making it the window's default button: Enter elsewhere still presses nothing.
void pressOnEnter(QPushButton* button);

} // namespace tesvora::app
