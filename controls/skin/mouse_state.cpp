/*
 * Packs Qt's button and modifier flags into the small bit codes that the controls' mouse events
 * report; any other flags are ignored.
 */
#include "controls/skin/mouse_state.h"

namespace tavro {

int buttonCode(Qt::MouseButtons buttons) noexcept {
    // Left and middle held together give 1 | 4 = 5.
    return (buttons.testFlag(Qt::LeftButton) ? 1 : 0) |
           (buttons.testFlag(Qt::RightButton) ? 2 : 0) |
           (buttons.testFlag(Qt::MiddleButton) ? 4 : 0);
}

int shiftCode(Qt::KeyboardModifiers modifiers) noexcept {
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

}  // namespace tavro
