#pragma once

#include <Qt>

namespace tavro {

// The mouse buttons of an event as the controls' mouse events report them: 1 left, 2 right,
// 4 middle, added up when several are held.
[[nodiscard]] int buttonCode(Qt::MouseButtons buttons) noexcept;

// The shift keys held during an event, likewise: 1 Shift, 2 Ctrl, 4 Alt.
[[nodiscard]] int shiftCode(Qt::KeyboardModifiers modifiers) noexcept;

}  // namespace tavro
